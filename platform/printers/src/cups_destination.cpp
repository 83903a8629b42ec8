// The chosen destination of the printing system (libcups): choosing the default, reading its page, sending a job.
#include "cups_destination.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "base/sysutils.h"

namespace vcl {

namespace {

// The printing system's answer is a success (IPP status codes below 0x0100).
bool Succeeded(ipp_status_t Status) { return Status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// Hundredths of a millimetre in printer pixels, to the nearest.
int ToPixels(int Hundredths, int Dpi) { return int(((long long)Hundredths * Dpi + 1270) / 2540); }
double ToPoints(int Hundredths) { return Hundredths * 72.0 / 2540.0; }

// Pieces of a document handed over between two runs of the abort procedure.
constexpr std::size_t kPieceSize = 16 * 1024;

// The longest a cancel waits for its answer: the job has already failed or been given up, and a system that
// does not answer now is asked again later (a stopped one also finds the request waiting when it goes on).
constexpr int kCancelLimitMs = 500;
// When the destination is freed (the program ends, typically) nothing runs meanwhile: a short try.
constexpr int kLastCancelLimitMs = 500;

// A job created on the printing system: cancelled when the scope ends before Completed(), after the connection
// that was sending it is closed (so the document is dropped), on a connection of its own.
class TCupsJob {
 public:
  TCupsJob(TCupsConnection& Connection, std::function<void(int)> Cancel, int Id)
      : FConnection(Connection), FCancel(std::move(Cancel)), FId(Id) {}
  ~TCupsJob() {
    if (FCompleted) return;
    FConnection.Close();
    FCancel(FId);
  }
  TCupsJob(const TCupsJob&) = delete;
  TCupsJob& operator=(const TCupsJob&) = delete;
  void Completed() { FCompleted = true; }

 private:
  TCupsConnection& FConnection;
  std::function<void(int)> FCancel;
  int FId;
  bool FCompleted = false;
};

// An IPP message owned for the scope (nullptr allowed).
class TIppMessage {
 public:
  explicit TIppMessage(ipp_t* Message) : FMessage(Message) {}
  ~TIppMessage() { ippDelete(FMessage); }
  TIppMessage(const TIppMessage&) = delete;
  TIppMessage& operator=(const TIppMessage&) = delete;
  ipp_t* Get() const { return FMessage; }

 private:
  ipp_t* FMessage;
};

}  // namespace

TCupsDestination::~TCupsDestination() {
  try {
    if (!FSilent) DeliverOwedCancels(TCupsPatience{kLastCancelLimitMs, nullptr});
  } catch (...) {
    // Nothing is left to tell at this point; the system keeps the job.
  }
  cupsFreeDests(1, FDest);
}

std::unique_ptr<TCupsDestination> TCupsDestination::ChooseDefault(const TCupsPatience& Patience) {
  const std::string server = cupsServer();
  TCupsConnection http(server, Patience);
  if (cups_dest_t* dest = cupsGetNamedDest(http.Get(), nullptr, nullptr))
    return std::unique_ptr<TCupsDestination>(new TCupsDestination(dest, server));
  if (http.Cancelled()) return nullptr;
  if (!http.Answered()) http.RaiseFailure();
  // cupsGetNamedDest says "not found" also when no printing system answers: asking the server for its default
  // tells the two apart.
  ippDelete(cupsDoRequest(http.Get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
  const ipp_status_t status = cupsLastError();
  if (http.Answered() && (Succeeded(status) || status == IPP_STATUS_ERROR_NOT_FOUND))
    throw EPrinter(strings::SNoDefaultPrinter);
  if (http.Cancelled()) return nullptr;
  if (http.Answered()) RaiseLastOSError(int(status), cupsLastErrorString());
  http.RaiseFailure();
}

std::unique_ptr<TCupsDestination> TCupsDestination::ChooseNamed(const std::string& Name,
                                                                const TCupsPatience& Patience) {
  const std::string server = cupsServer();
  TCupsConnection http(server, Patience);
  if (cups_dest_t* dest = cupsGetNamedDest(http.Get(), Name.c_str(), nullptr))
    return std::unique_ptr<TCupsDestination>(new TCupsDestination(dest, server));
  if (http.Cancelled()) return nullptr;
  if (!http.Answered()) http.RaiseFailure();
  throw EPrinter(strings::SInvalidPrinter);
}

std::vector<std::string> TCupsDestination::Names(const TCupsPatience& Patience) {
  TCupsConnection http(cupsServer(), Patience);
  cups_dest_t* dests = nullptr;
  const int n = cupsGetDests2(http.Get(), &dests);
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i)
    if (!dests[i].instance) names.emplace_back(dests[i].name);
  cupsFreeDests(n, dests);
  if (n == 0) {
    if (http.Cancelled()) return {};
    // No destination and no answer: the system could not be asked.
    if (!http.Answered() && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) http.RaiseFailure();
  }
  return names;
}

const TPrinterPage* TCupsDestination::Page(const TCupsPatience& Patience) {
  if (!FInfo) {
    TCupsConnection http(FServer, Patience);
    cups_dinfo_t* info = cupsCopyDestInfo(http.Get(), FDest);
    if (!info) {
      FSilent = http.Silent();
      if (http.Cancelled()) return nullptr;
      if (!http.Answered() && httpGetStatus(http.Get()) != HTTP_STATUS_NOT_FOUND) http.RaiseFailure();
      throw EPrinter(strings::SInvalidPrinter);
    }
    auto kept = std::make_unique<TCupsDestInfo>(info);
    FPage = ReadPage(FDest, info);
    FInfo = std::move(kept);
  }
  return &FPage;
}

TPrinterPage TCupsDestination::ReadPage(cups_dest_t* Dest, cups_dinfo_t* Info) {
  TPrinterPage page;
  TPageFormat& f = page.Format;
  if (ipp_attribute_t* res = cupsFindDestDefault(CUPS_HTTP_DEFAULT, Dest, Info, "printer-resolution")) {
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    int x = ippGetResolution(res, 0, &y, &units);
    if (units == IPP_RES_PER_CM) {
      x = int(std::lround(x * 2.54));
      y = int(std::lround(y * 2.54));
    }
    if (x > 0 && y > 0) {
      f.DpiX = x;
      f.DpiY = y;
    }
  }
  // cupsGetDestMediaDefault only reads a "media" option that the server never sends (it gives US Letter): the
  // destination's default media by name gives the real sheet and its margins.
  cups_size_t size{};
  bool haveSize = false;
  if (ipp_attribute_t* media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, Dest, Info, "media"))
    if (const char* name = ippGetString(media, 0, nullptr))
      haveSize = cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, Dest, Info, name, CUPS_MEDIA_FLAGS_DEFAULT, &size);
  if (!haveSize) haveSize = cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, Dest, Info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
  if (!haveSize || size.width <= 0 || size.length <= 0) throw EPrinter(strings::SInvalidPrinter);

  f.WidthPt = ToPoints(size.width);
  f.HeightPt = ToPoints(size.length);
  f.LeftPt = ToPoints(size.left);
  f.TopPt = ToPoints(size.top);
  TDeviceCaps& c = page.Caps;
  c.Technology = DT_RASPRINTER;
  c.LogPixelsX = f.DpiX;
  c.LogPixelsY = f.DpiY;
  c.PhysicalWidth = ToPixels(size.width, f.DpiX);
  c.PhysicalHeight = ToPixels(size.length, f.DpiY);
  c.PhysicalOffsetX = ToPixels(size.left, f.DpiX);
  c.PhysicalOffsetY = ToPixels(size.top, f.DpiY);
  c.HorzRes = std::max(0, ToPixels(size.width - size.right, f.DpiX) - c.PhysicalOffsetX);
  c.VertRes = std::max(0, ToPixels(size.length - size.bottom, f.DpiY) - c.PhysicalOffsetY);
  c.HorzSizeMM = std::max(0, size.width - size.left - size.right) / 100;
  c.VertSizeMM = std::max(0, size.length - size.top - size.bottom) / 100;
  return page;
}

void TCupsDestination::Cancel(int Id, const TCupsPatience& Patience) {
  try {
    TCupsConnection http(FServer, TCupsPatience{std::min(Patience.LimitMs, kCancelLimitMs), Patience.KeepWaiting});
    // Taken also when the job has ended meanwhile or is gone: nothing of it is left to cancel.
    cupsCancelJob2(http.Get(), FDest->name, Id, 0);
    FSilent = http.Silent();
    if (http.Answered()) return;
  } catch (...) {
    // The system cannot be reached: owed like any cancel it did not take.
  }
  FOwedCancels.push_back(Id);
}

void TCupsDestination::DeliverOwedCancels(const TCupsPatience& Patience) {
  std::vector<int> owed;
  owed.swap(FOwedCancels);
  for (int id : owed) Cancel(id, Patience);
}

bool TCupsDestination::Send(const std::function<std::vector<std::uint8_t>()>& MakeDocument,
                            const TJobTicket& Ticket, const TCupsPatience& Patience) {
  DeliverOwedCancels(Patience);
  const TPrinterPage* page = Page(Patience);
  if (!page) return false;
  cups_dinfo_t* info = FInfo->Get();
  TCupsConnection http(FServer, Patience);
  // Create-Job is sent first and its answer read once the document is made: the printing system makes the job
  // while the document is finished, instead of the two waiting for each other. The job still gets its number
  // before any of the document is sent, so every job that exists can be cancelled (a single Print-Job request
  // cannot promise that: a spool that cannot be written leaves such a job with no number).
  const char* uri = cupsGetOption("printer-uri-supported", FDest->num_options, FDest->options);
  char scheme[32], user[256], host[256], resource[1024];
  int port = 0;
  if (!uri || httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host,
                              sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
    throw EPrinter(strings::SInvalidPrinter);
  TIppMessage request(ippNewRequest(IPP_OP_CREATE_JOB));
  ippAddString(request.Get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request.Get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  // An empty title: the job shows no document name.
  ippAddString(request.Get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, Ticket.Title.c_str());
  if (Ticket.Copies > 1) ippAddInteger(request.Get(), IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", Ticket.Copies);
  // The request's whole length up front: a request of unknown length is spooled by the printing system, which
  // fails (and leaves a job without a number) when its spool cannot be written.
  const bool asked =
      cupsSendRequest(http.Get(), request.Get(), resource, ippLength(request.Get())) == HTTP_STATUS_CONTINUE;
  // The document is made whatever the request did, but a failure to make it still needs the answer: a job
  // created meanwhile is cancelled like any other.
  std::vector<std::uint8_t> document;
  std::exception_ptr unmade;
  try {
    document = MakeDocument();
  } catch (...) {
    unmade = std::current_exception();
  }
  int id = 0;
  if (asked) {
    TIppMessage answer(cupsGetResponse(http.Get(), resource));
    if (ipp_attribute_t* a = ippFindAttribute(answer.Get(), "job-id", IPP_TAG_INTEGER)) id = ippGetInteger(a, 0);
  }
  if (!asked || id == 0 || !Succeeded(cupsLastError())) {
    FSilent = http.Silent();
    if (unmade) std::rethrow_exception(unmade);
    if (http.Cancelled()) return false;
    http.RaiseFailure();
  }
  http.Progressed();
  TCupsJob job(http, [&](int Id) {
    // A system that was silent to the job would be as silent to its cancel now.
    FSilent = http.Silent();
    if (FSilent) FOwedCancels.push_back(Id);
    else Cancel(Id, Patience);
  }, id);
  if (unmade) std::rethrow_exception(unmade);
  // A failed step: false when the job was given up, else what happened, raised.
  auto stopped = [&]() -> bool {
    if (http.Cancelled()) return true;
    http.RaiseFailure();
  };
  if (cupsStartDestDocument(http.Get(), FDest, info, id, nullptr, CUPS_FORMAT_PDF, 0,
                            nullptr, 1) != HTTP_STATUS_CONTINUE)
    return !stopped();
  http.Progressed();
  const auto* data = reinterpret_cast<const char*>(document.data());
  for (std::size_t at = 0; at < document.size(); at += kPieceSize) {
    const std::size_t n = std::min(kPieceSize, document.size() - at);
    if (cupsWriteRequestData(http.Get(), data + at, n) != HTTP_STATUS_CONTINUE) return !stopped();
    http.Progressed();
    if (Patience.KeepWaiting && !Patience.KeepWaiting()) return false;
  }
  if (!Succeeded(cupsFinishDestDocument(http.Get(), FDest, info))) return !stopped();
  job.Completed();
  FSilent = false;
  return true;
}

}  // namespace vcl
