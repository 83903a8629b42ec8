// Internal: the device contexts the window service has handed out (GetDC, GetDCEx, GetWindowDC, BeginPaint and
// the service's own), each with the window it draws for and the surface it keeps alive.
#pragma once

#include <map>
#include <memory>

#include "gdi/gdi.h"
#include "gdi/region.h"

namespace vcl {

struct TWnd;

class TDCTable {
 public:
  TDCTable() = default;
  ~TDCTable();  // every DC still out is deleted with the table
  TDCTable(const TDCTable&) = delete;
  TDCTable& operator=(const TDCTable&) = delete;

  // A DC drawing on `surface` with logical (0, 0) at `origin`, never outside `visible` (surface coordinates).
  HDC Make(TWnd* w, std::shared_ptr<TSurface> surface, TPoint origin, const TRegion& visible, bool paint);
  // A DC of the screen: for asking its capabilities and measuring; nothing it draws is shown.
  HDC MakeScreen();
  // Deletes a DC of the table; false for one it does not know.
  bool Drop(HDC dc);
  bool Known(HDC dc) const { return FDCs.count(dc) != 0; }
  bool IsPaint(HDC dc) const;  // handed out by BeginPaint (EndPaint gives it back, not ReleaseDC)
  TWnd* WindowOf(HDC dc) const;
  // The window goes: its DCs still out draw on the surface they hold but belong to no window.
  void Orphan(TWnd* w);

 private:
  struct TRecord {
    TWnd* Wnd = nullptr;
    std::shared_ptr<TSurface> Surface;
    bool Paint = false;
  };
  std::map<HDC, TRecord> FDCs;
};

}  // namespace vcl
