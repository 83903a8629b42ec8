/*
 * Holds a pen's colour, width, style and mode and builds the matching GDI pen on demand. Setters
 * and Assign call Changed only when something differs, which drops the cached handle, and the
 * inherited ToolHandle then calls CreateHandle again. The mode is translated separately, by
 * PenModeToROP2.
 */
#include "graphics/pen.h"

#include "classes/classbuilder.h"
#include "graphics/colors.h"

namespace vcl {

namespace {
constexpr const char* kPenStyleNames[] = {"psSolid", "psDash",  "psDot",        "psDashDot",
                                          "psDashDotDot", "psClear", "psInsideFrame"};
constexpr const char* kPenModeNames[] = {
    "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
    "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"};
}  // namespace

VCL_CLASS_TABLE(TPen)
    .Color("Color", &TPen::Color, &TPen::SetColor).Default(clBlack)
    .Enum("Mode", &TPen::Mode, &TPen::SetMode, kPenModeNames).Default(pmCopy)
    .Enum("Style", &TPen::Style, &TPen::SetStyle, kPenStyleNames).Default(psSolid)
    .Int("Width", &TPen::Width, &TPen::SetWidth).Default(1)
VCL_END_CLASS_TABLE

namespace {
// R2_xxx by pen mode; the drawing service names only some of them, the values are the classic ones.
constexpr int kPenModes[] = {
    1 /*R2_BLACK*/,      16 /*R2_WHITE*/,       11 /*R2_NOP*/,      6 /*R2_NOT*/,
    13 /*R2_COPYPEN*/,   4 /*R2_NOTCOPYPEN*/,   14 /*R2_MERGEPENNOT*/, 5 /*R2_MASKPENNOT*/,
    12 /*R2_MERGENOTPEN*/, 3 /*R2_MASKNOTPEN*/, 15 /*R2_MERGEPEN*/,  2 /*R2_NOTMERGEPEN*/,
    9 /*R2_MASKPEN*/,    8 /*R2_NOTMASKPEN*/,   7 /*R2_XORPEN*/,    10 /*R2_NOTXORPEN*/};
// PenModeToROP2 indexes the table by mode value, so its length must reach exactly to the last
// mode.
static_assert(sizeof(kPenModes) / sizeof(kPenModes[0]) == pmNotXor + 1);
}  // namespace

int PenModeToROP2(TPenMode mode) {
  // Values outside the range fall back to plain copying; pmNotXor, being 15, picks the last entry,
  // 10.
  return mode >= pmBlack && mode <= pmNotXor ? kPenModes[mode] : R2_COPYPEN;
}

TPen::TPen() = default;

void TPen::Assign(TPersistent* source) {
  if (auto* pen = dynamic_cast<TPen*>(source)) {
    if (pen == this) return;
    // Compared before copying, so that an assignment of equal settings keeps the handle and
    // notifies nobody.
    const bool differs =
        FColor != pen->FColor || FWidth != pen->FWidth || FStyle != pen->FStyle || FMode != pen->FMode;
    FColor = pen->FColor;
    FWidth = pen->FWidth;
    FStyle = pen->FStyle;
    FMode = pen->FMode;
    if (differs) Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

void TPen::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Changed();
}

void TPen::SetWidth(int value) {
  // Negative widths are ignored, but zero is accepted: GDI draws such a pen one pixel wide.
  if (value < 0 || value == FWidth) return;
  FWidth = value;
  Changed();
}

void TPen::SetStyle(TPenStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

void TPen::SetMode(TPenMode value) {
  if (value == FMode) return;
  FMode = value;
  Changed();
}

// A system colour is resolved when the pen is made, so the cached handle keeps that RGB value
// until Changed drops it.
HGDIOBJ TPen::CreateHandle() const {
  // The pen styles are numbered like PS_xxx.
  return CreatePen(int(FStyle), FWidth, COLORREF(ColorToRGB(FColor)));
}

}  // namespace vcl
