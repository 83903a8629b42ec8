// The few things the SDL display asks of the X server itself: whether a window manager runs, and ending the
// program cleanly when the connection to the server is lost.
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

// Whether a window manager that follows the desktop conventions (_NET_SUPPORTING_WM_CHECK) runs on the X screen
// of the window. False for other video drivers.
bool X11WindowManagerRunning(SDL_Window* window);

}  // namespace vcl
