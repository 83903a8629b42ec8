// A connection to the printing system with bounded waits, and the words for its failures (see cups_connection.h).
#include "cups_connection.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

// Why a connection to Server failed. After a failed connect to a local socket libcups leaves an errno of its own
// clean-up ("Bad file descriptor"); asked once more, the socket tells (no such file, or nobody listening).
std::string WhyUnreachable(const std::string& Server, int Error) {
  sockaddr_un address{};
  if (!Server.empty() && Server[0] == '/' && Server.size() < sizeof address.sun_path) {
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, Server.c_str(), Server.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0) {
      const int failed = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
      const int why = errno;
      close(fd);
      if (failed) return std::strerror(why);
    }
  }
  return Error ? std::strerror(Error) : "no connection";
}

}  // namespace

std::string PrintingSystemName(const std::string& Server) { return "CUPS at " + Server; }

TCupsConnection::TCupsConnection(const std::string& Server, const TCupsPatience& Patience)
    : FServer(Server), FPatience(Patience) {
  errno = 0;
  FHttp = httpConnect2(FServer.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, FPatience.LimitMs,
                       nullptr);
  if (!FHttp) {
    const std::string why = WhyUnreachable(FServer, errno);
    RaiseLastOSError(int(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE),
                     Format("The printing system is not running or cannot be reached (%s: %s).",
                            PrintingSystemName(FServer).c_str(), why.c_str()));
  }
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

void TCupsConnection::RaiseFailure() {
  if (FRaised) std::rethrow_exception(FRaised);
  const std::string system = PrintingSystemName(FServer);
  if (FTimedOut)
    throw EPrinter(Format("The printing system (%s) did not answer for %s.", system.c_str(),
                          Seconds(FPatience.LimitMs).c_str()));
  // An IPP answer carries the printing system's own text; after a failed transfer libcups keeps the text of an
  // earlier step ("Success"), so only the HTTP layer can tell.
  const ipp_status_t ipp = cupsLastError();
  if (Answered() && ipp > IPP_STATUS_OK_EVENTS_COMPLETE) throw EPrinter(cupsLastErrorString());
  const int error = FHttp ? httpError(FHttp) : 0;
  // A system that refuses a document answers with an HTTP status and closes the connection, which the
  // transfer sees as a broken pipe: the answer may still wait to be read.
  http_status_t status = FHttp ? httpGetStatus(FHttp) : HTTP_STATUS_ERROR;
  for (int i = 0; FHttp && error && status < HTTP_STATUS_BAD_REQUEST && i < 4; ++i) {
    const http_status_t read = httpUpdate(FHttp);
    if (read == HTTP_STATUS_ERROR || FTimedOut || FGaveUp) break;
    status = read;
  }
  if (FRaised) std::rethrow_exception(FRaised);
  // 413 is how cupsd answers when it cannot write the document to its spool.
  if (status == HTTP_STATUS_REQUEST_TOO_LARGE)
    throw EPrinter(Format("The printing system (%s) could not store the document: %s (HTTP %d); its spool may be "
                          "full or not writable.",
                          system.c_str(), httpStatus(status), int(status)));
  if (status >= HTTP_STATUS_BAD_REQUEST)
    throw EPrinter(Format("The printing system (%s) refused the job: %s (HTTP %d).", system.c_str(),
                          httpStatus(status), int(status)));
  throw EPrinter(Format("The connection to the printing system (%s) was lost: %s.", system.c_str(),
                        error ? std::strerror(error) : "it closed without an answer"));
}

}  // namespace vcl
