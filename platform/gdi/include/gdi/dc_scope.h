// Scope types of the drawing service: a device context's state saved, a memory device context and a drawing object
// owned, each for the length of a scope and released on every path.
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

// A memory DC compatible with `Like` (nullptr: with the screen), deleted on exit. DC() is nullptr when none could
// be made. Objects selected into it are put back first by a TSavedDCState on it that ends before this does.
class TCompatibleDC {
 public:
  explicit TCompatibleDC(HDC Like) : FDC(CreateCompatibleDC(Like)) {}
  ~TCompatibleDC() {
    if (FDC) DeleteDC(FDC);
  }
  TCompatibleDC(const TCompatibleDC&) = delete;
  TCompatibleDC& operator=(const TCompatibleDC&) = delete;

  HDC DC() const { return FDC; }

 private:
  HDC FDC;
};

// Owns a drawing object (a bitmap, pen, brush, font or region) and deletes it on exit. Deleting is refused while
// the object is selected into a DC, so the DC it was selected into gives it back before this ends.
class TOwnedGdiObject {
 public:
  explicit TOwnedGdiObject(HGDIOBJ Object) : FObject(Object) {}
  ~TOwnedGdiObject() {
    if (FObject) DeleteObject(FObject);
  }
  TOwnedGdiObject(const TOwnedGdiObject&) = delete;
  TOwnedGdiObject& operator=(const TOwnedGdiObject&) = delete;

  HGDIOBJ Handle() const { return FObject; }

 private:
  HGDIOBJ FObject;
};

}  // namespace vcl
