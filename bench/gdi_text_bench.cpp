// Drawing a member's one-line caption with DrawTextA against cairo drawing the same text with the same font file
// at the same pixel size (cairo-ft on an image surface), in the same run. Prints drawtext/cairo time ratios;
// the text service should be no slower than cairo (ratio <= 1).
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstring>
#include <string>

#include "goal_reporter.h"
#include "gdi/gdi.h"
#include "gdi/gdi_internal.h"

namespace {

using namespace vcl;

constexpr const char* kCaption = "HierarchyMember1";
constexpr int kBoxWidth = 100;
constexpr int kBoxHeight = 24;
constexpr int kEm = 11;

LOGFONTA FormFont() {
  LOGFONTA lf;
  lf.lfHeight = -kEm;
  lf.lfCharSet = ANSI_CHARSET;
  std::strncpy(lf.lfFaceName, "Tahoma", sizeof lf.lfFaceName - 1);
  return lf;
}

// A memory DC on a 100 x 24 bitmap with the form font selected: a member's box.
struct TBox {
  TBox() {
    DC = CreateCompatibleDC(nullptr);
    Bitmap = CreateCompatibleBitmap(DC, kBoxWidth, kBoxHeight);
    OldBitmap = SelectObject(DC, Bitmap);
    const LOGFONTA lf = FormFont();
    Font = CreateFontIndirectA(&lf);
    OldFont = SelectObject(DC, Font);
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, 0x000000);
  }
  ~TBox() {
    SelectObject(DC, OldFont);
    SelectObject(DC, OldBitmap);
    DeleteObject(Font);
    DeleteObject(Bitmap);
    DeleteDC(DC);
  }
  HDC DC;
  HBITMAP Bitmap;
  HFONT Font;
  HGDIOBJ OldBitmap, OldFont;
};

void BM_DrawTextA(benchmark::State& state) {
  TBox box;
  for (auto _ : state) {
    TRect r{0, 0, kBoxWidth, kBoxHeight};
    benchmark::DoNotOptimize(DrawTextA(box.DC, kCaption, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER));
  }
}
BENCHMARK(BM_DrawTextA);

// The same caption through cairo: measured for centring, then shown, clipped to the box, with the same font file.
void BM_Cairo(benchmark::State& state) {
  std::string file;
  {
    TBox box;
    file = FontFilePath(box.Font);
  }
  FT_Library library;
  FT_Init_FreeType(&library);
  FT_Face face;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
    state.SkipWithError("cannot open the font file");
    FT_Done_FreeType(library);
    return;
  }
  cairo_font_face_t* fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kBoxWidth, kBoxHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_font_face(cr, fontFace);
  cairo_set_font_size(cr, kEm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, options);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  for (auto _ : state) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kBoxWidth, kBoxHeight);
    cairo_clip(cr);
    cairo_text_extents_t te;
    cairo_text_extents(cr, kCaption, &te);
    const int x = (kBoxWidth - int(te.x_advance)) / 2;
    const int top = (kBoxHeight - int(fe.ascent + fe.descent)) / 2;
    cairo_move_to(cr, x, top + int(fe.ascent));
    cairo_show_text(cr, kCaption);
    cairo_restore(cr);
  }
  cairo_surface_flush(surface);
  cairo_font_options_destroy(options);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  cairo_font_face_destroy(fontFace);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}
BENCHMARK(BM_Cairo);

// DrawTextA against cairo in the same run (the medians when the runs are repeated).
void Summary(const TGoalReporter& report) {
  TGoalReporter::Head("against cairo");
  TGoalReporter::Row({"DrawTextA / cairo", report.Median("BM_DrawTextA"), report.Median("BM_Cairo"), 1.0});
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, Summary); }
