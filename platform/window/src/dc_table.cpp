// The table of handed-out device contexts.
#include "dc_table.h"

#include "gdi/gdi_internal.h"

namespace vcl {

TDCTable::~TDCTable() {
  for (auto& [dc, rec] : FDCs) DeleteDC(dc);
}

// The table's record holds a shared reference to the surface, because CreateSurfaceDC is given
// only the raw pointer. A null surface yields a null DC and no record.
HDC TDCTable::Make(TWnd* w, std::shared_ptr<TSurface> surface, TPoint origin, const TRegion& visible, bool paint) {
  if (!surface) return nullptr;
  HDC dc = CreateSurfaceDC(surface.get(), origin, &visible);
  if (dc) FDCs[dc] = TRecord{w, std::move(surface), paint};
  return dc;
}

HDC TDCTable::MakeScreen() {
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc) FDCs[dc] = TRecord{};
  return dc;
}

// An unknown DC is left undeleted. DeleteDC runs before the erase, since erasing may release the
// last reference to the surface the DC draws on.
bool TDCTable::Drop(HDC dc) {
  auto it = FDCs.find(dc);
  if (it == FDCs.end()) return false;
  DeleteDC(dc);
  FDCs.erase(it);
  return true;
}

bool TDCTable::IsPaint(HDC dc) const {
  auto it = FDCs.find(dc);
  return it != FDCs.end() && it->second.Paint;
}

TWnd* TDCTable::WindowOf(HDC dc) const {
  auto it = FDCs.find(dc);
  return it == FDCs.end() ? nullptr : it->second.Wnd;
}

// The records stay, so Drop still finds these DCs later.
void TDCTable::Orphan(TWnd* w) {
  for (auto& [dc, rec] : FDCs)
    if (rec.Wnd == w) rec.Wnd = nullptr;
}

}  // namespace vcl
