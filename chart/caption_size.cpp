#include "caption_size.h"

#include <algorithm>

#include "gdi/gdi.h"
#include "graphics/canvas.h"

namespace Chart {

namespace {

// Room around the text: the box's one-pixel frame and some air, so no glyph touches it.
constexpr int kHorzPadding = 16;
constexpr int kVertPadding = 8;
constexpr int kMinWidth = 32;
constexpr int kMinHeight = 24;  // the member's own default height

}  // namespace

TCaptionSizer::TCaptionSizer(vcl::TFont* Font) : FBitmap(std::make_unique<vcl::TBitmap>()) {
  FBitmap->SetSize(1, 1);
  FBitmap->Canvas()->SetFont(Font);
}

TBoxSize TCaptionSizer::Size(const std::string& Caption) {
  vcl::HDC dc = FBitmap->Canvas()->Handle();
  vcl::TRect line{0, 0, 0, 0};
  vcl::DrawTextA(dc, Caption.data(), int(Caption.size()), &line, vcl::DT_CALCRECT | vcl::DT_SINGLELINE);
  TBoxSize size;
  size.Height = std::max(kMinHeight, line.Bottom - line.Top + kVertPadding);
  const int oneLine = line.Right - line.Left + kHorzPadding;
  if (oneLine <= MaxOneLineWidth) {
    size.Width = std::max(kMinWidth, oneLine);
    return size;
  }
  // The member paints wrapped text across its whole width from the top, so that is the width to wrap in.
  vcl::TRect wrapped{0, 0, MaxOneLineWidth, 0};
  vcl::DrawTextA(dc, Caption.data(), int(Caption.size()), &wrapped,
                 vcl::DT_CALCRECT | vcl::DT_WORDBREAK | vcl::DT_CENTER);
  size.Width = MaxOneLineWidth;
  size.Height = std::max(kMinHeight, wrapped.Bottom - wrapped.Top + kVertPadding);
  size.SimpleCaption = false;
  return size;
}

}  // namespace Chart
