// Device contexts: creation, the saved-state stack, object selection, viewport, colours and modes.
#include "device_context.h"
#include "gdi/gdi_internal.h"
#include "region_util.h"

#include <cstdint>

#include "font.h"

namespace vcl {

namespace {

// The 1x1 bitmap a new memory DC draws on until the caller selects its own; shared by all of them.
TBitmapObject* DefaultBitmap() {
  // Made on the first call and kept for the life of the process. Stock is what makes sharing
  // possible: SelectObject neither checks nor sets SelectedInto on a stock bitmap, so any number
  // of memory DCs can hold it at once.
  static TBitmapObject* const bitmap = [] {
    auto* b = new TBitmapObject(1, 1);
    b->Stock = true;
    return b;
  }();
  return bitmap;
}

// Counts one selection for each object a state names. State and each entry of Saved carry their
// own count, so whenever a state is duplicated this must run once for the copy, and ReleaseState
// once when that copy goes.
void HoldState(const TDCState& s) {
  AddSelection(s.Pen);
  AddSelection(s.Brush);
  AddSelection(s.Font);
  AddSelection(s.Bitmap);
}

void ReleaseState(const TDCState& s) {
  ReleaseSelection(s.Pen);
  ReleaseSelection(s.Brush);
  ReleaseSelection(s.Font);
  ReleaseSelection(s.Bitmap);
}

// Gives dc the drawing state of a new DC, releasing whatever its current and saved states held.
void ResetState(TDeviceContext* dc) {
  // Copying or destroying a TDCState leaves selection counts alone, so the counts must be given
  // back here, while the handles can still be read.
  for (const TDCState& s : dc->Saved) ReleaseState(s);
  dc->Saved.clear();
  ReleaseState(dc->State);
  dc->State = TDCState();
  dc->State.Pen = GetStockObject(BLACK_PEN);
  dc->State.Brush = GetStockObject(WHITE_BRUSH);
  dc->State.Font = GetStockObject(SYSTEM_FONT);
  if (dc->IsMemoryDC) {
    TBitmapObject* bitmap = DefaultBitmap();
    dc->State.Bitmap = bitmap;
    // Surface points into the selected bitmap object, so it has to change whenever State.Bitmap
    // does.
    dc->Surface = &bitmap->Surface;
  }
  HoldState(dc->State);
  dc->InvalidateClipCache();
}

// A null region means the whole surface is visible, while an empty one means nothing is. The clip
// cache is not touched here: both callers run ResetState afterwards, which invalidates it.
void SetVisible(TDeviceContext* dc, const TRegion* visible) {
  dc->HasVisible = visible != nullptr;
  if (visible) pixman_region32_copy(&dc->Visible, const_cast<pixman_region32_t*>(TRegionAccess::Of(*visible)));
  else pixman_region32_clear(&dc->Visible);
}

}  // namespace

// Copies the handles without counting them; whoever keeps the copy calls HoldState or takes over a
// count that already exists. A field added to the struct has to be added here and in the
// assignment, or SaveDC and RestoreDC lose it.
TDCState::TDCState(const TDCState& other)
    : ViewportOrg(other.ViewportOrg), HasClip(other.HasClip), Pen(other.Pen), Brush(other.Brush),
      Font(other.Font), Bitmap(other.Bitmap), TextColor(other.TextColor), BkColor(other.BkColor),
      BkMode(other.BkMode), Rop2(other.Rop2), StretchMode(other.StretchMode), Position(other.Position) {
  // The copy replaces what the destination region holds, so that region must be a valid one first.
  pixman_region32_init(&Clip);
  pixman_region32_copy(&Clip, &other.Clip);
}

TDCState& TDCState::operator=(const TDCState& other) {
  if (this == &other) return *this;
  ViewportOrg = other.ViewportOrg;
  HasClip = other.HasClip;
  pixman_region32_copy(&Clip, &other.Clip);
  Pen = other.Pen;
  Brush = other.Brush;
  Font = other.Font;
  Bitmap = other.Bitmap;
  TextColor = other.TextColor;
  BkColor = other.BkColor;
  BkMode = other.BkMode;
  Rop2 = other.Rop2;
  StretchMode = other.StretchMode;
  Position = other.Position;
  return *this;
}

TDeviceContext::TDeviceContext() {
  pixman_region32_init(&Visible);
  pixman_region32_init(&ClipCache);
}

TDeviceContext::~TDeviceContext() {
  // The destructors of the states free only their clip regions, so the selections are released by
  // hand.
  for (const TDCState& s : Saved) ReleaseState(s);
  ReleaseState(State);
  pixman_region32_fini(&ClipCache);
  pixman_region32_fini(&Visible);
}

const pixman_region32_t* TDeviceContext::EffectiveClip() {
  const int w = AreaWidth();
  const int h = AreaHeight();
  // A window surface may be resized under a DC; the cache is only good for the surface it was made for.
  if (ClipCacheValid && CacheSurface == Surface && CacheWidth == w && CacheHeight == h) return &ClipCache;
  // init_rect overwrites the region without freeing its old rectangles, hence the fini first.
  pixman_region32_fini(&ClipCache);
  pixman_region32_init_rect(&ClipCache, 0, 0, unsigned(w), unsigned(h));
  if (HasVisible) pixman_region32_intersect(&ClipCache, &ClipCache, &Visible);
  if (State.HasClip) {
    // The translation is done on a copy, because State.Clip must stay in device coordinates for
    // later computations. With Origin (10, 20), a clip of (0, 0)-(50, 50) becomes (10, 20)-(60,
    // 70) on the surface.
    pixman_region32_t moved;
    pixman_region32_init(&moved);
    pixman_region32_copy(&moved, &State.Clip);
    pixman_region32_translate(&moved, Origin.X, Origin.Y);
    pixman_region32_intersect(&ClipCache, &ClipCache, &moved);
    pixman_region32_fini(&moved);
  }
  ClipCacheValid = true;
  // Goes up even when the new region equals the old one; LineMask compares this number to tell
  // whether its bits are stale.
  ++ClipGeneration;
  CacheSurface = Surface;
  CacheWidth = w;
  CacheHeight = h;
  return &ClipCache;
}

// EffectiveClip has to come first, since it may recompute the clip and so move ClipGeneration on.
// Null is also returned for very large extents: 5000 x 4000 is 20,000,000 pixels, above the limit
// of 2^24. Callers then have to clip by the region itself.
const TClipMask* TDeviceContext::LineMask() {
  const pixman_region32_t* clip = EffectiveClip();
  if (!TClipMask::WorthBuilding(clip)) return nullptr;
  if (!ClipMask.ValidFor(ClipGeneration)) ClipMask.Build(clip, ClipGeneration);
  return &ClipMask;
}

// The DC borrows the surface and does not delete it, so the surface must outlive its use through
// the DC.
HDC CreateSurfaceDC(TSurface* surface, TPoint origin, const TRegion* visible) {
  if (!surface) return nullptr;
  auto* dc = new TDeviceContext;
  dc->Surface = surface;
  dc->Origin = origin;
  SetVisible(dc, visible);
  ResetState(dc);
  return dc;
}

// Makes an existing DC as good as new for another origin and visible region. The surface and any
// device caps stay; saved states are dropped, so earlier SaveDC numbers no longer apply.
void ResetSurfaceDC(HDC dc, TPoint origin, const TRegion* visible) {
  if (!dc || dc->IsMemoryDC) return;
  dc->Origin = origin;
  SetVisible(dc, visible);
  ResetState(dc);
}

TSurface* GetDCSurface(HDC dc) { return dc ? dc->Surface : nullptr; }

HDC CreateCompatibleDC(HDC reference) {
  auto* dc = new TDeviceContext;
  // Must be set before ResetState, which gives the default bitmap and its surface only to memory
  // DCs.
  dc->IsMemoryDC = true;
  // A memory DC made for another device (a printer page) reports that device's resolution.
  if (reference && reference->HasCaps) {
    dc->HasCaps = true;
    dc->Caps = reference->Caps;
  }
  ResetState(dc);
  return dc;
}

BOOL DeleteDC(HDC dc) {
  if (!dc) return 0;
  delete dc;
  return 1;
}

// The result is the new depth of the stack, counted from 1, and is what RestoreDC accepts as a
// positive number.
int SaveDC(HDC dc) {
  if (!dc) return 0;
  dc->Saved.push_back(dc->State);
  HoldState(dc->State);
  return int(dc->Saved.size());
}

BOOL RestoreDC(HDC dc, int saved) {
  if (!dc || saved == 0) return 0;
  // A negative number counts back from the top. With three saved states, -1 gives depth 3, -3
  // gives 1, and -4 gives 0, which is refused. Restoring depth 1 also discards states 2 and 3.
  const int depth = saved > 0 ? saved : int(dc->Saved.size()) + saved + 1;
  if (depth < 1 || depth > int(dc->Saved.size())) return 0;
  ReleaseState(dc->State);
  dc->State = dc->Saved[std::size_t(depth - 1)];  // takes over the selections that saved copy held
  // Starts one past the restored entry: its counts now belong to State, and releasing them here
  // would drop them twice.
  for (std::size_t i = std::size_t(depth); i < dc->Saved.size(); ++i) ReleaseState(dc->Saved[i]);
  dc->Saved.resize(std::size_t(depth - 1));
  if (dc->IsMemoryDC) {
    TBitmapObject* bitmap = AsBitmap(dc->State.Bitmap);
    if (bitmap) dc->Surface = &bitmap->Surface;
  }
  dc->InvalidateClipCache();
  return 1;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
  if (!dc || !obj) return nullptr;
  HGDIOBJ* slot = nullptr;
  switch (obj->Kind) {
    case OBJ_PEN: slot = &dc->State.Pen; break;
    case OBJ_BRUSH: slot = &dc->State.Brush; break;
    case OBJ_FONT: slot = &dc->State.Font; break;
    case OBJ_REGION:
      // For a region the return value is SelectClipRgn's integer result in pointer form, not an
      // object, so it must not be dereferenced.
      return reinterpret_cast<HGDIOBJ>(std::intptr_t(SelectClipRgn(dc, obj)));
    case OBJ_BITMAP: {
      auto* bitmap = static_cast<TBitmapObject*>(obj);
      if (!dc->IsMemoryDC) return nullptr;
      // A bitmap can be in one DC at a time, but selecting it again into the same DC is allowed.
      if (!bitmap->Stock && bitmap->SelectedInto && bitmap->SelectedInto != dc) return nullptr;
      slot = &dc->State.Bitmap;
      if (!bitmap->Stock) bitmap->SelectedInto = dc;
      dc->Surface = &bitmap->Surface;
      // The effective clip is bounded by the surface, which has just changed.
      dc->InvalidateClipCache();
      break;
    }
    default:
      return nullptr;
  }
  HGDIOBJ old = *slot;
  // Counting the new object before releasing the old one matters when they are the same: the count
  // goes 1, 2, 1 and does not touch zero in between.
  AddSelection(obj);
  *slot = obj;
  ReleaseSelection(old);
  return old;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind) {
  if (!dc) return nullptr;
  switch (kind) {
    case OBJ_PEN: return dc->State.Pen;
    case OBJ_BRUSH: return dc->State.Brush;
    case OBJ_FONT: return dc->State.Font;
    case OBJ_BITMAP: return dc->State.Bitmap;
    default: return nullptr;
  }
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, TPoint* old) {
  if (!dc) return 0;
  if (old) *old = dc->State.ViewportOrg;
  // The clip cache stays valid, because the application clip is held in device coordinates and
  // does not move with the viewport.
  dc->State.ViewportOrg = {x, y};
  return 1;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* old) {
  if (!dc) return 0;
  if (old) *old = dc->State.ViewportOrg;
  dc->State.ViewportOrg.X += dx;
  dc->State.ViewportOrg.Y += dy;
  return 1;
}

BOOL GetViewportOrgEx(HDC dc, TPoint* org) {
  if (!dc || !org) return 0;
  *org = dc->State.ViewportOrg;
  return 1;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  if (!dc) return CLR_INVALID;
  const COLORREF old = dc->State.TextColor;
  dc->State.TextColor = color;
  return old;
}

COLORREF GetTextColor(HDC dc) { return dc ? dc->State.TextColor : CLR_INVALID; }

COLORREF SetBkColor(HDC dc, COLORREF color) {
  if (!dc) return CLR_INVALID;
  const COLORREF old = dc->State.BkColor;
  dc->State.BkColor = color;
  return old;
}

COLORREF GetBkColor(HDC dc) { return dc ? dc->State.BkColor : CLR_INVALID; }

int SetBkMode(HDC dc, int mode) {
  // An unknown mode leaves the current one in place and returns 0, as a null DC does.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int old = dc->State.BkMode;
  dc->State.BkMode = mode;
  return old;
}

int GetBkMode(HDC dc) { return dc ? dc->State.BkMode : 0; }

int SetROP2(HDC dc, int mode) {
  if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
  const int old = dc->State.Rop2;
  dc->State.Rop2 = mode;
  return old;
}

int GetROP2(HDC dc) { return dc ? dc->State.Rop2 : 0; }

int SetStretchBltMode(HDC dc, int mode) {
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  const int old = dc->State.StretchMode;
  dc->State.StretchMode = mode;
  return old;
}

int GetStretchBltMode(HDC dc) { return dc ? dc->State.StretchMode : 0; }

}  // namespace vcl
