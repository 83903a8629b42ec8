// TGraphicControl: a control without a window, painted by its parent's paint cycle onto the parent's window
// through its own Canvas (a control canvas whose Control is this control) and its virtual Paint.
#pragma once

#include <memory>

#include "controls/control.h"
#include "graphics/control_canvas.h"

namespace vcl {

class TGraphicControl : public TControl {
  VCL_CLASS(TGraphicControl, TControl)
 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;

  // Bound to the paint DC and locked while Paint runs; outside painting it draws on the parent's window with
  // the origin at the control's top-left and clipped to its bounds. Made on first use: most controls of a large
  // container are never painted, and a canvas holds a font, a pen and a brush of its own.
  TControlCanvas* Canvas() const;

  VCL_DECLARE_MESSAGE_MAP

 protected:
  // Draws the control on Canvas: origin at its top-left, clipped to (0, 0, Width, Height).
  virtual void Paint() {}
  // WM_PAINT with a DC in WParam: Canvas locked, bound to the DC, Paint, then unbound and unlocked.
  void WMPaint(TMessage& Message);

 private:
  mutable std::unique_ptr<TControlCanvas> FCanvas;
};

}  // namespace vcl
