// TControl: construction and teardown, the parent link, text, colour, font and the other plain properties.
#include "controls/control.h"

#include <cstring>

#include "base/sysutils.h"
#include "gdi/gdi.h"
#include "classes/classbuilder.h"
#include "controls/control_scope.h"
#include "controls/drag.h"
#include "controls/drag_tracking.h"
#include "controls/exception_sink.h"
#include "controls/focus_owner.h"
#include "controls/published.h"
#include "controls/screen_mouse.h"
#include "controls/win_control.h"
#include "controls_init.h"

namespace vcl {

// A limit of 0, the default of all four, means no limit: TControl::ConstrainSize skips a limit
// that is not above zero.
VCL_CLASS_TABLE(TSizeConstraints)
    .Int("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0)
    .Int("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0)
    .Int("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0)
    .Int("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0)
VCL_END_CLASS_TABLE

// Name and Tag come from TComponent; these four and Cursor and Hint are what every control publishes.
VCL_CLASS_TABLE(TControl)
    .Int("Left", &TControl::Left, &TControl::SetLeft)
    .Int("Top", &TControl::Top, &TControl::SetTop)
    .Int("Width", &TControl::Width, &TControl::SetWidth)
    .Int("Height", &TControl::Height, &TControl::SetHeight)
    .Int("Cursor", &TControl::Cursor, &TControl::SetCursor).Idents(CursorIdents()).Default(crDefault)
    .Str("Hint", &TControl::Hint, &TControl::SetHint)
VCL_END_CLASS_TABLE

// ---- TSizeConstraints ------------------------------------------------------------------------------------------

void TSizeConstraints::Assign(TPersistent* Source) {
  // The fields are copied directly and not through the setters, so Change runs once, with all four
  // limits in place, instead of resizing the control after each one.
  if (auto* s = dynamic_cast<TSizeConstraints*>(Source)) {
    FMaxHeight = s->FMaxHeight;
    FMaxWidth = s->FMaxWidth;
    FMinHeight = s->FMinHeight;
    FMinWidth = s->FMinWidth;
    Change();
    return;
  }
  TPersistent::Assign(Source);
}

TPersistent* TSizeConstraints::GetOwner() const { return FControl; }

void TSizeConstraints::SetMaxHeight(int Value) {
  if (Value == FMaxHeight) return;
  FMaxHeight = Value;
  Change();
}
void TSizeConstraints::SetMaxWidth(int Value) {
  if (Value == FMaxWidth) return;
  FMaxWidth = Value;
  Change();
}
void TSizeConstraints::SetMinHeight(int Value) {
  if (Value == FMinHeight) return;
  FMinHeight = Value;
  Change();
}
void TSizeConstraints::SetMinWidth(int Value) {
  if (Value == FMinWidth) return;
  FMinWidth = Value;
  Change();
}

// Setting the bounds to their present values is what applies the new limits: SetBounds clamps the
// size first and returns early if nothing differs. With Width 200 and MaxWidth just set to 150, it
// is asked for 200, clamps to 150 and resizes. ConstrainSize tests the maximum after the minimum,
// so MinWidth 100 with MaxWidth 80 gives 80.
void TSizeConstraints::Change() {
  OnChange(this);
  if (FControl) FControl->SetBounds(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
}

// ---- TControl --------------------------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FFontPixelsPerInch(std::uint16_t(GetScreenLogicalDpi())) {
  EnsureControlsInitialized();
}

TControl::~TControl() {
  // Reached without BeforeDestruction only for a control that was not deleted (a member or stack object): it
  // still has to leave its parent's lists.
  LeaveParent();
}

// Uses RemoveChild directly, while BeforeDestruction goes through SetParent and RemoveControl.
void TControl::LeaveParent() {
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  if (FParent) FParent->RemoveChild(this);
}

void TControl::BeforeDestruction() {
  // The capture goes before the parent. GetCaptureControl recognises a windowless control through
  // its parent's window, so without the parent the test would fail and that window would keep the
  // capture.
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  SetParent(nullptr);
  TComponent::BeforeDestruction();
}

// ---- Parent ----------------------------------------------------------------------------------------------------

void TControl::SetParent(TWinControl* AParent) {
  // FParent is not assigned here: that is left to the old parent's RemoveControl and the new
  // parent's InsertControl. The control leaves the old parent before it enters the new one, and a
  // null AParent just takes it out.
  if (FParent == AParent) return;
  if (static_cast<TControl*>(AParent) == this) throw EInvalidOperation(strings::SControlParentSetToSelf);
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

// A component that is not a TWinControl, or null, is ignored and the present parent stays.
void TControl::SetParentComponent(TComponent* Value) {
  if (auto* parent = dynamic_cast<TWinControl*>(Value)) SetParent(parent);
}

// Climbs to the topmost parent and asks whether that one is a focus owner. The result is null for
// a null Control, and for a control whose topmost parent is something else, so callers have to
// test it.
TFocusOwner* FocusOwnerOf(TControl* Control) {
  while (Control && Control->Parent()) Control = Control->Parent();
  return dynamic_cast<TFocusOwner*>(Control);
}

namespace {
TExceptionSink*& SinkStore() {
  static TExceptionSink* sink = nullptr;
  return sink;
}
}  // namespace

TExceptionSink* ExceptionSink() { return SinkStore(); }
// Just the pointer is stored; the sink stays the property of the caller and must live until it is
// replaced or set to null.
void SetExceptionSink(TExceptionSink* Sink) { SinkStore() = Sink; }

// ---- Text ------------------------------------------------------------------------------------------------------

void TControl::SetText(const TCaption& Value) {
  // Setting the same text sends neither message. Otherwise WM_SETTEXT stores the text (in
  // DefaultHandler, if no class takes it earlier) and CM_TEXTCHANGED then tells of it.
  if (GetText() == Value) return;
  const std::string copy = Value;  // the handler may change the text the caller passed
  // The pointer is good only during this call, so a receiver has to copy the characters, as
  // DefaultHandler does.
  Perform(WM_SETTEXT, 0, LPARAM(copy.c_str()));
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetName(const std::string& NewName) {
  const TComponent* owner = Owner();
  const bool ownerLoading = owner && dynamic_cast<const TControl*>(owner) &&
                            owner->ComponentState().Contains(csLoading);
  // The text follows the name as long as it still equals the old name: renaming Button1 to
  // OkButton changes the text Button1 but leaves a text Save alone. This must be decided before
  // TComponent::SetName, which replaces the name compared here. While the control or an owning
  // control loads, the text is left as it is.
  const bool changeText = FControlStyle.Contains(csSetCaption) && !ComponentState().Contains(csLoading) &&
                          Name() == GetText() && !ownerLoading;
  TComponent::SetName(NewName);
  if (changeText) SetText(NewName);
}

namespace {
template <class T>
const T& NoneYet() {
  // One empty object for each type, shared by the controls that have no value of their own, so the
  // getters can return a reference without allocating.
  static const T none;
  return none;
}
}  // namespace

const std::string& TControl::Hint() const { return FHint ? *FHint : NoneYet<std::string>(); }

// An empty hint allocates nothing on a control that has none; once made, the string stays and is
// merely emptied.
void TControl::SetHint(const std::string& Value) {
  if (FHint) *FHint = Value;
  else if (!Value.empty()) FHint = std::make_unique<std::string>(Value);
}

const TControl::TWndMethod& TControl::WindowProc() const { return FWindowProc ? *FWindowProc : NoneYet<TWndMethod>(); }

// An empty Value sends messages back to WndProc, since Perform tests the function as well as the
// block.
void TControl::SetWindowProc(TWndMethod Value) {
  // Once made the block stays, so a window procedure that replaces itself while it runs is not freed under it.
  if (FWindowProc) *FWindowProc = std::move(Value);
  else if (Value) FWindowProc = std::make_unique<TWndMethod>(std::move(Value));
}

// ---- Colour and font -------------------------------------------------------------------------------------------

void TControl::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // A colour of its own ends the following of the parent. CMParentColorChanged also comes through
  // here and therefore sets the flag again afterwards.
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  // Switching on takes the parent's colour at once; switching off sends the message too, but its
  // handler returns when the flag is false. During reading nothing is sent, because ReadState does
  // it at the end.
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

// Made on first use, even from a const control. ConstrainSize looks at FConstraints itself, so
// setting bounds does not create the object.
TSizeConstraints* TControl::Constraints() const {
  if (!FConstraints) FConstraints = std::make_unique<TSizeConstraints>(const_cast<TControl*>(this));
  return FConstraints.get();
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

// ---- Other properties ------------------------------------------------------------------------------------------

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  // FVisible already has its new value here, and CMVisibleChanged relies on that to choose whether
  // the area is erased.
  Perform(CM_VISIBLECHANGED, WPARAM(Value), 0);
  RequestAlign();
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  // Keeps the parent's count of aligned children, and needs the old FAlign, so it comes before the
  // assignment. From alNone to alTop adds 1 - 0 = 1, from alTop to alLeft adds 1 - 1 = 0, and back
  // to alNone adds 0 - 1 = -1.
  if (FParent) FParent->FAlignedChildren += int(Value != alNone) - int(FAlign != alNone);
  FAlign = Value;
  RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
  if (FAnchors == Value) return;
  FAnchors = Value;
  RequestAlign();
}

void TControl::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  if (Value) AdjustSize();
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  if (FBiDiMode == Value) return;
  FBiDiMode = Value;
  FParentBiDiMode = false;
  Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool Value) {
  if (FParentBiDiMode == Value) return;
  FParentBiDiMode = Value;
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

void TControl::SetPopupMenu(TComponent* Value) {
  if (FPopupMenu == Value) return;
  // The notification is taken back from the old menu, so the control stays registered just with
  // the menu it refers to.
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (Value) Value->FreeNotification(this);
}

// The base class has no size of its own to propose, so AutoSize changes nothing until a derived
// class overrides this and returns true.
bool TControl::CanAutoSize(int& /*NewWidth*/, int& /*NewHeight*/) { return false; }

void TControl::AdjustSize() {
  if (ComponentState().Contains(csLoading)) return;
  // CanAutoSize gets the present size and may change either value in place; SetBounds still
  // applies the constraints to the result.
  int w = FWidth, h = FHeight;
  if (CanAutoSize(w, h)) SetBounds(FLeft, FTop, w, h);
}

bool TControl::IsVisibleOrDesigned() const {
  return FVisible ||
         (ComponentState().Contains(csDesigning) && !FControlStyle.Contains(csNoDesignVisible));
}

// ---- Streaming -------------------------------------------------------------------------------------------------

void TControl::ReadState(TReader& Reader) {
  {
    const TControlStateChange reading(*this, csReadingState);
    TComponent::ReadState(Reader);
  }
  // While reading, taking the parent skipped these: now the stored values are in place and only the properties
  // that still follow the parent take its values.
  if (FParent) {
    Perform(CM_PARENTCOLORCHANGED, 0, 0);
    Perform(CM_PARENTFONTCHANGED, 0, 0);
    Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    // TControl's own message map has no entry for this one, so it has an effect only in classes
    // that handle it.
    Perform(CM_PARENTCTL3DCHANGED, 0, 0);
  }
}

void TControl::Loaded() {
  TComponent::Loaded();
  // AdjustSize does nothing while csLoading is set, so sizing put off during loading is done here,
  // after the inherited Loaded.
  if (FAutoSize) AdjustSize();
}

// ---- Drag and drop ---------------------------------------------------------------------------------------------

void TControl::BeginAutoDrag() {
  BeginDrag(Mouse->DragImmediate(), Mouse->DragThreshold());
}

void TControl::BeginDrag(bool Immediate, int Threshold) {
  // The drag manager is reached through hooks. Where a hook is not set, BeginDrag does nothing and
  // Dragging answers false.
  const TDragManagerHooks& hooks = DragManagerHooks();
  if (hooks.BeginDrag) hooks.BeginDrag(this, Immediate, Threshold);
}

bool TControl::Dragging() const {
  const TDragManagerHooks& hooks = DragManagerHooks();
  return hooks.Dragging && hooks.Dragging(this);
}

void RepeatDragStep() {
  const TDragManagerHooks& hooks = DragManagerHooks();
  if (hooks.RepeatStep) hooks.RepeatStep();
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // Without a handler the drop is refused. With one, Accept starts as true, so a handler that
  // leaves it alone accepts the drop.
  Accept = false;
  if (OnDragOver) {
    Accept = true;
    OnDragOver(this, Source, X, Y, State, Accept);
  }
}

void TControl::DragDrop(TObject* Source, int X, int Y) { OnDragDrop(this, Source, X, Y); }

// DragObject is a reference, so the handler can hand an object of its own back to the caller.
void TControl::DoStartDrag(TDragObject*& DragObject) { OnStartDrag(this, DragObject); }

void TControl::DoEndDrag(TObject* Target, int X, int Y) { OnEndDrag(this, Target, X, Y); }

namespace {
TDragManagerHooks& HookStore() {
  // Built on the first call, so hooks may be set during the static initialisation of another
  // source file.
  static TDragManagerHooks hooks;
  return hooks;
}
}  // namespace

// Replaces the whole set; a member left empty in Hooks switches that operation off.
void SetDragManagerHooks(TDragManagerHooks Hooks) { HookStore() = std::move(Hooks); }
const TDragManagerHooks& DragManagerHooks() { return HookStore(); }

}  // namespace vcl
