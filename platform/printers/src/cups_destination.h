// Internal: the printing system's side of the printer object: the chosen destination, what its page is, and
// sending a document to it as one job.
#pragma once

#include <cups/cups.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cups_connection.h"

#include "gdi/gdi.h"
#include "printers/printers.h"

namespace vcl {

// What the destination says about itself for one job (its IPP attributes); freed with the job's page.
class TCupsDestInfo {
 public:
  explicit TCupsDestInfo(cups_dinfo_t* Info) : FInfo(Info) {}
  ~TCupsDestInfo() { cupsFreeDestInfo(FInfo); }
  TCupsDestInfo(const TCupsDestInfo&) = delete;
  TCupsDestInfo& operator=(const TCupsDestInfo&) = delete;
  cups_dinfo_t* Get() const { return FInfo; }

 private:
  cups_dinfo_t* FInfo;
};

// The page's size and printable area in PDF points (1/72 inch) and the printer's resolution.
struct TPageFormat {
  double WidthPt = 0, HeightPt = 0;  // the whole sheet
  double LeftPt = 0, TopPt = 0;      // the printable area's top-left corner
  int DpiX = 300, DpiY = 300;
};

// The page of a destination: the device capabilities its DC reports and the PDF page that records it.
struct TPrinterPage {
  TDeviceCaps Caps;
  TPageFormat Format;
};

// A destination of the printing system, kept by the printer object once chosen. Every question and job goes on a
// connection of its own whose waits are bounded by the given patience (see cups_connection.h).
class TCupsDestination {
 public:
  // Delivers the cancels still owed, with a short patience of its own and nothing run meanwhile, unless the
  // system was silent when last asked (the program would wait for it as it ends).
  ~TCupsDestination();
  TCupsDestination(const TCupsDestination&) = delete;
  TCupsDestination& operator=(const TCupsDestination&) = delete;

  // The system's default destination (the user's choice from LPDEST, PRINTER or lpoptions, else the server's).
  // Raises EPrinter "There is no default printer currently selected" when there is none or it names no installed
  // destination, EOSError with the printing system's status and text when it cannot be asked, and what
  // TCupsConnection raises when the system is silent too long. Gives nullptr when KeepWaiting said false.
  static std::unique_ptr<TCupsDestination> ChooseDefault(const TCupsPatience& Patience);
  // The destination of that name; EPrinter "Printer selected is not valid" when there is none, else as
  // ChooseDefault.
  static std::unique_ptr<TCupsDestination> ChooseNamed(const std::string& Name, const TCupsPatience& Patience);
  // The names of the printing system's destinations, in its order; raises as ChooseDefault when it cannot be
  // asked. Empty when KeepWaiting said false.
  static std::vector<std::string> Names(const TCupsPatience& Patience);

  // The destination's attributes and its page (default media and resolution, 300 dpi when it states none),
  // asked for once and kept for the next jobs: every question is a round trip to the printing system. Raises
  // EPrinter "Printer selected is not valid" when the destination cannot answer, and what TCupsConnection raises
  // when the system is silent too long. Gives nullptr when KeepWaiting said false.
  const TPrinterPage* Page(const TCupsPatience& Patience);
  // Drops what was kept, so the next job asks again (after a job failed at the printing system).
  void ForgetInfo() { FInfo.reset(); }

  // What a job asks for beyond its document.
  struct TJobTicket {
    std::string Title;  // the job's name; empty: none shown
    int Copies = 1;
  };
  // Sends the document MakeDocument makes (a PDF) as one job with Ticket's title and copies: the job is asked
  // for first and the document made while the printing system makes the job; then the document goes in pieces,
  // asking ContinueJob between them and while the system is silent; a false answer cancels the job. Gives false
  // when cancelled. Raises EPrinter saying what happened when a step fails (and what MakeDocument raised); the job
  // is cancelled first. A cancel the system does not take (it is stopped or gone) is owed, and sent again on a new
  // connection before the next job and when the destination is freed; a system that was silent when the job ended
  // is not asked again then but owed the cancel at once.
  bool Send(const std::function<std::vector<std::uint8_t>()>& MakeDocument, const TJobTicket& Ticket,
            const TCupsPatience& Patience);

  const char* Name() const { return FDest->name; }
  // Jobs whose cancel the printing system has not taken yet.
  const std::vector<int>& OwedCancels() const { return FOwedCancels; }

 private:
  TCupsDestination(cups_dest_t* Dest, std::string Server) : FDest(Dest), FServer(std::move(Server)) {}
  static TPrinterPage ReadPage(cups_dest_t* Dest, cups_dinfo_t* Info);
  // Asks the system (on a new connection) to cancel job Id; owes it when the system does not answer.
  void Cancel(int Id, const TCupsPatience& Patience);
  void DeliverOwedCancels(const TCupsPatience& Patience);

  cups_dest_t* FDest;
  std::string FServer;  // where it was chosen: its jobs (and their numbers) are that system's
  std::unique_ptr<TCupsDestInfo> FInfo;
  TPrinterPage FPage;
  std::vector<int> FOwedCancels;
  bool FSilent = false;  // the system was silent when last asked
};

}  // namespace vcl
