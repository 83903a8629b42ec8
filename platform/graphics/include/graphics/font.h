// TFont: the text tool of canvases and controls (face name, height, character set, colour, style, pitch), with a
// font handle made from it when first needed and made anew after a change.
#pragma once

#include <string>

#include "base/types.h"
#include "classes/set.h"
#include "classes/typinfo.h"
#include "gdi/gdi.h"
#include "graphics/graphics_object.h"

namespace vcl {

enum TFontStyle : int { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch : int { fpDefault, fpVariable, fpFixed };
using TFontCharset = BYTE;
using TFontName = std::string;

// Character set identifiers of form descriptions ("ANSI_CHARSET", "DEFAULT_CHARSET", ...).
TIdentMap CharsetIdents();
bool CharsetToIdent(int charset, std::string& ident);
bool IdentToCharset(const std::string& ident, int& charset);

class TFont : public TGraphicsObject {
  VCL_CLASS(TFont, TGraphicsObject)
 public:
  // The classic default font: "MS Sans Serif", 11 pixels high, default character set, clWindowText, no style.
  TFont();

  // Copies every setting of another TFont (PixelsPerInch included); fires OnChange once when anything differed.
  void Assign(TPersistent* source) override;

  const TFontName& Name() const { return FName; }
  void SetName(const TFontName& value);
  // Negative: the character height in pixels (the classic default); positive: the cell height.
  int Height() const { return FHeight; }
  void SetHeight(int value);
  // The height in points at PixelsPerInch: Size = -MulDiv(Height, 72, PixelsPerInch).
  int Size() const;
  void SetSize(int value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch value);
  // The resolution that converts Size to Height; the screen's logical resolution when the font is made.
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int value) { FPixelsPerInch = value; }

  // The font handle for these settings (the colour is not part of it); made on first use and again after a
  // change. Owned by the font.
  HFONT Handle() { return ToolHandle(); }
  // The LOGFONTA the handle is made from.
  LOGFONTA LogFont() const;

 protected:
  HGDIOBJ CreateHandle() const override;

 private:
  TFontName FName = "MS Sans Serif";
  int FHeight = -11;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontPitch FPitch = fpDefault;
  int FPixelsPerInch = 96;
};

}  // namespace vcl
