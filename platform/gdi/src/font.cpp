// Font objects: CreateFontIndirectA, the stock fonts, GetObjectA for fonts and FontFilePath.
#include "font.h"
#include "gdi/gdi_internal.h"

#include <cstring>

#include "device_context.h"
#include "text/font_face.h"

namespace vcl {

TFontObject::TFontObject(const LOGFONTA& log, std::shared_ptr<TFontFace> face)
    : TGdiObject(OBJ_FONT), Log(log), Face(std::move(face)) {}

TFontObject::~TFontObject() = default;

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) return nullptr;
  return new TFontObject(*lf, AcquireFace(*lf));
}

namespace {

LOGFONTA StockLogFont(const char* face, LONG height, LONG weight) {
  LOGFONTA lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = ANSI_CHARSET;
  std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
  return lf;
}

TFontObject* MakeStock(const LOGFONTA& lf) {
  auto* font = new TFontObject(lf, AcquireFace(lf));
  font->Stock = true;
  return font;
}

}  // namespace

HFONT StockFont(int index) {
  // Stock objects live as long as the program; they are made at first use and never deleted.
  switch (index) {
    case SYSTEM_FONT: {
      // The classic system font: a bold face in a 16-pixel cell.
      static TFontObject* const font = MakeStock(StockLogFont("Tahoma", 16, FW_BOLD));
      return font;
    }
    case DEFAULT_GUI_FONT: {
      // The dialog font: 8 points at 96 pixels per inch, the size of the platform's forms.
      static TFontObject* const font = MakeStock(StockLogFont("Tahoma", -11, FW_NORMAL));
      return font;
    }
    default:
      return nullptr;
  }
}

TFontObject* AsFont(HGDIOBJ obj) {
  if (!obj || obj->Kind != OBJ_FONT) return nullptr;
  return static_cast<TFontObject*>(obj);
}

TFontObject& DCFont(HDC dc) {
  if (TFontObject* font = AsFont(dc->State.Font)) return *font;
  return *AsFont(StockFont(SYSTEM_FONT));
}

int GetFontObject(HGDIOBJ obj, int size, void* out) {
  const TFontObject* font = AsFont(obj);
  if (!font) return 0;
  if (!out) return int(sizeof(LOGFONTA));
  if (size <= 0) return 0;
  const int n = size < int(sizeof(LOGFONTA)) ? size : int(sizeof(LOGFONTA));
  std::memcpy(out, &font->Log, std::size_t(n));
  return n;
}

std::string FontFilePath(HFONT font) {
  const TFontObject* f = AsFont(font);
  return f ? f->Face->File() : std::string();
}

}  // namespace vcl
