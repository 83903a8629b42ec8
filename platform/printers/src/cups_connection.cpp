// A connection to the printing system with bounded waits, and the words for its failures (see cups_connection.h).
#include "cups_connection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/sysutils.h"

namespace vcl {

namespace {

// How long libcups waits in one go before it asks whether to go on: the longest the windows go without their
// messages while the printing system is silent.
constexpr int kPauseMs = 50;

std::string Seconds(int Ms) {
  if (Ms % 1000 == 0) return Format("%d second%s", Ms / 1000, Ms == 1000 ? "" : "s");
  return Format("%.1f seconds", Ms / 1000.0);
}

}  // namespace

std::string PrintingSystemName() { return Format("CUPS at %s", cupsServer()); }

void RaiseUnreachable(const std::string& Detail) {
  RaiseLastOSError(int(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE),
                   Format("The printing system is not running or cannot be reached (%s: %s).",
                          PrintingSystemName().c_str(), Detail.c_str()));
}

TCupsConnection::TCupsConnection(const TCupsPatience& Patience) : FPatience(Patience) {
  errno = 0;
  FHttp = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, FPatience.LimitMs,
                       nullptr);
  if (!FHttp) RaiseUnreachable(errno ? std::strerror(errno) : "no connection");
  httpSetTimeout(FHttp, std::max(1, std::min(kPauseMs, FPatience.LimitMs)) / 1000.0, &OnSilence, this);
  Progressed();
}

void TCupsConnection::Close() {
  if (FHttp) httpClose(FHttp);
  FHttp = nullptr;
}

void TCupsConnection::Progressed() {
  FMark = std::chrono::steady_clock::now();
  FSilent = {};
}

int TCupsConnection::OnSilence(http_t* /*Http*/, void* Self) {
  auto& c = *static_cast<TCupsConnection*>(Self);
  // Only the time spent waiting counts, not the time the procedure below takes (a box it shows, for instance).
  c.FSilent += std::chrono::steady_clock::now() - c.FMark;
  if (c.FSilent >= std::chrono::milliseconds(c.FPatience.LimitMs)) {
    c.FTimedOut = true;
    return 0;
  }
  if (c.FPatience.KeepWaiting) {
    try {
      if (!c.FPatience.KeepWaiting()) {
        c.FGaveUp = true;
        return 0;
      }
    } catch (...) {
      c.FRaised = std::current_exception();
      c.FGaveUp = true;
      return 0;
    }
  }
  c.FMark = std::chrono::steady_clock::now();
  return 1;
}

bool TCupsConnection::Cancelled() const {
  if (FRaised) std::rethrow_exception(FRaised);
  return FGaveUp;
}

bool TCupsConnection::Answered() const {
  return FHttp && !FTimedOut && !FGaveUp && httpGetStatus(FHttp) == HTTP_STATUS_OK;
}

void TCupsConnection::RaiseFailure() const {
  if (FRaised) std::rethrow_exception(FRaised);
  const std::string system = PrintingSystemName();
  if (FTimedOut)
    throw EPrinter(Format("The printing system (%s) did not answer for %s.", system.c_str(),
                          Seconds(FPatience.LimitMs).c_str()));
  // An IPP answer carries the printing system's own text; after a failed transfer libcups keeps the text of an
  // earlier step ("Success"), so only the HTTP layer can tell.
  const ipp_status_t ipp = cupsLastError();
  if (Answered() && ipp > IPP_STATUS_OK_EVENTS_COMPLETE) throw EPrinter(cupsLastErrorString());
  const http_status_t status = FHttp ? httpGetStatus(FHttp) : HTTP_STATUS_ERROR;
  if (status >= HTTP_STATUS_BAD_REQUEST)
    throw EPrinter(Format("The printing system (%s) refused the job: %s (HTTP %d).", system.c_str(),
                          httpStatus(status), int(status)));
  const int error = FHttp ? httpError(FHttp) : 0;
  throw EPrinter(Format("The connection to the printing system (%s) was lost: %s.", system.c_str(),
                        error ? std::strerror(error) : "it closed without an answer"));
}

}  // namespace vcl
