// Internal: the state behind an HDC. Shared by the raster and text parts of the drawing service.
#pragma once

#include <pixman.h>

#include <climits>
#include <vector>

#include "clip_mask.h"
#include "devices/raster_device.h"
#include "gdi/recording.h"
#include "gdi_object.h"

namespace vcl {

// Everything SaveDC saves and RestoreDC restores. Copying a state copies its clip region.
struct TDCState {
  TDCState() { pixman_region32_init(&Clip); }
  TDCState(const TDCState& other);
  TDCState& operator=(const TDCState& other);
  ~TDCState() { pixman_region32_fini(&Clip); }

  TPoint ViewportOrg;           // logical + ViewportOrg = device
  bool HasClip = false;         // whether an application clip region is selected
  pixman_region32_t Clip;       // the application clip, device coordinates (valid when HasClip)
  HPEN Pen = nullptr;
  HBRUSH Brush = nullptr;
  HFONT Font = nullptr;
  HBITMAP Bitmap = nullptr;     // memory DCs only
  COLORREF TextColor = 0x000000;
  COLORREF BkColor = 0xFFFFFF;
  int BkMode = OPAQUE;
  int Rop2 = R2_COPYPEN;
  int StretchMode = BLACKONWHITE;
  TPoint Position;              // current position for LineTo, logical
};

struct TDeviceContext {
  TDeviceContext();
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;
  ~TDeviceContext();

  TSurface* Surface = nullptr;  // where drawing lands; for a memory DC, the selected bitmap's surface
  TPoint Origin;                // device (0, 0) on the surface
  bool HasVisible = false;      // false: the whole surface is visible
  pixman_region32_t Visible;    // surface coordinates
  bool IsMemoryDC = false;
  bool HasCaps = false;
  TDeviceCaps Caps;             // set for DCs that stand for another device (printer pages)
  TRasterDevice Raster{*this};      // draws on Surface
  TDrawingDevice* Device = &Raster;  // where drawing goes: the raster device, or the device the DC was made for
  TDCState State;
  std::vector<TDCState> Saved;

  // The region drawing is clipped to, in surface coordinates: visible ∩ clip (moved to the surface) ∩ surface.
  // Computed on demand and cached until the clip, the visible region, the origin or the surface changes.
  const pixman_region32_t* EffectiveClip();
  void InvalidateClipCache() { ClipCacheValid = false; }
  // Whether the DC was made for a device of its own (CreateRecordingDC) rather than for a surface.
  bool OwnDevice() const { return Device != &Raster; }
  // Whether the DC has anything to draw on: a surface, or a device of its own.
  bool Draws() const { return Surface || OwnDevice(); }
  // The size of what the DC draws on: its surface, or its own device's printable area.
  int AreaWidth() const { return Surface ? Surface->Width() : OwnDevice() ? Caps.HorzRes : 0; }
  int AreaHeight() const { return Surface ? Surface->Height() : OwnDevice() ? Caps.VertRes : 0; }

  // Logical point to surface point. Coordinates saturate at the int range instead of wrapping, so that a far-off
  // rectangle stays far off.
  TPoint ToSurface(TPoint logical) const {
    return {ClampToInt((long long)logical.X + State.ViewportOrg.X + Origin.X),
            ClampToInt((long long)logical.Y + State.ViewportOrg.Y + Origin.Y)};
  }
  // Logical rectangle to surface rectangle.
  TRect ToSurface(const TRect& logical) const {
    const TPoint a = ToSurface(logical.TopLeft()), b = ToSurface(logical.BottomRight());
    return {a.X, a.Y, b.X, b.Y};
  }

  // The effective clip as a bit mask for lines, or nullptr when the clip has too few rectangles to need one.
  // Built on first use and kept until the effective clip is computed again.
  const TClipMask* LineMask();

  bool ClipCacheValid = false;
  pixman_region32_t ClipCache;
  unsigned ClipGeneration = 0;  // counts the computations of ClipCache
  TClipMask ClipMask;
  const TSurface* CacheSurface = nullptr;  // what the cache was computed for
  int CacheWidth = 0;
  int CacheHeight = 0;
};

}  // namespace vcl
