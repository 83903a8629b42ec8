// TExceptionSink: where the base controls report an exception that escaped a handler they called (a message
// handler, a drag's query or drop) so that the message loop goes on. The application is the sink of a program;
// without one the exception is dropped.
#pragma once

namespace vcl {

class TObject;

class TExceptionSink {
 public:
  // Reports the exception being handled (called inside a catch block); Sender is what it came from, if known.
  virtual void HandleException(TObject* Sender) = 0;

 protected:
  ~TExceptionSink() = default;
};

// The sink that reports escaped exceptions, or nullptr.
TExceptionSink* ExceptionSink();
// Makes Sink the one (nullptr: none).
void SetExceptionSink(TExceptionSink* Sink);

}  // namespace vcl
