// Windowed controls and their windows: re-creation, frames by border style in PaintTo, the canvas of a control
// outside painting, and the application icon's decoding.
#include <cstring>

#include "controls/button.h"
#include "controls/icon_decoder.h"
#include "controls_test_support.h"
#include "graphics/bitmap.h"

namespace vcl::test {
namespace {

class WindowTest : public TFormFixture {};

TEST_F(WindowTest, RecreateWndMakesANewWindowAndGivesTheFocusBack) {
  auto* box = new TScrollBox(Form);
  box->SetBounds(10, 10, 200, 150);
  box->SetParent(Form);
  auto* inner = new TButton(Form);
  inner->SetParent(box);
  inner->SetFocus();
  Pump();
  // Window handles may be reused by the service, so the windows are counted as they come and go.
  int created = 0, destroyed = 0;
  // The hook sits on the control, not on one window, so it goes on counting when a new window
  // replaces the old one. Passing each message on to WndProc keeps the button working while it is
  // watched.
  inner->SetWindowProc([&](TMessage& m) {
    if (m.Msg == WM_CREATE) ++created;
    if (m.Msg == WM_NCDESTROY) ++destroyed;
    inner->WndProc(m);
  });
  inner->RecreateWnd();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(inner->Focused()) << "the focus comes back";
  // Only the container is asked this time, yet the button's hook must see one more destruction and
  // one more creation: its window is a child of the box's.
  box->RecreateWnd();
  EXPECT_EQ(destroyed, 2) << "the children go with their container's window";
  EXPECT_EQ(created, 2) << "and come back in the new one";
  EXPECT_TRUE(IsChild(box->Handle(), inner->Handle()));
  EXPECT_EQ(TWinControl::FindControl(box->Handle()), box);
  EXPECT_EQ(TWinControl::FindControl(inner->Handle()), inner);
  // The hook refers to the counters on this stack frame. The button belongs to the form and
  // outlives the test body, so the hook has to go before they do.
  inner->SetWindowProc(nullptr);
}

TEST_F(WindowTest, BorderChangeGivesTheExistingWindowItsNewFrame) {
  auto* box = new TScrollBox(Form);
  box->SetBounds(10, 10, 200, 150);
  box->SetParent(Form);
  const HWND wnd = box->Handle();
  // 200 less the 2-px sunken frame on each side; without a border the whole 200 is client area, as
  // checked below.
  EXPECT_EQ(box->ClientWidth(), 196);
  int borderChanges = 0;
  box->SetWindowProc([&](TMessage& m) {
    if (m.Msg == CM_BORDERCHANGED) ++borderChanges;
    box->WndProc(m);
  });
  box->SetBorderStyle(bsNone);
  EXPECT_EQ(borderChanges, 1);
  EXPECT_EQ(box->Handle(), wnd) << "the frame is recalculated on the same window";
  EXPECT_EQ(box->ClientWidth(), 200);
  box->SetBorderStyle(bsNone);
  EXPECT_EQ(borderChanges, 1) << "no message for the same style";
  box->SetWindowProc(nullptr);
}

struct TFrameCase {
  const char* Name;
  TBorderStyle Border;
  bool Ctl3D;
  TColor Corner;  // the bitmap's top-left pixel after PaintTo
  // Thickness of the frame, and so the place of the client's origin in the bitmap, both across and
  // down.
  int ContentOffset;
};

class PaintToFrames : public WindowTest, public ::testing::WithParamInterface<TFrameCase> {};

TEST_P(PaintToFrames, TheFrameFollowsTheWindowStyle) {
  const TFrameCase& c = GetParam();
  auto* box = new TScrollBox(Form);
  box->SetColor(clWhite);
  box->SetBorderStyle(c.Border);
  box->SetCtl3D(c.Ctl3D);
  box->SetBounds(10, 10, 60, 40);
  box->SetParent(Form);
  auto* child = new TSpyBox(Form, nullptr, "C", clRed);
  child->SetBounds(0, 0, 5, 5);
  child->SetParent(box);
  TBitmap bitmap;
  bitmap.SetWidth(60);
  bitmap.SetHeight(40);
  box->PaintTo(bitmap.Canvas()->Handle(), 0, 0);
  TCanvas* canvas = bitmap.Canvas();
  EXPECT_EQ(canvas->Pixels(0, 0), c.Corner);
  EXPECT_EQ(canvas->Pixels(c.ContentOffset, c.ContentOffset), clRed) << "the client content starts inside";
  // Ten pixels further in is past the 5 x 5 child, so the box's own colour shows: for the sunken
  // frame the child covers 2 to 6 and the probe is at 12.
  EXPECT_EQ(canvas->Pixels(c.ContentOffset + 10, c.ContentOffset + 10), clWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Borders, PaintToFrames,
    ::testing::Values(TFrameCase{"Sunken", bsSingle, true, TColor(ColorToRGB(clBtnShadow)), 2},
                      TFrameCase{"Flat", bsSingle, false, clBlack, 1},
                      TFrameCase{"None", bsNone, true, clRed, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WindowTest, AControlCanvasOutsidePaintingDrawsOnTheParentsWindowAtTheBox) {
  auto* box = new TSpyBox(Form, nullptr, "B", clRed);
  box->SetBounds(30, 40, 20, 20);
  box->SetParent(Form);
  Pump();
  box->Canvas()->Brush()->SetColor(clBlue);
  // Far larger than the 20 x 20 box on all sides, so that only clipping can keep the form's pixel
  // at (29, 40), just left of the box, unpainted.
  box->Canvas()->FillRect(Rect(-100, -100, 100, 100));
  EXPECT_EQ(ColorAt(box, 0, 0), clBlue) << "origin at the box's top-left";
  EXPECT_EQ(ColorAt(Form, 29, 40), TColor(ColorToRGB(clBtnFace))) << "clipped to the box";
  EXPECT_TRUE(box->Canvas()->HasDeviceContext());
  Pump();
  // Released after the next message: the window service's after-message hook.
  PostMessageA(Form->Handle(), WM_NULL, 0, 0);
  Pump();
  EXPECT_FALSE(box->Canvas()->HasDeviceContext());
}

// ---- The icon --------------------------------------------------------------------------------------------------

void Put16(std::vector<unsigned char>& v, std::size_t at, unsigned value) {
  // Low byte first, as ICO files store numbers: 0x1234 becomes 34 12. The vector must already
  // reach past at + 1.
  v[at] = static_cast<unsigned char>(value);
  v[at + 1] = static_cast<unsigned char>(value >> 8);
}
void Put32(std::vector<unsigned char>& v, std::size_t at, unsigned value) {
  Put16(v, at, value & 0xFFFF);
  Put16(v, at + 2, value >> 16);
}

// An ICO of one 2 x 2 image: bottom row first in the file; the top-left pixel transparent by its mask.
std::vector<unsigned char> MakeIcon(int bpp) {
  // A palette exists only up to 8 bits per pixel: 16 entries of 4 bytes at 4 bpp, none at 24 or
  // 32.
  const std::size_t colors = bpp <= 8 ? (std::size_t(1) << bpp) : 0;
  // Rows are padded to whole 32-bit units: two pixels take 8 bits at 4 bpp, hence 4 bytes, and 48
  // bits at 24 bpp, hence 8 bytes.
  const std::size_t xorStride = ((2 * std::size_t(bpp) + 31) / 32) * 4, andStride = 4;
  const std::size_t dibSize = 40 + colors * 4 + 2 * xorStride + 2 * andStride;
  std::vector<unsigned char> v(6 + 16 + dibSize, 0);
  Put16(v, 2, 1);
  Put16(v, 4, 1);
  v[6] = 2;
  v[7] = 2;
  Put16(v, 6 + 6, bpp);
  Put32(v, 6 + 8, unsigned(dibSize));
  // The image data follows the 6-byte header and the single 16-byte directory entry: 6 + 16 = 22.
  Put32(v, 6 + 12, 22);
  const std::size_t d = 22;
  Put32(v, d, 40);
  Put32(v, d + 4, 2);
  // The height in an icon's bitmap header counts the colour rows and the mask rows together, so 2
  // becomes 4.
  Put32(v, d + 8, 4);
  Put16(v, d + 12, 1);
  Put16(v, d + 14, bpp);
  const std::size_t pal = d + 40, bits = pal + colors * 4;
  // Colours: top row red, green; bottom row blue, white.
  const unsigned char rgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  for (int y = 0; y < 2; ++y) {
    const std::size_t row = bits + std::size_t(1 - y) * xorStride;
    for (int x = 0; x < 2; ++x) {
      const int i = y * 2 + x;
      // Each pixel gets a palette entry of its own, stored blue first. Both pixels of a row share
      // one byte, the left one in the high half: the top row is 0x01, the bottom row 0x23.
      if (bpp == 4) {
        v[pal + std::size_t(i) * 4] = rgb[i][2];
        v[pal + std::size_t(i) * 4 + 1] = rgb[i][1];
        v[pal + std::size_t(i) * 4 + 2] = rgb[i][0];
        v[row] |= static_cast<unsigned char>(i << (x == 0 ? 4 : 0));
      } else {
        // At 32 bpp the fourth byte stays 0 in every pixel, so the opaque results expected below
        // cannot come from stored alpha.
        unsigned char* p = &v[row + std::size_t(x) * std::size_t(bpp / 8)];
        p[0] = rgb[i][2];
        p[1] = rgb[i][1];
        p[2] = rgb[i][0];
      }
    }
  }
  v[bits + 2 * xorStride + andStride] = 0x80;  // the mask's top row, first pixel
  return v;
}

TEST(Icon, DecodesTheFirstImageWithItsMask) {
  for (int bpp : {4, 24, 32}) {
    const std::vector<unsigned char> data = MakeIcon(bpp);
    TApplication::TIconImage image;
    ASSERT_TRUE(DecodeIcon(data.data(), data.size(), image)) << bpp;
    ASSERT_EQ(image.Width, 2);
    ASSERT_EQ(image.Height, 2);
    // Pixels are 0xAARRGGBB, top row first; a masked pixel keeps its colour and only its alpha
    // becomes 0.
    EXPECT_EQ(image.Pixels[0], 0x00FF0000u) << bpp << " bpp: red, transparent by the mask";
    EXPECT_EQ(image.Pixels[1], 0xFF00FF00u) << bpp << " bpp: green, opaque";
    EXPECT_EQ(image.Pixels[2], 0xFF0000FFu) << bpp;
    EXPECT_EQ(image.Pixels[3], 0xFFFFFFFFu) << bpp;
  }
  TApplication::TIconImage image;
  const unsigned char junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(DecodeIcon(junk, sizeof(junk), image));
  std::vector<unsigned char> truncated = MakeIcon(4);
  // 40 bytes keep the directory entry whole but only 18 bytes of the image, while the entry still
  // announces 120.
  truncated.resize(40);
  EXPECT_FALSE(DecodeIcon(truncated.data(), truncated.size(), image));
}

}  // namespace
}  // namespace vcl::test
