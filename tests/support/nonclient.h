// Shared by the tests of the window layer and the layers above it: the non-client area of a top-level window as
// its surface holds it, against the same area drawn again through WM_PRINT into a bitmap of its own, where no
// child lies over anything. Every pixel of the frame, the caption, the scroll bars and the sizing corner must be
// the same in both, whatever the window's children cover.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "gdi/dc_scope.h"
#include "headless.h"

namespace vcl::test {

// The window's client rectangle in its own window coordinates (the surface's for a top-level window).
inline TRect ClientOnSurface(HWND top) {
  TRect client;
  GetClientRect(top, &client);
  const TPoint o = ClientOriginOnSurface(top);
  return client.Offset(o.X, o.Y);
}

// Empty when every non-client pixel of the top-level window's surface is what WM_PRINT draws there; otherwise how
// many differ and the first few, to print.
inline std::string NonClientDifferences(HWND top) {
  TRect window;
  GetWindowRect(top, &window);
  const int w = window.Width(), h = window.Height();
  const TRect client = ClientOnSurface(top);
  const TCompatibleDC dc(nullptr);
  const TOwnedGdiObject bitmap(CreateCompatibleBitmap(dc.DC(), w, h));
  if (!dc.DC() || !bitmap.Handle()) return "no bitmap to draw the reference into";
  int count = 0;
  std::ostringstream out;
  {
    const TSavedDCState saved(dc.DC());
    SelectObject(dc.DC(), bitmap.Handle());
    SendMessageA(top, WM_PRINT, WPARAM(dc.DC()), PRF_NONCLIENT);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (client.Contains({x, y})) continue;
        const TColor want = TColor(GetPixel(dc.DC(), x, y));
        const TColor got = Display().SurfaceColor(top, x, y);
        if (want == got) continue;
        if (++count <= 5)
          out << " (" << x << ", " << y << ") is #" << std::hex << int(got) << " not #" << int(want) << std::dec;
      }
  }
  if (!count) return {};
  return std::to_string(count) + " non-client pixels differ:" + out.str();
}

}  // namespace vcl::test
