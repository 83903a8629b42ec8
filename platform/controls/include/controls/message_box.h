// MessageBoxA: a modal box of our own (a top-level window drawn with our controls): the title, an icon, the text
// and its buttons; closed by a button, or by Enter (the default button), Space (the focused one) or Escape.
// While it shows, the other windows of the application take no input.
#pragma once

#include "window/winapi.h"

namespace vcl {

enum : UINT {
  MB_OK = 0x00, MB_OKCANCEL = 0x01, MB_YESNO = 0x04,
  MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10, MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
  MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40, MB_ICONASTERISK = 0x40
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Buttons: MB_OK, MB_OKCANCEL or MB_YESNO; icons: MB_ICONSTOP draws the stop sign (a red circle with a white X),
// the others a blue circle with a white "i", "?" or "!". Gives the button's IDxxx (Escape and the window's close
// button give IDCANCEL, or IDOK when OK is the only button). Owner (may be nullptr) only places the box over it.
int MessageBoxA(HWND Owner, const char* Text, const char* Caption, UINT Type);

// Draws the 32 x 32 stop icon with its top-left at X, Y.
void DrawStopIcon(HDC DC, int X, int Y);

}  // namespace vcl
