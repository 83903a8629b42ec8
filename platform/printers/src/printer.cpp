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

TAbortProc& InstalledAbortProc() {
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

void TPrinter::SetAbortProc(TAbortProc Proc) { InstalledAbortProc() = std::move(Proc); }

const TAbortProc& TPrinter::AbortProc() { return InstalledAbortProc(); }

void TPrinter::SetTimeLimit(int Milliseconds) {
  if (Milliseconds <= 0) throw EPrinter("The printing time limit must be positive");
  FTimeLimit = Milliseconds;
}

bool TPrinter::Printing() const { return FDevice || FStarting || FSpooling; }

HDC TPrinter::Handle() const { return FDevice ? FDevice->DC() : nullptr; }

int TPrinter::PageWidth() const { return FDevice ? FDevice->Caps().HorzRes : 0; }

int TPrinter::PageHeight() const { return FDevice ? FDevice->Caps().VertRes : 0; }

TCupsPatience TPrinter::Patience() {
  return TCupsPatience{FTimeLimit, [this] {
                         const TAbortProc proc = InstalledAbortProc();  // it may replace itself
                         if (proc && !proc()) FAbortRequested = true;
                         return !FAbortRequested;
                       }};
}

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter(strings::SPrinting);
  // The printer is busy while the printing system is asked: the abort procedure runs meanwhile.
  TTemporaryValue<bool> starting(FStarting, true);
  FAborted = false;
  FAbortRequested = false;
  const TCupsPatience patience = Patience();
  if (!FDestination) FDestination = TCupsDestination::ChooseDefault(patience);
  const TPrinterPage* page = FDestination ? FDestination->Page(patience) : nullptr;
  if (!page) {
    FAborted = true;
    throw EAbort(strings::SOperationAborted);
  }
  FDevice = std::make_unique<TPrinterDevice>(*page, *FCanvas);
}

void TPrinter::EndDoc() {
  if (!FDevice || FSpooling) return;
  // The printer stays busy until the job is handed over; the page goes on every path.
  TTemporaryValue<bool> spooling(FSpooling, true);
  const std::unique_ptr<TPrinterDevice> device = std::move(FDevice);
  const std::vector<std::uint8_t> document = device->Finish();
  bool sent = false;
  try {
    sent = FDestination->Send(document, Patience());
  } catch (...) {
    // The destination may have changed or gone: the next job asks it again.
    FDestination->ForgetInfo();
    throw;
  }
  FAborted = !sent;
}

void TPrinter::Abort() {
  if (FSpooling || FStarting) {
    // Asked from the abort procedure while the printing system is asked or the job handed over: the wait or the
    // transfer stops at its next pause or piece.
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
