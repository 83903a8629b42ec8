// TPrinter: the printer object, one per process (Printer()), printing jobs on the system's default printer or the
// destination chosen by PrinterIndex. The pages are a device context on the drawing service's vector device: a PDF
// document at the printer's resolution (one logical unit is one printer pixel) on which everything a screen canvas
// draws lands as shapes, text and images; EndDoc hands the document to the printing system as one job.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "graphics/canvas.h"

namespace vcl {

class TPrinterDevice;

enum TPrinterOrientation { poPortrait, poLandscape };
class TCupsDestination;
struct TCupsPatience;

// Called between the pieces of a job being handed to the printing system and at short intervals while the
// printing system is waited for; false cancels the job. The application installs its message pump here, so
// windows stay live while a job is sent.
using TAbortProc = std::function<bool()>;

class TPrinter {
 public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // Starts a job with its first page. The first job chooses the system's default printer, which then stays
  // chosen; when choosing fails nothing is chosen and the next job tries again. Raises EPrinter "Printing in
  // progress" while a job runs, EPrinter "There is no default printer currently selected", EOSError when the
  // printing system cannot be asked (code IPP_STATUS_ERROR_SERVICE_UNAVAILABLE when it is not running or
  // cannot be reached), EPrinter "Printer selected is not valid" when the chosen printer's page cannot be set
  // up. While it waits for the printing system the abort procedure runs; when it answers false (or Abort is
  // called meanwhile) BeginDoc stops waiting and raises EAbort, with Aborted() true.
  void BeginDoc();
  // Ends the page and the job and sends the document as one job, running the abort procedure between its
  // pieces and while the printing system is silent; the printer stays busy until the job is handed over.
  // Failures of the printing system raise EPrinter saying what happened (its own text, or what the connection
  // saw: no answer within TimeLimit, the request refused, the connection lost), after everything of the job has
  // been released and the job cancelled. Does nothing when no job runs.
  void EndDoc();
  // Cancels the running job: nothing of it reaches the printer. Does nothing when no job runs.
  void Abort();
  // From BeginDoc until EndDoc or Abort has finished.
  bool Printing() const;
  // How long, in milliseconds, the printing system may stay silent while a job is asked for, sent or
  // cancelled before the job fails: 30 seconds by default.
  int TimeLimit() const { return FTimeLimit; }
  void SetTimeLimit(int Milliseconds);
  static constexpr int DefaultTimeLimit = 30000;
  // Whether the last job was cancelled.
  bool Aborted() const { return FAborted; }

  // Ends the page and starts the next one of the same job. Raises EPrinter "Printer is not currently printing"
  // when no job runs.
  void NewPage();
  // The page being drawn: 1 after BeginDoc, one more for every NewPage; kept after the job until the next.
  int PageNumber() const { return FPageNumber; }
  // The job's name as the printing system shows it; empty (the default): none.
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // The sheet upright (the default) or turned: landscape pages are as wide as portrait ones are tall, and the
  // printable area turns with them. Raises EPrinter "Printing in progress" while a job runs.
  TPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation Value);
  // How many copies the printing system makes of each job: 1 by default; below 1: EPrinter.
  int Copies() const { return FCopies; }
  void SetCopies(int Value);
  // The names of the printing system's destinations, in its order (asked each time; raises as BeginDoc does
  // when the system cannot be asked).
  std::vector<std::string> Printers();
  // The destination jobs go to: an index into Printers(), or -1 (the default) for the system's default printer.
  // Setting it checks the index against Printers() (EPrinter "Printer index out of range") and raises EPrinter
  // "Printing in progress" while a job runs; the next job asks for that destination.
  int PrinterIndex() const { return FPrinterIndex; }
  void SetPrinterIndex(int Value);

  // The canvas of the page; its Handle is the printer's device context while a job runs.
  TCanvas* Canvas() { return FCanvas.get(); }
  // The printer's device context while a job runs, else nullptr.
  HDC Handle() const;
  // The printable area of the page in printer pixels while a job runs, else 0.
  int PageWidth() const;
  int PageHeight() const;
  // From now on (on this page and the job's next ones) one logical unit is ScaleX x ScaleY printer pixels, from
  // the printable area's corner, so a picture made at another resolution prints at the size wanted (a screen's
  // picture at its own size: printer over screen resolution). GetDeviceCaps on Handle(), PageWidth and PageHeight
  // then count in that unit (whole units of the printable area). Every job starts at 1 x 1. Raises EPrinter
  // "Printer is not currently printing" when no job runs, EPrinter for a scale that is not positive.
  void SetPageScale(double ScaleX, double ScaleY);

  // The procedure run between the pieces of every job of every printer object and while the printing system is
  // waited for; nullptr: none.
  static void SetAbortProc(TAbortProc Proc);
  static const TAbortProc& AbortProc();

 private:
  // The waits of this job: the time limit, and the abort procedure (Abort called meanwhile counts as false).
  TCupsPatience Patience();

  std::unique_ptr<TCanvas> FCanvas;
  std::unique_ptr<TCupsDestination> FDestination;  // chosen on the first job that could choose it
  std::unique_ptr<TPrinterDevice> FDevice;         // the running job's page
  bool FStarting = false;                          // BeginDoc is asking the printing system
  bool FSpooling = false;                          // EndDoc is handing the job over
  int FTimeLimit = DefaultTimeLimit;
  bool FAbortRequested = false;                    // Abort called while the job was handed over
  bool FAborted = false;
  int FPageNumber = 0;
  std::string FTitle;
  TPrinterOrientation FOrientation = poPortrait;
  int FCopies = 1;
  int FPrinterIndex = -1;
  std::string FPrinterName;                        // the destination of FPrinterIndex
};

// The process's printer object, made on first use.
TPrinter* Printer();
// Replaces the process's printer object and gives back the previous one (nullptr if none was made yet), which
// the caller now owns. The next Printer() makes a new one when NewPrinter is nullptr.
TPrinter* SetPrinter(TPrinter* NewPrinter);

}  // namespace vcl
