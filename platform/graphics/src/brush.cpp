/*
 * Holds a colour and a style and makes a gdi brush from them on request. A setter given a value
 * that changes nothing returns early; otherwise it calls Changed, so that the holder is told and
 * the handle is made anew.
 */
#include "graphics/brush.h"

#include "classes/classbuilder.h"
#include "graphics/colors.h"

namespace vcl {

namespace {
constexpr const char* kBrushStyleNames[] = {"bsSolid", "bsClear"};
}  // namespace

VCL_CLASS_TABLE(TBrush)
    .Color("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite)
    .Enum("Style", &TBrush::Style, &TBrush::SetStyle, kBrushStyleNames).Default(bsSolid)
VCL_END_CLASS_TABLE

TBrush::TBrush() = default;

void TBrush::Assign(TPersistent* source) {
  if (auto* brush = dynamic_cast<TBrush*>(source)) {
    if (brush == this) return;
    const bool differs = FColor != brush->FColor || FStyle != brush->FStyle;
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    if (differs) Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

void TBrush::SetColor(TColor value) {
  // Setting a colour also makes the brush solid, so a clear brush given its present colour again
  // still changes.
  if (value == FColor && FStyle == bsSolid) return;
  FColor = value;
  FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

HGDIOBJ TBrush::CreateHandle() const {
  LOGBRUSH lb;
  lb.lbStyle = FStyle == bsClear ? BS_NULL : BS_SOLID;
  lb.lbColor = COLORREF(ColorToRGB(FColor));
  return CreateBrushIndirect(&lb);
}

}  // namespace vcl
