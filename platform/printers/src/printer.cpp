// The printer object: the job's state, its page device context and canvas, and the process's one instance.
#include "printers/printers.h"

#include "base/scope.h"
#include "base/sysutils.h"
#include "cups_destination.h"
#include "gdi/dc_scope.h"
#include "gdi/recording.h"
#include "graphics/canvas_scope.h"
#include "pdf_page.h"

namespace vcl {

// The running job's page: the PDF page, the recording DC on it and the printer's canvas bound to that DC. Made by
// BeginDoc, freed by EndDoc or Abort, in reverse order.
class TPrinterDevice {
 public:
  TPrinterDevice(const TPrinterPage& Page, TCanvas& Canvas)
      : FCaps(Page.Caps), FPage(Page.Format), FDC(CreateRecordingDC(&FPage, Page.Caps)), FBinding(Canvas, FDC.DC()) {}
  TPrinterDevice(const TPrinterDevice&) = delete;
  TPrinterDevice& operator=(const TPrinterDevice&) = delete;

  const TDeviceCaps& Caps() const { return FCaps; }
  HDC DC() const { return FDC.DC(); }
  std::vector<std::uint8_t> Finish() { return FPage.Finish(); }

 private:
  TDeviceCaps FCaps;
  TPdfPage FPage;
  TOwnedDC FDC;
  TCanvasBinding FBinding;  // unbound before the DC goes
};

namespace {

TAbortProc& AbortProc() {
  static TAbortProc proc;
  return proc;
}

std::unique_ptr<TPrinter>& ThePrinter() {
  static std::unique_ptr<TPrinter> printer;
  return printer;
}

}  // namespace

TPrinter::TPrinter() : FCanvas(std::make_unique<TCanvas>()) {}

TPrinter::~TPrinter() = default;

void TPrinter::SetAbortProc(TAbortProc Proc) { AbortProc() = std::move(Proc); }

bool TPrinter::Printing() const { return FDevice || FSpooling; }

HDC TPrinter::Handle() const { return FDevice ? FDevice->DC() : nullptr; }

int TPrinter::PageWidth() const { return FDevice ? FDevice->Caps().HorzRes : 0; }

int TPrinter::PageHeight() const { return FDevice ? FDevice->Caps().VertRes : 0; }

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter(strings::SPrinting);
  if (!FDestination) FDestination = TCupsDestination::ChooseDefault();
  FDevice = std::make_unique<TPrinterDevice>(FDestination->Page(), *FCanvas);
  FAborted = false;
  FAbortRequested = false;
}

void TPrinter::EndDoc() {
  if (!FDevice || FSpooling) return;
  // The printer stays busy until the job is handed over; the page goes on every path.
  TTemporaryValue<bool> spooling(FSpooling, true);
  const std::unique_ptr<TPrinterDevice> device = std::move(FDevice);
  const std::vector<std::uint8_t> document = device->Finish();
  const TAbortProc& proc = AbortProc();
  bool sent = false;
  try {
    sent = FDestination->Send(document, [&] {
      if (proc && !proc()) FAbortRequested = true;
      return !FAbortRequested;
    });
  } catch (...) {
    // The destination may have changed or gone: the next job asks it again.
    FDestination->ForgetInfo();
    throw;
  }
  FAborted = !sent;
}

void TPrinter::Abort() {
  if (FSpooling) {
    // Asked from the abort procedure while the job is handed over: the transfer stops at the next piece.
    FAbortRequested = true;
    return;
  }
  if (!FDevice) return;
  FDevice.reset();
  FAborted = true;
}

TPrinter* Printer() {
  std::unique_ptr<TPrinter>& printer = ThePrinter();
  if (!printer) printer = std::make_unique<TPrinter>();
  return printer.get();
}

TPrinter* SetPrinter(TPrinter* NewPrinter) {
  TPrinter* old = ThePrinter().release();
  ThePrinter().reset(NewPrinter);
  return old;
}

}  // namespace vcl
