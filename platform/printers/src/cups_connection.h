// Internal: a connection to the printing system on which no wait lasts for ever: while the system is silent the
// connection runs the caller's procedure (the abort procedure, which pumps messages) at short intervals, and a
// step fails once the system has been silent for the time limit. Its failures are told in words: the printing
// system's own answer where it gave one, else what the connection saw.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <exception>
#include <functional>
#include <string>

namespace vcl {

// How one request, transfer or cancel waits: the silence allowed, and what runs while it lasts (false: stop
// waiting, the caller gives up).
struct TCupsPatience {
  int LimitMs = 30000;
  std::function<bool()> KeepWaiting;
};

class TCupsConnection {
 public:
  // Connects to the printing system at Server (a host or a socket's path, as cupsServer() gives). Raises
  // EOSError IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, "the printing system is not running or cannot be reached",
  // with the server and the cause, when it cannot.
  TCupsConnection(const std::string& Server, const TCupsPatience& Patience);
  ~TCupsConnection() { Close(); }
  TCupsConnection(const TCupsConnection&) = delete;
  TCupsConnection& operator=(const TCupsConnection&) = delete;

  http_t* Get() const { return FHttp; }
  // Closing in the middle of a document makes the printing system drop it.
  void Close();

  // A step came back: the silence counted so far starts again.
  void Progressed();
  // Whether the last step stopped because KeepWaiting said false; raises what KeepWaiting raised meanwhile.
  bool Cancelled() const;
  // Whether the last step ended while the system was silent (no answer within the limit, or given up meanwhile):
  // asking it again now would wait as long.
  bool Silent() const { return FTimedOut || FGaveUp; }
  // Whether the printing system answered the last request (an HTTP response came, whatever its IPP status).
  bool Answered() const;

  // After a step failed: raises what KeepWaiting raised meanwhile, else EPrinter saying what happened (the system
  // did not answer within the limit, refused with an HTTP status, closed the connection, or its own IPP text).
  // Reads an answer the system sent before it closed.
  [[noreturn]] void RaiseFailure();

 private:
  static int OnSilence(http_t* Http, void* Self);

  std::string FServer;
  TCupsPatience FPatience;
  http_t* FHttp = nullptr;
  std::chrono::steady_clock::time_point FMark;  // the end of the last step or pause
  std::chrono::steady_clock::duration FSilent{};
  bool FTimedOut = false;
  bool FGaveUp = false;
  std::exception_ptr FRaised;  // from KeepWaiting: it cannot pass through libcups
};

// The name of the printing system at Server for messages: "CUPS at <server>".
std::string PrintingSystemName(const std::string& Server);

}  // namespace vcl
