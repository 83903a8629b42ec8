// TCustomForm and TForm: the top-level window, its frame and client size, showing, closing, modality, the
// active control and the dialog keys, and reading the form's built-in description.
#include "controls/forms.h"

#include <algorithm>
#include <cctype>

#include "base/scope.h"
#include "base/sysutils.h"
#include "classes/component_link.h"
#include "classes/component_watch.h"
#include "classes/reader.h"
#include "controls/application.h"
#include "controls/published.h"
#include "controls/screen_mouse.h"
#include "window/window_scope.h"

namespace vcl {

// Runs a top-level window: its border and frame sizes, showing and closing, the modal run, and the
// record of which control has the focus. FrameStyles turns the border settings into window styles,
// both for creating the window and for working out sizes while there is none. UpdateShowing brings
// the window in line with FVisible, and Close asks the events before it hides, minimizes or
// releases the form. FActiveControl is set by code that chooses a control and by controls
// reporting that they got the focus. Event handlers may free the form, so a link or watch is
// tested between such steps.
TCustomForm* GetParentForm(TControl* Control) { return dynamic_cast<TCustomForm*>(FocusOwnerOf(Control)); }

namespace {
const char* const BorderIconNames[4] = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};
const char* const PositionNames[8] = {"poDesigned",     "poDefault",       "poDefaultPosOnly", "poDefaultSizeOnly",
                                      "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"};
const char* const WindowStateNames[3] = {"wsNormal", "wsMinimized", "wsMaximized"};
const char* const FormStyleNames[4] = {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};

// The window styles of a form's border.
void FrameStyles(TFormBorderStyle border, TBorderIcons icons, DWORD& style, DWORD& exStyle) {
  // Callers pass uninitialized variables, so both outputs are set before the switch.
  style = 0;
  exStyle = 0;
  switch (border) {
    case bsNone:
      style = WS_POPUP;
      break;
    case bsSingle:
    case bsToolWindow:
      style = WS_CAPTION;
      break;
    case bsSizeable:
    case bsSizeToolWin:
      style = WS_CAPTION | WS_THICKFRAME;
      break;
    case bsDialog:
      style = WS_CAPTION;
      exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
  }
  if (border == bsToolWindow || border == bsSizeToolWin) exStyle |= WS_EX_TOOLWINDOW;
  // The minimize and maximize boxes depend on the system menu: without biSystemMenu neither
  // appears, whatever else the set holds. Dialog and tool window borders get the menu but not the
  // boxes.
  if (border != bsNone && icons.Contains(biSystemMenu)) {
    style |= WS_SYSMENU;
    if (border == bsSingle || border == bsSizeable) {
      if (icons.Contains(biMinimize)) style |= WS_MINIMIZEBOX;
      if (icons.Contains(biMaximize)) style |= WS_MAXIMIZEBOX;
    }
  }
}
}  // namespace

VCL_CLASS_TABLE(TCustomForm)
    .Factory(nullptr)
VCL_END_CLASS_TABLE

VCL_CLASS_TABLE(TForm)
    .Component("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl)
    VCL_ROW_ALIGN(TForm)
    VCL_ROW_ANCHORS(TForm)
    .Bool("AutoScroll", &TForm::AutoScroll, &TForm::SetAutoScroll).Default(true)
    VCL_ROW_AUTOSIZE(TForm)
    VCL_ROW_BIDIMODE(TForm)
    .Set("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons, BorderIconNames)
        .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize})
    .Enum("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle, FormBorderStyleNames).Default(bsSizeable)
    VCL_ROW_CAPTION(TForm)
    .Int("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight).Stored(false)
    .Int("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth).Stored(false)
    .Color("Color", &TForm::Color, &TForm::SetColor).NoDefault().Stored(&TControl::IsColorStored)
    VCL_ROW_CONSTRAINTS(TForm)
    .Bool("Ctl3D", &TForm::Ctl3D, &TForm::SetCtl3D).Default(true)
    VCL_ROW_DOCKSITE(TForm)
    VCL_ROW_DRAGKIND(TForm)
    VCL_ROW_DRAGMODE(TForm)
    VCL_ROW_ENABLED(TForm)
    .Bool("ParentFont", &TForm::ParentFont, &TForm::SetParentFont).Default(false)
    .Object("Font", &TForm::Font)
    .Enum("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle, FormStyleNames).Default(fsNormal)
    .Object("HorzScrollBar", &TForm::HorzScrollBar)
    .Bool("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).Default(false)
    .Bool("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder).NoDefault()
    VCL_ROW_PARENTBIDIMODE(TForm)
    VCL_ROW_POPUPMENU(TForm)
    .Enum("Position", &TForm::Position, &TForm::SetPosition, PositionNames).Default(poDesigned)
    .Bool("Scaled", &TForm::Scaled, &TForm::SetScaled).Default(true)
    .Bool("ShowHint", &TForm::ShowHint, &TForm::SetShowHint).Default(false)
    .Object("VertScrollBar", &TForm::VertScrollBar)
    .Bool("Visible", &TForm::Visible, &TForm::SetVisible).Default(false)
    .Enum("WindowState", &TForm::WindowState, &TForm::SetWindowState, WindowStateNames).Default(wsNormal)
    VCL_ROW_EVENT(TForm, OnActivate)
    VCL_ROW_EVENT(TForm, OnCanResize)
    VCL_ROW_EVENT(TForm, OnClick)
    VCL_ROW_EVENT(TForm, OnClose)
    VCL_ROW_EVENT(TForm, OnCloseQuery)
    VCL_ROW_EVENT(TForm, OnConstrainedResize)
    VCL_ROW_EVENT(TForm, OnContextPopup)
    VCL_ROW_EVENT(TForm, OnCreate)
    VCL_ROW_EVENT(TForm, OnDblClick)
    VCL_ROW_EVENT(TForm, OnDestroy)
    VCL_ROW_EVENT(TForm, OnDeactivate)
    VCL_ROW_EVENT(TForm, OnDockDrop)
    VCL_ROW_EVENT(TForm, OnDockOver)
    VCL_ROW_EVENT(TForm, OnDragDrop)
    VCL_ROW_EVENT(TForm, OnDragOver)
    VCL_ROW_EVENT(TForm, OnEndDock)
    VCL_ROW_EVENT(TForm, OnGetSiteInfo)
    VCL_ROW_EVENT(TForm, OnHide)
    VCL_ROW_EVENT(TForm, OnKeyDown)
    VCL_ROW_EVENT(TForm, OnKeyPress)
    VCL_ROW_EVENT(TForm, OnKeyUp)
    VCL_ROW_EVENT(TForm, OnMouseDown)
    VCL_ROW_EVENT(TForm, OnMouseMove)
    VCL_ROW_EVENT(TForm, OnMouseUp)
    VCL_ROW_EVENT(TForm, OnMouseWheel)
    VCL_ROW_EVENT(TForm, OnMouseWheelDown)
    VCL_ROW_EVENT(TForm, OnMouseWheelUp)
    VCL_ROW_EVENT(TForm, OnPaint)
    VCL_ROW_EVENT(TForm, OnResize)
    VCL_ROW_EVENT(TForm, OnShow)
    VCL_ROW_EVENT(TForm, OnStartDock)
    VCL_ROW_EVENT(TForm, OnUnDock)
    .Int("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch).NoDefault()
    .Int("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight).NoDefault()
VCL_END_CLASS_TABLE

VCL_BEGIN_MESSAGE_MAP(TCustomForm)
  VCL_MESSAGE(WM_CLOSE, WMClose)
  VCL_MESSAGE(WM_SIZE, WMSize)
  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus)
  VCL_MESSAGE(WM_ACTIVATE, WMActivate)
  VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey)
  VCL_MESSAGE(CM_RELEASE, CMRelease)
VCL_END_MESSAGE_MAP

TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FLeft = 0;
  FTop = 0;
  FWidth = 320;
  FHeight = 240;
  // A form starts hidden, which ShowModal also requires of a form it is to run.
  FVisible = false;
  FColor = clBtnFace;
  FBrush->SetColor(clBtnFace);
  FParentColor = false;
  FParentFont = false;
  FParentCtl3D = false;
  // Until a description brings its own value, this equals the screen's resolution, and ReadState
  // finds nothing to scale.
  FPixelsPerInch = Screen->PixelsPerInch();
}

TCustomForm::~TCustomForm() = default;

void TCustomForm::BeforeDestruction() {
  // Raised before anything is taken down, so the handler still finds the form whole.
  OnDestroy(this);
  // When Application is not the owner, it is told of the removal directly.
  if (Application && Application != Owner()) Application->Notification(this, opRemove);
  TScrollingWinControl::BeforeDestruction();
}

void TCustomForm::InitInheritedComponent() {
  // The description is looked up under the class name in capitals: a class TMainForm reads
  // TMAINFORM.
  std::string name = ClassName();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  ReadComponentRes(name, this);
  // OnCreate comes after the description is read, so its handler is connected and the components
  // exist. The flag must be tested here, not earlier, because the description may set it.
  if (!FOldCreateOrder) DoCreate();
}

void TCustomForm::DoCreate() { OnCreate(this); }
void TCustomForm::DoShow() { OnShow(this); }
void TCustomForm::DoHide() { OnHide(this); }
void TCustomForm::DoClose(TCloseAction& Action) { OnClose(this, Action); }

// ---- The window ------------------------------------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& Params) {
  TScrollingWinControl::CreateParams(Params);
  DWORD style, exStyle;
  FrameStyles(FBorderStyle, FBorderIcons, style, exStyle);
  // The bits of a child control are taken out before the border's are added. Without WS_VISIBLE
  // the window is created hidden, and UpdateShowing can raise OnShow before it appears.
  Params.Style = (Params.Style & ~DWORD(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP)) | style;
  Params.ExStyle |= exStyle;
  // A secondary form is owned by the main form's window.
  Params.WndParent = nullptr;
  if (Application && Application->MainForm() && Application->MainForm() != this &&
      Application->MainForm()->HandleAllocated())
    Params.WndParent = Application->MainForm()->Handle();
  if (FPosition == poScreenCenter || FPosition == poDesktopCenter) {
    // The subtraction is done in long long and clamped afterwards. On a screen 1920 wide, a form
    // of 320 starts at 800, and one of 2000 at -40, so it overhangs both sides equally.
    Params.X = ClampToInt(((long long)Screen->Width() - FWidth) / 2);
    Params.Y = ClampToInt(((long long)Screen->Height() - FHeight) / 2);
  }
}

void TCustomForm::CreateWnd() {
  TScrollingWinControl::CreateWnd();
  // The icon belongs to the window, so it has to be set again each time a window is created, also
  // after RecreateWnd.
  ApplyIcon();
}

TRect TCustomForm::FrameWidths() const { return FrameWidthsForDpi(GetLogicalDpi()); }

TRect TCustomForm::FrameWidthsForDpi(int Dpi) const {
  DWORD style, exStyle;
  FrameStyles(FBorderStyle, FBorderIcons, style, exStyle);
  TRect frame;
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole mask keeps
  // a style with just one of them from counting as a caption.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    const int side = GetSystemMetricsForDpi((style & WS_THICKFRAME) ? SM_CXFRAME : SM_CXDLGFRAME, Dpi);
    // The caption's height is added to the top edge alone: with a side of 4 and a caption of 23,
    // the frame is 4, 27, 4, 4.
    frame = {side, side + GetSystemMetricsForDpi(SM_CYCAPTION, Dpi), side, side};
  }
  return frame;
}

TRect TCustomForm::GetClientRect() const {
  if (HandleAllocated()) return TScrollingWinControl::GetClientRect();
  const TRect f = FrameWidths();
  // Without a window, the client size is the outer size less the frame: 320 by 240 with the frame
  // 4, 27, 4, 4 gives 312 by 209. A form smaller than its frame gets 0, not a negative size.
  return Rect(0, 0, ClampToInt(std::max(0LL, (long long)FWidth - f.Left - f.Right)),
              ClampToInt(std::max(0LL, (long long)FHeight - f.Top - f.Bottom)));
}

void TCustomForm::SetClientSize(int AWidth, int AHeight) {
  if (HandleAllocated()) {
    TScrollingWinControl::SetClientSize(AWidth, AHeight);
    return;
  }
  const TRect f = FrameWidths();
  // The reverse of GetClientRect: the frame is added back, so a client size of 312 by 209 under
  // the same frame sets the outer size to 320 by 240.
  SetBounds(FLeft, FTop, ClampToInt((long long)AWidth + f.Left + f.Right),
            ClampToInt((long long)AHeight + f.Top + f.Bottom));
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // CreateParams reads the border only when a window is created, so an existing window has to be
  // made anew. Without one, the stored value waits for the creation.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (FBorderIcons == Value) return;
  FBorderIcons = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomForm::SetIcon(int Width, int Height, std::vector<std::uint32_t> Pixels) {
  FIconWidth = Width;
  FIconHeight = Height;
  // The pixels are kept because every later window needs them again.
  FIconPixels = std::move(Pixels);
  ApplyIcon();
}

void TCustomForm::ApplyIcon() {
  if (!HandleAllocated()) return;
  // The form's own icon goes before the application's. When both are empty, the window's icon is
  // left as it is.
  if (!FIconPixels.empty()) {
    SetWindowIcon(FHandle, FIconWidth, FIconHeight, FIconPixels.data(), true);
    return;
  }
  if (!Application) return;
  const TApplication::TIconImage& icon = Application->Icon();
  if (!icon.Pixels.empty()) SetWindowIcon(FHandle, icon.Width, icon.Height, icon.Pixels.data(), true);
}

// ---- Window state ----------------------------------------------------------------------------------------------

namespace {
int ShowCommand(TWindowState state) {
  switch (state) {
    case wsMinimized: return SW_SHOWMINIMIZED;
    case wsMaximized: return SW_SHOWMAXIMIZED;
    default: return SW_SHOWNORMAL;
  }
}
}  // namespace

void TCustomForm::SetWindowState(TWindowState Value) {
  if (FWindowState == Value) return;
  FWindowState = Value;
  // A hidden form takes the state when it is shown; WM_SIZE confirms it once the window has it.
  if (HandleAllocated() && Showing()) ShowWindow(FHandle, ShowCommand(Value));
}

void TCustomForm::WMSize(TMessage& Message) {
  // The sizes a hidden window gets (at its creation, say) say nothing about the state it is to be shown in.
  if (!ComponentState().Contains(csLoading) && HandleAllocated() && IsWindowVisible(FHandle)) {
    // Records a change that did not come through SetWindowState, such as a click on the maximize
    // box. Only the field is set: calling ShowWindow from here would send another size message.
    switch (Message.WParam) {
      case SIZE_MINIMIZED: FWindowState = wsMinimized; break;
      case SIZE_MAXIMIZED: FWindowState = wsMaximized; break;
      case SIZE_RESTORED: FWindowState = wsNormal; break;
      default: break;
    }
  }
  TScrollingWinControl::Dispatch(Message);
}

// ---- Showing and focus -----------------------------------------------------------------------------------------

void TCustomForm::Show() {
  SetVisible(true);
  if (HandleAllocated()) BringWindowToTop(FHandle);
}

void TCustomForm::UpdateShowing() {
  // A form that has no window and is not visible has nothing to hide, so OnHide is not raised. For
  // showing, the window is created first, so that OnShow finds a handle.
  if (!HandleAllocated()) {
    if (!FVisible) return;
    HandleNeeded();
  }
  // OnShow, OnHide and the handlers of what showing sends (sizes, activation) may free the form.
  const TComponentLink self(this);
  if (FVisible) {
    // OnShow runs before the window appears, so its changes are in place when the form is first
    // seen.
    DoShow();
    if (!self.Get()) return;
    ShowWindow(FHandle, SW_SHOW);
    if (!self.Get()) return;
    if (FWindowState != wsNormal) ShowWindow(FHandle, ShowCommand(FWindowState));
    if (!self.Get()) return;
    SetActiveWindow(FHandle);
    if (!self.Get()) return;
    TWinControl* focus = FActiveControl;
    // If the remembered control is missing or can no longer take the focus, the first tab stop in
    // the nested order takes over. If there is none, the form's own window gets the focus.
    if (!focus || !focus->CanFocus()) focus = FindNextControl(nullptr, true, true, false);
    if (focus) {
      FActiveControl = focus;
      ::vcl::SetFocus(focus->Handle());
    } else {
      ::vcl::SetFocus(FHandle);
    }
  } else {
    // OnHide runs while the window is still on the screen.
    DoHide();
    if (self.Get()) ShowWindow(FHandle, SW_HIDE);
  }
}

bool TCustomForm::Active() const { return HandleAllocated() && GetActiveWindow() == FHandle; }

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) return;
  // The control must lie on this form; null is allowed and clears the choice.
  if (Control && (Control == this || GetParentForm(Control) != this)) throw EInvalidOperation(strings::SCannotFocus);
  // Stored even if the focus cannot move yet: a form that is loading or hidden uses it in
  // UpdateShowing.
  FActiveControl = Control;
  if (Control && !ComponentState().Contains(csLoading) && Showing() && Control->CanFocus())
    ::vcl::SetFocus(Control->Handle());
}

void TCustomForm::FocusControl(TWinControl* Control) {
  // Tested before the field changes, so a refusal leaves the old active control in place. Unlike
  // SetActiveControl, there is no early return for the same control, so the focus can be brought
  // back to it.
  if (!Control->CanFocus()) throw EInvalidOperation(strings::SCannotFocus);
  FActiveControl = Control;
  ::vcl::SetFocus(Control->Handle());
}

void TCustomForm::SetFocusedControl(TWinControl* Control) {
  // When the form's own window gets the focus, the last active control is kept, so that the focus
  // can be passed back to it.
  if (Control != this) FActiveControl = Control;
}

void TCustomForm::DefocusControl(TWinControl* Control) {
  // The active control may lie deep inside Control; the form must not keep a pointer into that
  // branch.
  if (Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
}

void TCustomForm::WMSetFocus(TMessage& Message) {
  // The form's own window passes the focus on to its active control.
  if (FActiveControl && FActiveControl != this && FActiveControl->CanFocus()) {
    ::vcl::SetFocus(FActiveControl->Handle());
    return;
  }
  // Reached only when there is no active control that can take the focus; the form then keeps it.
  TScrollingWinControl::Dispatch(Message);
}

void TCustomForm::WMActivate(TMessage& Message) {
  // The default handling may move the focus into the form, whose OnEnter and OnExit may free it.
  const TComponentLink self(this);
  TScrollingWinControl::Dispatch(Message);
  if (!self.Get()) return;
  // Only the low word holds the activation state; the high word tells whether the window is
  // minimized, so the whole WParam must not be compared.
  if (LoWord(Message.WParam) == WA_INACTIVE) {
    OnDeactivate(this);
  } else {
    OnActivate(this);
  }
}

void TCustomForm::CMDialogKey(TMessage& Message) {
  // GetKeyState is negative while a key is held, so this accepts Tab without Alt or Ctrl. Shift
  // reverses the direction: not held gives true, forward.
  if (GetKeyState(VK_MENU) >= 0 && Message.WParam == WPARAM(VK_TAB) && GetKeyState(VK_CONTROL) >= 0) {
    SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
    // The nonzero result tells HandleDialogKey that the key is used up, so it does not go on to
    // the control's key events.
    Message.Result = 1;
    return;
  }
  TScrollingWinControl::Dispatch(Message);
}

// ---- Closing ---------------------------------------------------------------------------------------------------

bool TCustomForm::CloseQuery() {
  // Without a handler the form may close.
  bool canClose = true;
  OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  // A modal form is not closed here: setting the result ends the loop in ShowModal, which then
  // hides the form. OnCloseQuery and OnClose are not raised on this path.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  // OnCloseQuery, OnClose and OnHide may free the form: what follows each needs it still there.
  const TComponentLink self(this);
  if (!CloseQuery() || !self.Get()) return;
  // The default when no handler changes it: the form is hidden but lives on and can be shown
  // again.
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone || !self.Get()) return;
  // Closing the main form ends the application for every action except caNone, which has already
  // returned.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  } else if (action == caMinimize) {
    FWindowState = wsMinimized;
    if (HandleAllocated()) ShowWindow(FHandle, SW_MINIMIZE);
  } else {
    Hide();
    if (action == caFree && self.Get()) Release();
  }
}

void TCustomForm::Release() {
  // Posted, not deleted on the spot, so the event handler now running can finish before the form
  // goes. The message needs the form's window to reach it.
  if (HandleAllocated()) PostMessageA(FHandle, CM_RELEASE, 0, 0);
}

// The form must have been created with new, and callers must not touch it after this returns.
void TCustomForm::CMRelease(TMessage& /*Message*/) { delete this; }

// The message is not passed on, because the system's default handling would destroy the window;
// Close decides instead.
void TCustomForm::WMClose(TMessage& /*Message*/) { Close(); }

// Marks the form modal for the length of a scope and undoes this on every way out, exceptions
// included. It holds a watch, not a plain pointer, because the form may be freed meanwhile; the
// destructor then does nothing.
class TCustomForm::TModalShowing {
 public:
  explicit TModalShowing(TCustomForm& Form) : FForm(&Form) { Form.FModal = true; }
  ~TModalShowing() {
    auto* form = Form();
    if (!form) return;
    form->FModal = false;
    if (form->HandleAllocated()) form->Hide();
  }
  TModalShowing(const TModalShowing&) = delete;
  TModalShowing& operator=(const TModalShowing&) = delete;
  // The form while it exists.
  TCustomForm* Form() const { return FForm.As<TCustomForm>(); }

 private:
  TComponentWatch FForm;
};

TModalResult TCustomForm::ShowModal() {
  // The end of the modal run hides the form, so it must start hidden. A second run on the same
  // form would share its FModalResult.
  if (FVisible || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  // Left in reverse order on every path: no longer modal, hidden, and the focus back where it was. A form freed
  // while it shows (by its OnShow, or by a message the loop handles) is left alone and counts as cancelled.
  const TSavedFocus previousFocus;
  // A window still holding the capture would go on receiving the mouse messages meant for the
  // modal form.
  CancelMouseCapture();
  const TModalShowing showing(*this);
  // Cleared before Show, so a result set by OnShow is not overwritten.
  FModalResult = mrNone;
  Show();
  if (!showing.Form()) return mrCancel;
  // The watch is tested first: once the form is gone, its fields must not be read. A lost window
  // also ends the loop.
  RunModalLoop(FHandle, [&] { return !showing.Form() || FModalResult != mrNone || !HandleAllocated(); });
  if (!showing.Form()) return mrCancel;
  // The loop ended without a result, as when the window was lost; this counts as cancelled.
  if (FModalResult == mrNone) FModalResult = mrCancel;
  return FModalResult;
}

}  // namespace vcl
