// TScrollBox: a scrolling container with a border: bsSingle gives a sunken 3D frame (WS_EX_CLIENTEDGE) with Ctl3D,
// a flat one (WS_BORDER) without; AutoScroll on, child controls accepted.
#pragma once

#include "controls/scrolling.h"

namespace vcl {

class TScrollBox : public TScrollingWinControl {
  VCL_CLASS(TScrollBox, TScrollingWinControl)
 public:
  explicit TScrollBox(TComponent* AOwner);

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  // Sends CM_BORDERCHANGED on a change; its default handling gives the window the new frame.
  void SetBorderStyle(TBorderStyle Value);

  VCL_DECLARE_MESSAGE_MAP

 protected:
  void CreateParams(TCreateParams& Params) override;
  // A new look of the single border needs the window made anew.
  void CMCtl3DChanged(TMessage& Message);
  // The system's own hit test, at design time too (the scroll bars stay usable).
  void WMNCHitTest(TMessage& Message);

 private:
  TBorderStyle FBorderStyle = bsSingle;
};

}  // namespace vcl
