// Internal: the font object behind an HFONT, and what the raster part of the drawing service needs of the text
// part (stock fonts, GetObjectA for fonts, the font a DC draws with).
#pragma once

#include <memory>

#include "gdi_object.h"

namespace vcl {

class TFontFace;

struct TFontObject : TGdiObject {
  TFontObject(const LOGFONTA& log, std::shared_ptr<TFontFace> face);
  ~TFontObject() override;
  LOGFONTA Log;                      // as the caller gave it; GetObjectA hands it back
  std::shared_ptr<TFontFace> Face;   // shared by every font that resolved to the same face and size
};

// The stock fonts for GetStockObject: SYSTEM_FONT and DEFAULT_GUI_FONT; nullptr for any other index.
HFONT StockFont(int index);

// GetObjectA for an OBJ_FONT handle: copies up to `size` bytes of its LOGFONTA into `out` and gives the bytes
// copied; with `out` nullptr, gives sizeof(LOGFONTA). 0 when `font` is not a font.
int GetFontObject(HGDIOBJ font, int size, void* out);

// The font object a handle stands for, or nullptr when it is not a font.
TFontObject* AsFont(HGDIOBJ obj);

// The font `dc` draws with: the selected one, or the stock system font when none is selected.
TFontObject& DCFont(HDC dc);

}  // namespace vcl
