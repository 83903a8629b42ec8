/*
 * Holds the settings of a font and turns them into a GDI font handle on demand. Each setter
 * ignores a value that changes nothing. Settings that shape the glyphs end in Changed, which drops
 * the cached handle, while a new colour only ends in SettingChanged. The inherited ToolHandle
 * later calls CreateHandle, which builds the font from LogFont. The height is the stored measure,
 * and the point size is converted to and from it with the font's own resolution.
 */
#include "graphics/font.h"

#include <algorithm>
#include <cstring>

#include "base/muldiv.h"
#include "base/sysutils.h"
#include "classes/classbuilder.h"

namespace vcl {

namespace {

constexpr TIdentMapEntry kCharsets[] = {
    {0, "ANSI_CHARSET"},         {1, "DEFAULT_CHARSET"},    {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},         {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},      {134, "GB2312_CHARSET"},   {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},      {162, "TURKISH_CHARSET"},  {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},     {178, "ARABIC_CHARSET"},   {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"},    {222, "THAI_CHARSET"},     {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
};

// lfPitchAndFamily values of the pitches.
constexpr BYTE kDefaultPitch = 0, kFixedPitch = 1, kVariablePitch = 2;

constexpr const char* kFontPitchNames[] = {"fpDefault", "fpVariable", "fpFixed"};
constexpr const char* kFontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

}  // namespace

// A stored font writes every row but Pitch at its default; Size is derived from Height, which is stored instead.
VCL_CLASS_TABLE(TFont)
    .Int("Charset", &TFont::Charset, &TFont::SetCharset).Idents(kCharsets)
    .Color("Color", &TFont::Color, &TFont::SetColor)
    .Int("Height", &TFont::Height, &TFont::SetHeight)
    .Str("Name", &TFont::Name, &TFont::SetName).NoDefault()
    .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, kFontPitchNames).Default(fpDefault)
    .Int("Size", &TFont::Size, &TFont::SetSize).Stored(false)
    .Set("Style", &TFont::Style, &TFont::SetStyle, kFontStyleNames)
VCL_END_CLASS_TABLE

TIdentMap CharsetIdents() { return kCharsets; }

bool CharsetToIdent(int charset, std::string& ident) { return IntToIdent(charset, ident, kCharsets); }

// On an unknown name the caller's charset stays untouched, because the result goes through a local
// first.
bool IdentToCharset(const std::string& ident, int& charset) {
  std::int64_t value = 0;
  if (!IdentToInt(ident, value, kCharsets)) return false;
  charset = int(value);
  return true;
}

// The screen's resolution is the starting point for converting between Size and Height.
TFont::TFont() : FPixelsPerInch(GetScreenLogicalDpi()) {}

void TFont::Assign(TPersistent* source) {
  if (auto* font = dynamic_cast<TFont*>(source)) {
    if (font == this) return;
    // Differences must be worked out before the fields are overwritten, as they decide which
    // notification follows, if any.
    const bool faceDiffers = FName != font->FName || FHeight != font->FHeight || FCharset != font->FCharset ||
                             FStyle != font->FStyle || FPitch != font->FPitch;
    const bool differs = faceDiffers || FColor != font->FColor || FPixelsPerInch != font->FPixelsPerInch;
    FName = font->FName;
    FHeight = font->FHeight;
    FCharset = font->FCharset;
    FColor = font->FColor;
    FStyle = font->FStyle;
    FPitch = font->FPitch;
    // Height is copied as it is, not rescaled, so together with the resolution the copy reports
    // the same Size as its source.
    FPixelsPerInch = font->FPixelsPerInch;
    // Notifying once after all fields are copied keeps listeners from seeing a half-assigned font.
    if (faceDiffers)
      Changed();
    else if (differs)
      SettingChanged();  // the handle does not depend on the colour or the resolution
    return;
  }
  TGraphicsObject::Assign(source);
}

void TFont::SetName(const TFontName& value) {
  // An empty name is ignored, so the font keeps the face it had.
  if (value.empty() || value == FName) return;
  FName = value;
  Changed();
}

void TFont::SetHeight(int value) {
  if (value == FHeight) return;
  FHeight = value;
  Changed();
}

// Negated without overflow: a height of the whole int range gives a size at its end, not undefined behaviour.
int TFont::Size() const { return SubClamped(0, MulDiv(FHeight, 72, FPixelsPerInch)); }

// The sign is flipped because GDI reads a negative height as character height, without the
// internal leading. 12 points at 96 pixels per inch give MulDiv(12, 96, 72) = 16, so the height
// becomes -16.
void TFont::SetSize(int value) { SetHeight(SubClamped(0, MulDiv(value, FPixelsPerInch, 72))); }

void TFont::SetCharset(TFontCharset value) {
  if (value == FCharset) return;
  FCharset = value;
  Changed();
}

void TFont::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  SettingChanged();  // the handle does not depend on the colour
}

void TFont::SetStyle(TFontStyles value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

void TFont::SetPitch(TFontPitch value) {
  if (value == FPitch) return;
  FPitch = value;
  Changed();
}

LOGFONTA TFont::LogFont() const {
  LOGFONTA lf;
  lf.lfHeight = FHeight;
  lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = FStyle.Contains(fsItalic) ? 1 : 0;
  lf.lfUnderline = FStyle.Contains(fsUnderline) ? 1 : 0;
  lf.lfStrikeOut = FStyle.Contains(fsStrikeOut) ? 1 : 0;
  lf.lfCharSet = FCharset;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = FPitch == fpFixed ? kFixedPitch : FPitch == fpVariable ? kVariablePitch : kDefaultPitch;
  // One byte is kept for the terminator, so a longer face name is cut to fit: with the classic
  // 32-byte field, 31 characters remain.
  const std::size_t n = std::min(FName.size(), sizeof(lf.lfFaceName) - 1);
  std::memcpy(lf.lfFaceName, FName.data(), n);
  lf.lfFaceName[n] = '\0';
  return lf;
}

// A null result is passed on, and ToolHandle turns it into an exception.
HGDIOBJ TFont::CreateHandle() const {
  const LOGFONTA lf = LogFont();
  return CreateFontIndirectA(&lf);
}

}  // namespace vcl
