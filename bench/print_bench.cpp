// Printing the demo's place: a click on Print to the PDF bytes handed to the printing system (the private cupsd of
// tools/cupsd.sh; run this program under it), beside cairo writing the same snapshot onto a PDF page of the same
// size, scale and filter in the same run; and the place's snapshot (GetImage) beside one full repaint of the place.
//
// Prints a table of the ratios (medians) with the targets: Print within 1.5x cairo's page.
#include <benchmark/benchmark.h>
#include <cups/cups.h>
#include <unistd.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Unit1.h"
#include "base/muldiv.h"
#include "controls/application.h"
#include "controls/screen_mouse.h"
#include "graphics/dib.h"
#include "headless_bench_main.h"
#include "printers/printers.h"
#include "window/headless.h"
#include "window/winapi.h"
#include "window/window_system.h"

namespace {

using namespace vcl;

TForm1* DemoForm() {
  static TForm1* form = [] {
    Application->CreateForm(Form1);
    Form1->Show();
    Application->ProcessMessages();
    return Form1;
  }();
  return form;
}

// Waits (up to 10 s) until the printing system has no active job.
void WaitForIdlePrintingSystem() {
  for (int i = 0; i < 1000; ++i) {
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(n, jobs);
    if (n <= 0) return;
    usleep(1000);
  }
}

// From the click to the last piece of the PDF handed to the printing system (the abort procedure runs right
// after each piece; this one notes the time and then runs the application's pump as the installed one does).
// The wait for the printing system's answer that follows is reported on its own.
void BM_PrintClick(benchmark::State& state) {
  if (!std::getenv("VELMORIN_CUPSD_DIR")) {
    state.SkipWithError("needs the private cupsd: . tools/cupsd.sh; start_cupsd; then run this program");
    return;
  }
  using TClock = std::chrono::steady_clock;
  TForm1* form = DemoForm();
  const TPoint button = form->Button2->ClientToScreen({form->Button2->Width() / 2, form->Button2->Height() / 2});
  std::string error;
  Application->OnException = TExceptionEvent(std::function<void(TObject*, const std::exception&)>(
      [&](TObject*, const std::exception& e) { error = e.what(); }));
  TClock::time_point handed;
  TPrinter::SetAbortProc([&] {
    handed = TClock::now();
    Application->ProcessMessages();
    return true;
  });
  double answer = 0;
  for (auto _ : state) {
    const TClock::time_point click = TClock::now();
    HeadlessDisplay()->Click(button.X, button.Y);
    Application->ProcessMessages();  // the click, Button2Click, Print
    const TClock::time_point done = TClock::now();
    if (!error.empty()) break;
    state.SetIterationTime(std::chrono::duration<double>(handed - click).count());
    answer += std::chrono::duration<double, std::micro>(done - handed).count();
    // Outside the measured time: the printing system finishes the job, so the next one meets an idle daemon.
    WaitForIdlePrintingSystem();
  }
  TPrinter::SetAbortProc([] {
    Application->ProcessMessages();
    return true;
  });
  Application->OnException = TExceptionEvent();
  if (!error.empty()) state.SkipWithError(error.c_str());
  state.counters["answer_us"] = benchmark::Counter(answer, benchmark::Counter::kAvgIterations);
}

// The snapshot's pixels as Print hands them on: a bottom-up 32-bit DIB of the client area.
struct TSnapshot {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;  // top row first, 0x00RRGGBB
};
const TSnapshot& DemoSnapshot() {
  static TSnapshot snapshot = [] {
    TSnapshot s;
    std::unique_ptr<TBitmap> image(DemoForm()->HierarchyPlace1->GetImage());
    s.Width = image->Width();
    s.Height = image->Height();
    const TSurface* surface = GetBitmapSurface(image->Handle());
    s.Pixels.assign(surface->Pixels(), surface->Pixels() + std::size_t(s.Width) * std::size_t(s.Height));
    return s;
  }();
  return snapshot;
}

cairo_status_t CollectBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// What a careful cairo user writes for the same page: A4, the image at the printable area's corner (18, 36) pt,
// scaled to MulDiv(w, 300, 96) x MulDiv(h, 300, 96) printer pixels at 300 dpi with the nearest filter, the
// document collected in memory.
void BM_CairoPage(benchmark::State& state) {
  const TSnapshot& s = DemoSnapshot();
  const int dw = MulDiv(s.Width, 300, 96), dh = MulDiv(s.Height, 300, 96);
  std::size_t size = 0;
  for (auto _ : state) {
    std::vector<unsigned char> bytes;
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(CollectBytes, &bytes, 595.0, 842.0);
    cairo_t* cr = cairo_create(pdf);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.Width, s.Height);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < s.Height; ++y)
      std::memcpy(data + std::size_t(y) * std::size_t(stride), s.Pixels.data() + std::size_t(y) * std::size_t(s.Width),
                  std::size_t(s.Width) * 4);
    cairo_surface_mark_dirty(image);
    cairo_translate(cr, 18, 36);
    cairo_scale(cr, 72.0 / 300 * dw / s.Width, 72.0 / 300 * dh / s.Height);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_surface_destroy(image);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["pdf_bytes"] = double(size);
}

void BM_GetImage(benchmark::State& state) {
  Velmorin::THierarchyPlace* place = DemoForm()->HierarchyPlace1;
  for (auto _ : state) {
    std::unique_ptr<TBitmap> image(place->GetImage());
    benchmark::DoNotOptimize(image->Handle());
  }
}

void BM_Repaint(benchmark::State& state) {
  Velmorin::THierarchyPlace* place = DemoForm()->HierarchyPlace1;
  for (auto _ : state) {
    place->Repaint();  // invalidates the whole client area and paints it at once: erase, connectors, members
  }
}

// Print against cairo's page, the snapshot against a repaint (medians, us).
void Summary(const TGoalReporter& report) {
  TGoalReporter::Head("medians");
  TGoalReporter::Row({"Print click to the job handed over / cairo's PDF page", report.Median("BM_PrintClick") / 1e3,
                      report.Median("BM_CairoPage") / 1e3, 1.5, "us"});
  TGoalReporter::Row({"GetImage / one full repaint", report.Median("BM_GetImage") / 1e3,
                      report.Median("BM_Repaint") / 1e3, std::nullopt, "us"});
}

}  // namespace

void RegisterAll() {
  Application->Initialize();
  for (auto* b : {benchmark::RegisterBenchmark("BM_PrintClick", BM_PrintClick)->UseManualTime()->Iterations(40),
                  benchmark::RegisterBenchmark("BM_CairoPage", BM_CairoPage),
                  benchmark::RegisterBenchmark("BM_GetImage", BM_GetImage),
                  benchmark::RegisterBenchmark("BM_Repaint", BM_Repaint)})
    b->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv) {
  return RunOnHeadlessDisplay(argc, argv, Summary, RegisterAll);
}
