// TScrollBox: the bordered scrolling container and its published properties.
#include "controls/scroll_box.h"

#include "controls/published.h"

namespace vcl {

// Sets up a scrolling container whose border is a matter of window styles. BorderStyle and Ctl3D
// are turned into style bits in CreateParams, so a change to either has to reach the window
// itself: SetBorderStyle announces it with a message, and CMCtl3DChanged recreates the window. The
// scrolling is inherited. The names here are listed in the order of the enum values they stand
// for.
const char* const BorderStyleNames[2] = {"bsNone", "bsSingle"};

// The classic scroll box order; a derived place appends its own rows after these.
VCL_CLASS_TABLE(TScrollBox)
    .Object("HorzScrollBar", &TScrollBox::HorzScrollBar)
    .Object("VertScrollBar", &TScrollBox::VertScrollBar)
    VCL_ROW_ALIGN(TScrollBox)
    VCL_ROW_ANCHORS(TScrollBox)
    .Bool("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll).Default(true)
    VCL_ROW_AUTOSIZE(TScrollBox)
    VCL_ROW_BIDIMODE(TScrollBox)
    .Enum("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle, BorderStyleNames).Default(bsSingle)
    VCL_ROW_CONSTRAINTS(TScrollBox)
    VCL_ROW_DOCKSITE(TScrollBox)
    VCL_ROW_DRAGCURSOR(TScrollBox)
    VCL_ROW_DRAGKIND(TScrollBox)
    VCL_ROW_DRAGMODE(TScrollBox)
    VCL_ROW_ENABLED(TScrollBox)
    VCL_ROW_COLOR(TScrollBox)
    VCL_ROW_CTL3D(TScrollBox)
    VCL_ROW_FONT(TScrollBox)
    VCL_ROW_PARENTBIDIMODE(TScrollBox)
    VCL_ROW_PARENTCOLOR(TScrollBox)
    VCL_ROW_PARENTCTL3D(TScrollBox)
    VCL_ROW_PARENTFONT(TScrollBox)
    VCL_ROW_PARENTSHOWHINT(TScrollBox)
    VCL_ROW_POPUPMENU(TScrollBox)
    VCL_ROW_SHOWHINT(TScrollBox)
    VCL_ROW_TABORDER(TScrollBox)
    VCL_ROW_TABSTOP(TScrollBox)
    VCL_ROW_VISIBLE(TScrollBox)
    VCL_ROW_EVENT(TScrollBox, OnCanResize)
    VCL_ROW_EVENT(TScrollBox, OnClick)
    VCL_ROW_EVENT(TScrollBox, OnConstrainedResize)
    VCL_ROW_EVENT(TScrollBox, OnContextPopup)
    VCL_ROW_EVENT(TScrollBox, OnDblClick)
    VCL_ROW_EVENT(TScrollBox, OnDockDrop)
    VCL_ROW_EVENT(TScrollBox, OnDockOver)
    VCL_ROW_EVENT(TScrollBox, OnDragDrop)
    VCL_ROW_EVENT(TScrollBox, OnDragOver)
    VCL_ROW_EVENT(TScrollBox, OnEndDock)
    VCL_ROW_EVENT(TScrollBox, OnEndDrag)
    VCL_ROW_EVENT(TScrollBox, OnEnter)
    VCL_ROW_EVENT(TScrollBox, OnExit)
    VCL_ROW_EVENT(TScrollBox, OnGetSiteInfo)
    VCL_ROW_EVENT(TScrollBox, OnMouseDown)
    VCL_ROW_EVENT(TScrollBox, OnMouseMove)
    VCL_ROW_EVENT(TScrollBox, OnMouseUp)
    VCL_ROW_EVENT(TScrollBox, OnMouseWheel)
    VCL_ROW_EVENT(TScrollBox, OnMouseWheelDown)
    VCL_ROW_EVENT(TScrollBox, OnMouseWheelUp)
    VCL_ROW_EVENT(TScrollBox, OnResize)
    VCL_ROW_EVENT(TScrollBox, OnStartDock)
    VCL_ROW_EVENT(TScrollBox, OnStartDrag)
    VCL_ROW_EVENT(TScrollBox, OnUnDock)
VCL_END_CLASS_TABLE

VCL_BEGIN_MESSAGE_MAP(TScrollBox)
  VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged)
  VCL_MESSAGE(WM_NCHITTEST, WMNCHitTest)
VCL_END_MESSAGE_MAP

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  // Replaces the inherited set rather than adding to it. csOpaque is not in it, so Invalidate also
  // asks for the background to be erased.
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // Only the size is given; the position stays as the base constructor left it.
  SetBounds(FLeft, FTop, 185, 41);
}

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TScrollBox::CreateParams(TCreateParams& Params) {
  TScrollingWinControl::CreateParams(Params);
  // The base class fills Params first and the border bits are added to its result. A single border
  // is a sunken client edge with Ctl3D and a plain thin line without; bsNone adds neither.
  if (FBorderStyle == bsSingle) {
    if (FCtl3D) {
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    } else {
      Params.Style |= WS_BORDER;
    }
  }
}

void TScrollBox::CMCtl3DChanged(TMessage& Message) {
  // Without a border, Ctl3D makes no difference to the styles chosen in CreateParams, so the
  // window is kept. The message goes on to the base class either way.
  if (FBorderStyle == bsSingle) RecreateWnd();
  TScrollingWinControl::Dispatch(Message);
}

// Goes straight to the default handler, passing over any hit test handling in the base classes.
void TScrollBox::WMNCHitTest(TMessage& Message) { DefaultHandler(Message); }

}  // namespace vcl
