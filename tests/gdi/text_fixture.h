// Shared helpers of the text tests: the form's font, and a memory DC on a white bitmap whose pixels are read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "gdi/gdi.h"
#include "gdi/gdi_internal.h"

namespace vcl::testing {

constexpr UINT kSimpleCaption = DT_SINGLELINE | DT_VCENTER | DT_CENTER;  // a member's one-line caption
constexpr UINT kWrappedCaption = DT_WORDBREAK | DT_CENTER;               // a member's wrapped caption

// The demo form's font: Tahoma, Height -11, ANSI_CHARSET.
inline LOGFONTA FormFont(LONG height = -11, LONG weight = FW_NORMAL, bool italic = false) {
  LOGFONTA lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfCharSet = ANSI_CHARSET;
  std::strncpy(lf.lfFaceName, "Tahoma", sizeof lf.lfFaceName - 1);
  return lf;
}

// A font handle deleted at the end of the scope.
class TFontHandle {
 public:
  explicit TFontHandle(const LOGFONTA& lf) : FFont(CreateFontIndirectA(&lf)) {}
  TFontHandle(const TFontHandle&) = delete;
  TFontHandle& operator=(const TFontHandle&) = delete;
  ~TFontHandle() { DeleteObject(FFont); }
  HFONT Get() const { return FFont; }

 private:
  HFONT FFont;
};

// The family the form font resolves to on this machine: the measured figures depend on it.
inline bool ResolvesToDejaVuCondensed() {
  TFontHandle font(FormFont());
  return FontFilePath(font.Get()).find("DejaVuSansCondensed") != std::string::npos;
}

// A memory DC drawing on a white bitmap of the given size, with a font selected, black text, transparent mode.
class TTextCanvas {
 public:
  TTextCanvas(int width, int height, const LOGFONTA& lf = FormFont())
      : FDC(CreateCompatibleDC(nullptr)),
        FBitmap(CreateCompatibleBitmap(FDC, width, height)),
        FFont(CreateFontIndirectA(&lf)) {
    FOldBitmap = SelectObject(FDC, FBitmap);
    FOldFont = SelectObject(FDC, FFont);
    SetBkMode(FDC, TRANSPARENT);
    SetTextColor(FDC, 0x000000);
    Clear(0xFFFFFF);
  }
  TTextCanvas(const TTextCanvas&) = delete;
  TTextCanvas& operator=(const TTextCanvas&) = delete;
  ~TTextCanvas() {
    SelectObject(FDC, FOldFont);
    SelectObject(FDC, FOldBitmap);
    DeleteObject(FFont);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
  }

  HDC DC() const { return FDC; }
  HFONT Font() const { return FFont; }
  TSurface& Surface() const { return *GetBitmapSurface(FBitmap); }
  int Width() const { return Surface().Width(); }
  int Height() const { return Surface().Height(); }

  void Clear(COLORREF color) {
    FBackground = color;
    TSurface& s = Surface();
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) s.Row(y)[x] = ColorToPixel(TColor(color));
  }
  COLORREF At(int x, int y) const { return COLORREF(PixelToColor(Surface().Row(y)[x])); }
  bool Inked(int x, int y) const { return At(x, y) != FBackground; }

  // The bounding box of every pixel that is not the background (empty when nothing was drawn).
  TRect Ink() const {
    TRect box{Width(), Height(), 0, 0};
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x)
        if (Inked(x, y)) box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                                std::max(box.Bottom, y + 1)};
    return box.IsEmpty() ? TRect{} : box;
  }
  int InkCount(const TRect& area) const {
    int n = 0;
    for (int y = std::max(0, area.Top); y < std::min(Height(), area.Bottom); ++y)
      for (int x = std::max(0, area.Left); x < std::min(Width(), area.Right); ++x) n += Inked(x, y) ? 1 : 0;
    return n;
  }
  // The number of pixels that differ from another canvas of the same size.
  int DiffCount(const TTextCanvas& other) const {
    int n = 0;
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) n += At(x, y) != other.At(x, y) ? 1 : 0;
    return n;
  }

 private:
  HDC FDC;
  HBITMAP FBitmap;
  HFONT FFont;
  HGDIOBJ FOldBitmap = nullptr;
  HGDIOBJ FOldFont = nullptr;
  COLORREF FBackground = 0xFFFFFF;
};

}  // namespace vcl::testing
