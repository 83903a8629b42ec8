// Internal: the objects behind GDI handles. Every handle points at a TGdiObject of one kind.
#pragma once

#include <pixman.h>

#include <memory>
#include <vector>

#include "gdi/gdi.h"

namespace vcl {

struct TGdiObject {
  explicit TGdiObject(DWORD kind) : Kind(kind) {}
  virtual ~TGdiObject() = default;
  DWORD Kind;           // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION
  bool Stock = false;   // stock objects are never deleted
  int SelectCount = 0;  // how many DC states (current and saved) hold it; DeleteObject refuses while > 0
};

struct TPenObject : TGdiObject {
  TPenObject() : TGdiObject(OBJ_PEN) {}
  int Style = PS_SOLID;
  int Width = 1;
  COLORREF Color = 0;
};

struct TBrushObject : TGdiObject {
  TBrushObject() : TGdiObject(OBJ_BRUSH) {}
  UINT Style = BS_SOLID;
  COLORREF Color = 0;
  // BS_PATTERN: a copy of the bitmap's pixels, PatternWidth x PatternHeight, tiled from the device origin.
  std::vector<std::uint32_t> Pattern;
  int PatternWidth = 0, PatternHeight = 0;
  HBITMAP PatternSource = nullptr;  // the bitmap it was made from, for GetObjectA only (never dereferenced)
};

struct TRegionObject : TGdiObject {
  TRegionObject() : TGdiObject(OBJ_REGION) { pixman_region32_init(&Region); }
  ~TRegionObject() override { pixman_region32_fini(&Region); }
  pixman_region32_t Region;
};

struct TBitmapObject : TGdiObject {
  TBitmapObject(int width, int height) : TGdiObject(OBJ_BITMAP), Surface(width, height) {}
  TSurface Surface;
  TDeviceContext* SelectedInto = nullptr;  // a bitmap is selected into one memory DC at a time
};

// The font object lives with the text service (font.h): CreateFontIndirectA makes it, SelectObject stores it.
struct TFontObject;

// The object a handle stands for when it is of that kind, else nullptr.
TPenObject* AsPen(HGDIOBJ obj);
TBrushObject* AsBrush(HGDIOBJ obj);
TRegionObject* AsRegion(HGDIOBJ obj);
TBitmapObject* AsBitmap(HGDIOBJ obj);

// Keeping count of the DC states that hold an object; both accept nullptr.
void AddSelection(HGDIOBJ obj);
void ReleaseSelection(HGDIOBJ obj);

// The pixel value of a COLORREF (palette-index and palette-relative bits are ignored).
constexpr std::uint32_t ColorRefToPixel(COLORREF c) { return ColorToPixel(TColor(c & 0x00FFFFFF)); }

}  // namespace vcl
