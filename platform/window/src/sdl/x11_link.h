// The few things the SDL display asks of the X server itself: the desktop's scale, whether a window manager runs, ending the program
// cleanly when the connection to the server is lost, and noticing a window of ours that another client destroyed.
#pragma once

#include <SDL.h>

namespace vcl {

// Before SDL starts: an Xlib error handler that lets pass the failed wake-up messages SDL sends to windows already
// destroyed, and hands every other error to Xlib's own. Installed first, so that SDL, which keeps the handler it
// found and puts it back before closing its connections, keeps it to the end.
void PrepareX11Errors();

// Replaces Xlib's handler of a lost connection: one line on stderr naming the display, then exit status 1 at once
// (the default handler's exit runs the program's teardown, which talks to the dead server again). Only for the
// x11 video driver.
void WatchX11Connection();

// Another client may destroy a window of ours (`xdotool windowclose`); every request SDL then makes for it fails
// with BadWindow or BadDrawable, which Xlib's default handler makes fatal. Those errors pass silently for the
// windows noted here, and for a while after they are forgotten (SDL's destroying a window that is already gone
// fails too, and its error comes later). Also asks SDL for the X events, which tell when it happened. Nothing for
// other video drivers.
void NoteX11Window(SDL_Window* window);
// Before SDL_DestroyWindow.
void ForgetX11Window(SDL_Window* window);
// The SDL window id of a noted window that an X event (SDL_SYSWMEVENT) says was destroyed, or 0.
Uint32 X11WindowDestroyed(const SDL_SysWMmsg* message);

// The desktop's scale as desktops publish it: Xft.dpi in the X resource database (the RESOURCE_MANAGER property of
// the root window, which xrdb, GNOME and KDE set), rounded to whole pixels per inch; 0 when the video driver is not
// x11, the property is missing, or its value is no number from 48 to 480. Read fresh from the server, so a database
// loaded after the program's own connection was opened counts too.
int X11ResourceDpi();

// Whether a window manager that follows the desktop conventions (_NET_SUPPORTING_WM_CHECK) runs on the X screen
// of the window. False for other video drivers.
bool X11WindowManagerRunning(SDL_Window* window);

}  // namespace vcl
