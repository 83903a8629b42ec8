// Internal: the objects behind GDI handles. Every handle points at a TGdiObject of one kind.
#pragma once

#include <pixman.h>

#include <memory>

#include "gdi/gdi.h"

namespace vcl {

struct TGdiObject {
  explicit TGdiObject(DWORD kind) : Kind(kind) {}
  virtual ~TGdiObject() = default;
  DWORD Kind;           // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION
  bool Stock = false;   // stock objects are never deleted
  int SelectCount = 0;  // how many DCs have it selected; DeleteObject refuses while > 0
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
};

struct TRegionObject : TGdiObject {
  TRegionObject() : TGdiObject(OBJ_REGION) { pixman_region32_init(&Region); }
  ~TRegionObject() override { pixman_region32_fini(&Region); }
  pixman_region32_t Region;
};

struct TBitmapObject : TGdiObject {
  TBitmapObject(int width, int height) : TGdiObject(OBJ_BITMAP), Surface(width, height) {}
  TSurface Surface;
};

// The font object lives with the text service (font.h): CreateFontIndirectA makes it, SelectObject stores it.
struct TFontObject;

}  // namespace vcl
