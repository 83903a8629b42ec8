// The chosen destination of the printing system (libcups): choosing the default, reading its page, sending a job.
#include "cups_destination.h"

#include <algorithm>
#include <cmath>

#include "base/sysutils.h"

namespace vcl {

namespace {

// The printing system's answer is a success (IPP status codes below 0x0100).
bool Succeeded(ipp_status_t Status) { return Status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

[[noreturn]] void RaisePrintingSystemError() { throw EPrinter(cupsLastErrorString()); }

// Hundredths of a millimetre in printer pixels, to the nearest.
int ToPixels(int Hundredths, int Dpi) { return int(((long long)Hundredths * Dpi + 1270) / 2540); }
double ToPoints(int Hundredths) { return Hundredths * 72.0 / 2540.0; }

// Pieces of a document handed over between two runs of the abort procedure.
constexpr std::size_t kPieceSize = 16 * 1024;

// A connection of its own for one job, so that whatever the abort procedure asks of the printing system
// meanwhile does not cut into the transfer. Closed on every path.
class TCupsConnection {
 public:
  TCupsConnection()
      : FHttp(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr)) {
    if (!FHttp) RaisePrintingSystemError();
  }
  ~TCupsConnection() { Close(); }
  TCupsConnection(const TCupsConnection&) = delete;
  TCupsConnection& operator=(const TCupsConnection&) = delete;
  http_t* Get() const { return FHttp; }
  // Closing in the middle of a document makes the printing system drop it.
  void Close() {
    if (FHttp) httpClose(FHttp);
    FHttp = nullptr;
  }

 private:
  http_t* FHttp;
};

// A job created on the printing system: cancelled when the scope ends before Completed(), after the connection
// that was sending it is closed.
class TCupsJob {
 public:
  TCupsJob(TCupsConnection& Connection, cups_dest_t* Dest, int Id) : FConnection(Connection), FDest(Dest), FId(Id) {}
  ~TCupsJob() {
    if (FCompleted) return;
    FConnection.Close();
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, FDest, FId);
  }
  TCupsJob(const TCupsJob&) = delete;
  TCupsJob& operator=(const TCupsJob&) = delete;
  void Completed() { FCompleted = true; }

 private:
  TCupsConnection& FConnection;
  cups_dest_t* FDest;
  int FId;
  bool FCompleted = false;
};

}  // namespace

TCupsDestination::~TCupsDestination() { cupsFreeDests(1, FDest); }

std::unique_ptr<TCupsDestination> TCupsDestination::ChooseDefault() {
  if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr))
    return std::unique_ptr<TCupsDestination>(new TCupsDestination(dest));
  // cupsGetNamedDest says "not found" also when no printing system answers: asking the server for its default
  // tells the two apart.
  ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
  const ipp_status_t status = cupsLastError();
  if (Succeeded(status) || status == IPP_STATUS_ERROR_NOT_FOUND) throw EPrinter(strings::SNoDefaultPrinter);
  RaiseLastOSError(int(status), cupsLastErrorString());
}

const TCupsDestInfo& TCupsDestination::Info() {
  if (!FInfo) {
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, FDest);
    if (!info) throw EPrinter(strings::SInvalidPrinter);
    auto kept = std::make_unique<TCupsDestInfo>(info);
    FPage = ReadPage(FDest, info);
    FInfo = std::move(kept);
  }
  return *FInfo;
}

const TPrinterPage& TCupsDestination::Page() {
  Info();
  return FPage;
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

bool TCupsDestination::Send(const std::vector<std::uint8_t>& Document, const std::function<bool()>& ContinueJob) {
  const TCupsDestInfo& Info = this->Info();
  TCupsConnection http;
  int id = 0;
  // An empty title: the job shows no document name.
  if (!Succeeded(cupsCreateDestJob(http.Get(), FDest, Info.Get(), &id, "", 0, nullptr)))
    RaisePrintingSystemError();
  TCupsJob job(http, FDest, id);
  if (cupsStartDestDocument(http.Get(), FDest, Info.Get(), id, nullptr, CUPS_FORMAT_PDF, 0, nullptr, 1) !=
      HTTP_STATUS_CONTINUE)
    RaisePrintingSystemError();
  const auto* data = reinterpret_cast<const char*>(Document.data());
  for (std::size_t at = 0; at < Document.size(); at += kPieceSize) {
    const std::size_t n = std::min(kPieceSize, Document.size() - at);
    if (cupsWriteRequestData(http.Get(), data + at, n) != HTTP_STATUS_CONTINUE) RaisePrintingSystemError();
    if (ContinueJob && !ContinueJob()) return false;
  }
  if (!Succeeded(cupsFinishDestDocument(http.Get(), FDest, Info.Get()))) RaisePrintingSystemError();
  job.Completed();
  return true;
}

}  // namespace vcl
