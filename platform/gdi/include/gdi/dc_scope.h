// Scope types of the drawing service: a device context's state saved, a memory device context, a device context
// made elsewhere and a drawing object owned, each for the length of a scope and released on every path.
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

// A device context made for the scope (by CreateRecordingDC, for instance) and deleted with DeleteDC on exit.
// DC() is nullptr when none could be made.
class TOwnedDC {
 public:
  explicit TOwnedDC(HDC DC) : FDC(DC) {}
  ~TOwnedDC() {
    if (FDC) DeleteDC(FDC);
  }
  TOwnedDC(const TOwnedDC&) = delete;
  TOwnedDC& operator=(const TOwnedDC&) = delete;

  HDC DC() const { return FDC; }

 private:
  HDC FDC;
};

// A memory DC compatible with `Like` (nullptr: with the screen), deleted on exit. DC() is nullptr when none could
// be made. Objects selected into it are put back first by a TSavedDCState on it that ends before this does.
class TCompatibleDC : public TOwnedDC {
 public:
  explicit TCompatibleDC(HDC Like) : TOwnedDC(CreateCompatibleDC(Like)) {}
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
