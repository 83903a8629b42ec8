// TGraphicControl: a windowless control with its own canvas, painted by its parent's paint cycle.
#include "controls/graphic_control.h"

#include "classes/classbuilder.h"
#include "graphics/canvas_scope.h"

namespace vcl {

VCL_CLASS_TABLE(TGraphicControl)
VCL_END_CLASS_TABLE

VCL_BEGIN_MESSAGE_MAP(TGraphicControl)
  VCL_MESSAGE(WM_PAINT, WMPaint)
VCL_END_MESSAGE_MAP

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;

TControlCanvas* TGraphicControl::Canvas() const {
  if (!FCanvas) {
    FCanvas = std::make_unique<TControlCanvas>();
    // The canvas asks this control for device contexts; asking for the canvas changes nothing else.
    FCanvas->SetControl(const_cast<TGraphicControl*>(this));
  }
  return FCanvas.get();
}

void TGraphicControl::WMPaint(TMessage& Message) {
  const HDC dc = HDC(Message.WParam);
  if (!dc) return;
  TCanvasBinding binding(*Canvas(), dc);
  Paint();
}

}  // namespace vcl
