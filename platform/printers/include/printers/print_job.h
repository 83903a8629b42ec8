// Scope type of the printers layer: a print job for the length of a scope.
#pragma once

#include "printers/printers.h"

namespace vcl {

// BeginDoc on entry. EndDoc() ends the job and sends it; a scope left without it (a failure on the way) cancels
// the job with Abort, so no empty or partial page reaches the printer.
class TPrintJob {
 public:
  explicit TPrintJob(TPrinter& Printer) : FPrinter(Printer) { FPrinter.BeginDoc(); }
  ~TPrintJob() {
    if (!FEnded) FPrinter.Abort();
  }
  TPrintJob(const TPrintJob&) = delete;
  TPrintJob& operator=(const TPrintJob&) = delete;

  void EndDoc() {
    FEnded = true;
    FPrinter.EndDoc();
  }

 private:
  TPrinter& FPrinter;
  bool FEnded = false;
};

}  // namespace vcl
