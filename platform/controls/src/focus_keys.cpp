// TWinControl: the focus, the tab order, and the keyboard (key events, and the dialog keys Tab, Enter and
// Escape, which a control that does not want them hands to its form).
#include <algorithm>

#include "base/sysutils.h"
#include "classes/component_link.h"
#include "classes/component_watch.h"
#include "controls/focus_owner.h"
#include "controls/win_control.h"

namespace vcl {

// Decides which windowed control may take the focus, keeps the tab order as positions in the
// parent's list, and routes the keyboard messages. A key-down goes first to HandleDialogKey, which
// may hand it to the form as CM_DIALOGKEY, then to DoKeyDown, where a form with KeyPreview sees it
// before the control, and last to DefaultHandler. Key-up and character messages take the same path
// without the dialog step. A true result means the key is consumed and goes no further.
bool TWinControl::CanFocus() const {
  TFocusOwner* owner = FocusOwnerOf(const_cast<TWinControl*>(this));
  const TWinControl* form = owner ? owner->FocusOwnerControl() : nullptr;
  const TWinControl* c = this;
  while (c) {
    if (!c->FVisible || !c->FEnabled) return false;
    // The form is the last one tested, so a hidden or disabled form blocks its controls, while
    // anything above the form does not count. Without an owner the walk goes up to the topmost
    // parent.
    if (c == form) break;
    c = c->FParent;
  }
  return true;
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

void TWinControl::SetFocus() {
  TFocusOwner* owner = FocusOwnerOf(this);
  // A control on a form goes through the form, which records it as the active control. The form
  // itself sets the focus directly.
  if (owner && owner->FocusOwnerControl() != this) {
    owner->FocusControl(this);
    return;
  }
  if (!CanFocus()) throw EInvalidOperation(strings::SCannotFocus);
  ::vcl::SetFocus(Handle());
}

int TWinControl::TabOrder() const {
  if (!FParent) return FTabOrder;
  const auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (!FParent) {
    FTabOrder = Value;
    return;
  }
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  // Taken out before the clamp, so the remaining size is the last valid position: in a list of
  // four, a Value of 9 is clamped to 3, the end.
  list.erase(it);
  const int index = std::clamp(Value, 0, int(list.size()));
  list.insert(list.begin() + index, this);
}

void TWinControl::SetTabStop(bool Value) {
  if (FTabStop == Value) return;
  FTabStop = Value;
  // An existing window holds its own copy of the flag in its style bits, so both must change
  // together.
  if (FHandle) {
    const DWORD style = DWORD(GetWindowLongA(FHandle, GWL_STYLE));
    SetWindowLongA(FHandle, GWL_STYLE, LONG(Value ? style | WS_TABSTOP : style & ~DWORD(WS_TABSTOP)));
  }
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
  // Each control is followed at once by its own children, which gives the flat order that
  // FindNextControl steps through.
  for (TWinControl* c : FTabList) {
    List.push_back(c);
    c->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int n = int(list.size());
  auto found = std::find(list.begin(), list.end(), CurControl);
  // With CurControl null or not in the list, the start is chosen so that the first step wraps:
  // forward from n - 1 to 0, backward from 0 to n - 1.
  int start = found == list.end() ? (GoForward ? n - 1 : 0) : int(found - list.begin());
  int i = start;
  do {
    i = GoForward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = list[std::size_t(i)];
    // The start itself is tested last, after a full round, so a sole candidate is returned as its
    // own successor.
    if (c->CanFocus() && (!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this)) return c;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // With tab stops checked, the search covers nested controls too; without, it keeps to direct
  // children.
  if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) next->SetFocus();
}

void TWinControl::DoEnter() { OnEnter(this); }

void TWinControl::DoExit() { OnExit(this); }

void TWinControl::WMSetFocus(TMessage& Message) {
  if (TFocusOwner* owner = FocusOwnerOf(this)) owner->SetFocusedControl(this);
  DefaultHandler(Message);
  DoEnter();
}

void TWinControl::WMKillFocus(TMessage& Message) {
  DefaultHandler(Message);
  // A focused control that is being taken down loses the focus with its window: it raises no event any more.
  if (!ComponentState().Contains(csDestroying)) DoExit();
}

// ---- Keys ------------------------------------------------------------------------------------------------------

void TWinControl::KeyDown(std::uint16_t& Key, TShiftState Shift) { OnKeyDown(this, Key, Shift); }

void TWinControl::KeyUp(std::uint16_t& Key, TShiftState Shift) { OnKeyUp(this, Key, Shift); }

void TWinControl::KeyPress(char& Key) { OnKeyPress(this, Key); }

bool TWinControl::FormPreviewTakes(TMessage& Message, bool (TWinControl::*Key)(TMessage&)) {
  TFocusOwner* owner = FocusOwnerOf(this);
  if (!owner || owner->FocusOwnerControl() == this || !owner->KeyPreview()) return false;
  const TComponentLink self(this);
  // The form's handler may free this control. A lost link counts as taken, so the caller returns
  // without touching its members.
  return (owner->FocusOwnerControl()->*Key)(Message) || !self.Get();
}

// The control's own key event runs last: what follows it uses only the message, so it may free the control.
bool TWinControl::DoKeyDown(TMessage& Message) {
  if (FormPreviewTakes(Message, &TWinControl::DoKeyDown)) return true;
  if (!FControlStyle.Contains(csNoStdEvents)) {
    std::uint16_t key = std::uint16_t(Message.WParam);
    KeyDown(key, KeyboardShiftState());
    // A handler consumes the key by setting it to zero; any other change is written back for the
    // default handling.
    if (key == 0) return true;
    Message.WParam = key;
  }
  return false;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
  if (FormPreviewTakes(Message, &TWinControl::DoKeyUp)) return true;
  if (!FControlStyle.Contains(csNoStdEvents)) {
    std::uint16_t key = std::uint16_t(Message.WParam);
    KeyUp(key, KeyboardShiftState());
    if (key == 0) return true;
    Message.WParam = key;
  }
  return false;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
  if (FormPreviewTakes(Message, &TWinControl::DoKeyPress)) return true;
  if (!FControlStyle.Contains(csNoStdEvents)) {
    char key = char(Message.WParam);
    KeyPress(key);
    if (key == 0) return true;
    // Without the unsigned step, a character above 127 could be sign-extended: 0xE9 has to stay
    // 0xE9.
    Message.WParam = WPARAM(static_cast<unsigned char>(key));
  }
  return false;
}

bool TWinControl::HandleDialogKey(TMessage& Message) {
  if (ComponentState().Contains(csDesigning)) return false;
  LRESULT mask = 0;
  switch (int(Message.WParam)) {
    case VK_TAB:
      mask = DLGC_WANTTAB;
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      mask = DLGC_WANTARROWS;
      break;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_CANCEL:
      mask = DLGC_WANTALLKEYS;
      break;
    default:
      return false;
  }
  // The control can keep the key in two ways: a nonzero answer here, or the matching bit in its
  // WM_GETDLGCODE answer. False then sends the key on to DoKeyDown.
  if (Perform(CM_WANTSPECIALKEY, Message.WParam, 0) != 0) return false;
  if (Perform(WM_GETDLGCODE, 0, 0) & mask) return false;
  TFocusOwner* owner = FocusOwnerOf(this);
  if (!owner) return false;
  return owner->FocusOwnerControl()->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam) != 0;
}

// The key events (and a dialog key's click) may free the control: the default handling follows only if it is
// still there.
void TWinControl::WMKeyDown(TMessage& Message) {
  const TComponentLink self(this);
  if (HandleDialogKey(Message) || !self.Get()) return;
  if (!DoKeyDown(Message) && self.Get()) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message) {
  const TComponentLink self(this);
  if (!DoKeyUp(Message) && self.Get()) DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
  const TComponentLink self(this);
  if (!DoKeyPress(Message) && self.Get()) DefaultHandler(Message);
}

}  // namespace vcl
