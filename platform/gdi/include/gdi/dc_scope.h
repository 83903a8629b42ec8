// Scope types of the drawing service: a device context's state saved for the length of a scope, and a device
// context owned by a scope.
#pragma once

#include "gdi/gdi.h"

namespace vcl {

// SaveDC on entry, RestoreDC to exactly that depth on exit (also when the scope raises), so clip, origin and
// selected objects come back as they were however the drawing in between left them.
class TSavedDCState {
 public:
  explicit TSavedDCState(HDC DC) : FDC(DC), FSaved(SaveDC(DC)) {}
  ~TSavedDCState() {
    if (FSaved > 0) RestoreDC(FDC, FSaved);
  }
  TSavedDCState(const TSavedDCState&) = delete;
  TSavedDCState& operator=(const TSavedDCState&) = delete;

  HDC DC() const { return FDC; }

 private:
  HDC FDC;
  int FSaved;
};

// A device context made by the owner (CreateCompatibleDC, CreateRecordingDC) and deleted with DeleteDC when the
// scope ends, on every path.
class TOwnedDC {
 public:
  explicit TOwnedDC(HDC DC) : FDC(DC) {}
  ~TOwnedDC() {
    if (FDC) DeleteDC(FDC);
  }
  TOwnedDC(const TOwnedDC&) = delete;
  TOwnedDC& operator=(const TOwnedDC&) = delete;

  HDC Get() const { return FDC; }

 private:
  HDC FDC;
};

}  // namespace vcl
