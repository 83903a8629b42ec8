// Display input into messages: mouse messages to the capture window or the window under the cursor (hit test,
// WM_SETCURSOR, activation, double clicks, client or non-client form), keys to the focus window, and
// TranslateMessage.
#include <cstdlib>

#include "base/sysutils.h"
#include "service.h"

namespace vcl {

namespace {

WPARAM MkFlags(unsigned modifiers) {
  TWindowService& s = Service();
  WPARAM mk = s.Buttons;
  if (modifiers & dmShift) mk |= MK_SHIFT;
  if (modifiers & dmControl) mk |= MK_CONTROL;
  return mk;
}

WPARAM ButtonBit(int button) {
  if (button == dbLeft) return MK_LBUTTON;
  if (button == dbRight) return MK_RBUTTON;
  return button == dbMiddle ? WPARAM(MK_MBUTTON) : WPARAM(0);
}

int ButtonKey(int button) {
  return button == dbLeft ? VK_LBUTTON : button == dbRight ? VK_RBUTTON : button == dbMiddle ? VK_MBUTTON : 0;
}

// The client message for a mouse event; the non-client one is WM_NCxxx = client - WM_MOUSEMOVE + WM_NCMOUSEMOVE.
UINT ClientMessage(TDisplayEventKind kind, int button) {
  if (kind == TDisplayEventKind::MouseMove) return WM_MOUSEMOVE;
  const bool down = kind == TDisplayEventKind::MouseDown;
  switch (button) {
    case dbLeft: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case dbRight: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case dbMiddle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
  }
}

TPoint ScreenPoint(const TDisplayEvent& e) {
  TWnd* top = WindowOfDisplay(e.Window);
  return top ? TPoint{top->WindowRect.Left + e.Pos.X, top->WindowRect.Top + e.Pos.Y} : e.Pos;
}

// The window under `screen` below `w` when w's hit test said it is transparent there.
TWnd* NextBelow(TWnd* w, TPoint screen) {
  if (!w->Parent) return nullptr;
  const std::vector<TWnd*>& sibs = w->Parent->Children;
  bool after = false;
  for (TWnd* c : sibs) {
    if (c == w) {
      after = true;
      continue;
    }
    if (!after || !(c->Style & WS_VISIBLE) || (c->Style & WS_DISABLED)) continue;
    if (ScreenWindowRect(c).Contains(screen)) return ChildAt(c, screen, true);
  }
  return w->Parent;
}

void Push(TWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, const TDisplayEvent& e, TPoint screen) {
  MSG m;
  m.hwnd = w;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = e.Time;
  m.pt = screen;
  Service().InputMsgs.push_back(m);
}

bool IsDoubleClick(TWnd* w, UINT msg, const TDisplayEvent& e, TPoint screen) {
  TWindowService& s = Service();
  const bool dbl = s.LastClickValid && s.LastClickWnd == w && s.LastClickMsg == msg &&
                   e.Time - s.LastClickTime <= GetDoubleClickTime() &&
                   std::abs(screen.X - s.LastClickPos.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                   std::abs(screen.Y - s.LastClickPos.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (dbl) {
    s.LastClickValid = false;  // a third press starts over
    return true;
  }
  s.LastClickValid = true;
  s.LastClickWnd = w;
  s.LastClickMsg = msg;
  s.LastClickTime = e.Time;
  s.LastClickPos = screen;
  return false;
}

void MouseEvent(const TDisplayEvent& e) {
  TWindowService& s = Service();
  const TPoint screen = ScreenPoint(e);
  s.CursorPos = screen;
  UINT msg = ClientMessage(e.Kind, e.Button);
  if (!msg) return;
  const bool down = e.Kind == TDisplayEventKind::MouseDown;
  if (ScrollTrackMouse(msg, screen)) {
    // The track acted here, while the input was being taken (a caption button's command, say) and left no
    // message: a loop waiting on what it changed (a modal box's answer) must still come round to look.
    if (!down && e.Kind == TDisplayEventKind::MouseUp) PostMessageA(nullptr, WM_NULL, 0, 0);
    return;
  }

  TWnd* target = nullptr;
  LRESULT hit = HTCLIENT;
  if (s.Capture) {
    target = s.Capture;
  } else {
    TWnd* top = TopLevelAt(screen);
    if (!top) return;
    if (top->Style & WS_DISABLED) {
      Send(top, WM_SETCURSOR, WPARAM(top), MakeLParam(HTERROR, int(msg)));
      return;
    }
    target = ChildAt(top, screen, true);
    while (target) {
      hit = Send(target, WM_NCHITTEST, 0, MakeLParam(screen.X, screen.Y));
      if (!s.Wnd(target)) return;
      if (hit != HTTRANSPARENT) break;
      target = NextBelow(target, screen);
    }
    if (!target) return;
    s.MouseWindow = target;
    Send(target, WM_SETCURSOR, WPARAM(target), MakeLParam(int(hit), int(msg)));
    if (!s.Wnd(target)) return;
    if (down && target->Root() != s.Active) {
      TWnd* root = target->Root();
      const LRESULT ma = Send(target, WM_MOUSEACTIVATE, WPARAM(root), MakeLParam(int(hit), int(msg)));
      if (!s.Wnd(target)) return;
      if (ma != MA_NOACTIVATE && ma != MA_NOACTIVATEANDEAT) SetActiveWindow(root);
      if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT || !s.Wnd(target)) return;
    }
  }

  const bool dblClass = target->Class && (target->Class->Style & CS_DBLCLKS);
  if (hit == HTCLIENT) {
    if (down && dblClass && IsDoubleClick(target, msg, e, screen)) msg += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    const TPoint o = ScreenOriginOfClient(target);
    Push(target, msg, MkFlags(e.Modifiers), MakeLParam(screen.X - o.X, screen.Y - o.Y), e, screen);
  } else {
    UINT nc = msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    if (down && IsDoubleClick(target, nc, e, screen)) nc += WM_NCLBUTTONDBLCLK - WM_NCLBUTTONDOWN;
    Push(target, nc, WPARAM(hit), MakeLParam(screen.X, screen.Y), e, screen);
  }
}

TWnd* KeyTarget() {
  TWindowService& s = Service();
  return s.Focus ? s.Focus : s.Active;
}

void KeyEvent(const TDisplayEvent& e, bool down) {
  TWindowService& s = Service();
  SetKeyDown(e.Key, down, false);
  TWnd* target = KeyTarget();
  if (!target) return;
  const bool alt = (e.Modifiers & dmAlt) != 0;
  const bool sys = (alt && e.Key != VK_CONTROL && !(e.Modifiers & dmControl)) || e.Key == VK_F10;
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  LPARAM lp = 1;
  if (alt) lp |= LPARAM(1) << 29;
  if (!down || e.Repeat) lp |= LPARAM(1) << 30;
  if (!down) lp |= LPARAM(1u << 31);
  MSG m;
  m.hwnd = target;
  m.message = msg;
  m.wParam = WPARAM(e.Key);
  m.lParam = lp;
  m.time = e.Time;
  m.pt = s.CursorPos;
  if (down) {
    std::string text = e.Text;
    // The display may give the text of a key as its own event right after the key.
    if (text.empty() && !s.Input.empty() && s.Input.front().Kind == TDisplayEventKind::Text) {
      text = s.Input.front().Text;
      s.Input.pop_front();
    }
    if (!text.empty()) {
      m.lPrivate = s.NextKeySeq++;
      s.KeyText[m.lPrivate] = text;
      // Only the text of recent keys is kept; TranslateMessage is called at once in any message loop.
      while (s.KeyText.size() > 64) s.KeyText.erase(s.KeyText.begin());
    }
  }
  s.InputMsgs.push_back(m);
}

// UTF-8 to the characters of WM_CHAR (Latin-1; '?' beyond it).
std::vector<unsigned> Characters(const std::string& text) {
  std::vector<unsigned> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    unsigned cp = c;
    std::size_t len = 1;
    if (c >= 0xF0) cp = c & 0x07, len = 4;
    else if (c >= 0xE0) cp = c & 0x0F, len = 3;
    else if (c >= 0xC0) cp = c & 0x1F, len = 2;
    for (std::size_t k = 1; k < len && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp < 256 ? cp : unsigned('?'));
    i += len;
  }
  return out;
}

void ConvertOne(const TDisplayEvent& e) {
  TWindowService& s = Service();
  switch (e.Kind) {
    case TDisplayEventKind::MouseMove:
      MouseEvent(e);
      break;
    case TDisplayEventKind::MouseDown:
      s.Buttons |= ButtonBit(e.Button);
      SetKeyDown(ButtonKey(e.Button), true, false);
      UpdateDisplayCapture();
      MouseEvent(e);
      break;
    case TDisplayEventKind::MouseUp:
      s.Buttons &= ~ButtonBit(e.Button);
      SetKeyDown(ButtonKey(e.Button), false, false);
      MouseEvent(e);
      UpdateDisplayCapture();
      break;
    case TDisplayEventKind::MouseWheel:
    case TDisplayEventKind::MouseHWheel: {
      const TPoint screen = ScreenPoint(e);
      s.CursorPos = screen;
      TWnd* target = s.Focus ? s.Focus : TopLevelAt(screen);
      if (!target) break;
      const UINT msg = e.Kind == TDisplayEventKind::MouseWheel ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL;
      Push(target, msg, WPARAM(MakeLParam(int(MkFlags(e.Modifiers)), e.WheelDelta)), MakeLParam(screen.X, screen.Y),
           e, screen);
      break;
    }
    case TDisplayEventKind::KeyDown:
      KeyEvent(e, true);
      break;
    case TDisplayEventKind::KeyUp:
      KeyEvent(e, false);
      break;
    case TDisplayEventKind::Text:
      if (TWnd* target = KeyTarget())
        for (unsigned ch : Characters(e.Text)) Push(target, WM_CHAR, ch, 1, e, s.CursorPos);
      break;
    case TDisplayEventKind::FocusGained:
      DisplayFocusChanged(WindowOfDisplay(e.Window), true);
      break;
    case TDisplayEventKind::FocusLost:
      DisplayFocusChanged(WindowOfDisplay(e.Window), false);
      break;
    case TDisplayEventKind::Close:
      if (TWnd* top = WindowOfDisplay(e.Window))
        if (!(top->Style & WS_DISABLED)) Push(top, WM_CLOSE, 0, 0, e, s.CursorPos);
      break;
    case TDisplayEventKind::Destroyed:
      // Gone from the screen whatever the window would allow: closing it is what is left to do, disabled or not
      // (a disabled one would otherwise stay behind invisibly).
      if (TWnd* top = WindowOfDisplay(e.Window)) Push(top, WM_CLOSE, 0, 0, e, s.CursorPos);
      break;
    case TDisplayEventKind::Expose:
      // The surface still holds the picture: it only has to reach the screen again.
      if (TWnd* top = WindowOfDisplay(e.Window))
        if (top->Surface && (top->Style & WS_VISIBLE))
          s.Display.Present(top->DisplayId, *top->Surface,
                           {Rect(0, 0, top->Surface->Width(), top->Surface->Height())});
      break;
    case TDisplayEventKind::MouseLeave:
      s.MouseWindow = nullptr;
      break;
    case TDisplayEventKind::Quit:
      // A thread message, so that whatever the close does (asking the user, say) runs in a message loop.
      Push(nullptr, WM_CLOSE, 0, 0, e, s.CursorPos);
      break;
    case TDisplayEventKind::StateChanged:
      if (TWnd* top = WindowOfDisplay(e.Window)) DisplayStateChanged(top, e.State);
      break;
    case TDisplayEventKind::Shown:
      if (TWnd* top = WindowOfDisplay(e.Window)) DisplayShown(top);
      break;
    case TDisplayEventKind::Moved:
    case TDisplayEventKind::Resized:
      // A window manager moved or sized the window: the tree follows, with the usual messages.
      if (TWnd* top = WindowOfDisplay(e.Window)) {
        const TRect& a = e.Area;
        if (a != top->WindowRect && !a.IsEmpty())
          SetWindowPos(top, nullptr, a.Left, a.Top, a.Width(), a.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      }
      break;
  }
}

void NoteAsync(const TDisplayEvent& e) {
  if (e.Kind == TDisplayEventKind::KeyDown || e.Kind == TDisplayEventKind::KeyUp)
    SetKeyDown(e.Key, e.Kind == TDisplayEventKind::KeyDown, true);
  if (e.Kind == TDisplayEventKind::MouseDown || e.Kind == TDisplayEventKind::MouseUp)
    SetKeyDown(ButtonKey(e.Button), e.Kind == TDisplayEventKind::MouseDown, true);
}

}  // namespace

void PumpDisplay(bool wait) {
  TWindowService& s = Service();
  TDisplay& d = s.Display;
  TDisplayEvent e;
  if (wait) {
    if (d.WaitEvent(e)) {
      NoteAsync(e);
      s.Input.push_back(e);
    } else if (s.Queue.empty() && !s.QuitPosted && !FindWindowToPaint(nullptr)) {
      // Nothing can ever come: the loop cannot go on (a caller that catches errors per message must not wait
      // again).
      throw EDisplayError(d.WaitError(), 0);
    }
  }
  while (d.PollEvent(e)) {
    NoteAsync(e);
    s.Input.push_back(e);
  }
}

bool TakeInputMessage(MSG& msg, TWnd* filter, UINT fmin, UINT fmax, bool remove) {
  TWindowService& s = Service();
  for (;;) {
    std::erase_if(s.InputMsgs, [&s](const MSG& m) { return m.hwnd && !s.Wnd(m.hwnd); });
    for (auto it = s.InputMsgs.begin(); it != s.InputMsgs.end(); ++it) {
      const bool windowOk = !filter || (it->hwnd && (it->hwnd == filter || IsChild(filter, it->hwnd)));
      const bool rangeOk = (fmin == 0 && fmax == 0) || (it->message >= fmin && it->message <= fmax);
      if (!windowOk || !rangeOk) continue;
      msg = *it;
      if (remove) s.InputMsgs.erase(it);
      return true;
    }
    if (s.Input.empty()) return false;
    TDisplayEvent e = s.Input.front();
    s.Input.pop_front();
    ConvertOne(e);
  }
}

bool TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return false;
  TWindowService& s = Service();
  const UINT charMsg = msg->message == WM_SYSKEYDOWN ? UINT(WM_SYSCHAR) : UINT(WM_CHAR);
  std::string text;
  if (msg->lPrivate) {
    auto it = s.KeyText.find(msg->lPrivate);
    if (it != s.KeyText.end()) {
      text = it->second;
      s.KeyText.erase(it);
    }
  }
  std::vector<unsigned> chars = Characters(text);
  if (chars.empty()) {
    // Keys whose characters a display gives no text for.
    const int vk = int(msg->wParam);
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (vk == VK_RETURN) chars.push_back(13);
    else if (vk == VK_ESCAPE) chars.push_back(27);
    else if (vk == VK_BACK) chars.push_back(8);
    else if (vk == VK_TAB) chars.push_back(9);
    else if (ctrl && vk >= 'A' && vk <= 'Z') chars.push_back(unsigned(vk - 'A' + 1));
  }
  for (unsigned ch : chars) PostMessageA(msg->hwnd, charMsg, ch, msg->lParam);
  return !chars.empty();
}

}  // namespace vcl
