#include "graphics/brush.h"

#include "base/sysutils.h"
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

TBrush::~TBrush() {
  if (FHandle != nullptr) DeleteObject(FHandle);
}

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

HBRUSH TBrush::Handle() {
  if (FHandle == nullptr) {
    LOGBRUSH lb;
    lb.lbStyle = FStyle == bsClear ? BS_NULL : BS_SOLID;
    lb.lbColor = COLORREF(ColorToRGB(FColor));
    FHandle = CreateBrushIndirect(&lb);
    if (FHandle == nullptr) throw EOutOfResources(strings::SOutOfResources);
  }
  return FHandle;
}

void TBrush::Changed() {
  // The holder is told first, so a canvas takes the old handle out of its DC before it is deleted.
  HBRUSH old = FHandle;
  FHandle = nullptr;
  TGraphicsObject::Changed();
  if (old != nullptr) DeleteObject(old);
}

}  // namespace vcl
