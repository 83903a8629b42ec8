// Recording DCs: what a recording device receives for FillRect and StretchDIBits, in device pixels after the
// viewport and cut to the clip; what it cannot record is refused; the capabilities are the device's.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/dc_scope.h"
#include "gdi/recording.h"

namespace vcl {
namespace {

// A device that keeps the solid fills and pictures it is handed, with the decoded source pixels of every picture,
// and refuses everything else.
class TKeptDrawing : public TRecordingDevice {
 public:
  struct TFill {
    TRect R;
    COLORREF Color;
    std::vector<TRect> Clip;
  };
  struct TImage {
    TRect Dest;
    bool MirrorX, MirrorY;
    TRect Source;
    std::vector<std::uint32_t> Pixels;
    std::vector<TRect> Clip;
  };
  bool Fill(const TRect& R, COLORREF Color, int Rop2, const TDeviceClip& Clip) override {
    if (Rop2 != R2_COPYPEN) return RefuseDeviceCall();
    const std::vector<TRect> clip = Clip.Rects();
    if (!clip.empty()) Fills.push_back({R, Color, clip});
    return true;
  }
  bool FillPattern(const TRect&, const TPatternTile&, int, const TDeviceClip&) override { return RefuseDeviceCall(); }
  bool ApplyPattern(const TRect&, unsigned, COLORREF, const TPatternTile*, const TDeviceClip&) override {
    return RefuseDeviceCall();
  }
  bool Line(long long, long long, long long, long long, COLORREF, int, const TDeviceClip&) override {
    return RefuseDeviceCall();
  }
  bool InvertFrameDots(const TRect&, TPoint, const TDeviceClip&) override { return RefuseDeviceCall(); }
  COLORREF ReadPixel(TPoint, const TDeviceClip&) override {
    RefuseDeviceCall();
    return CLR_INVALID;
  }
  bool Text(const TTextDrawing&, const TDeviceClip&) override { return RefuseDeviceCall(); }
  bool StretchImage(const TImageTransfer& Image, const TDeviceClip& Clip) override {
    TRect dest;
    TDIBSource source;
    if (!PlainPicture(Image, &dest, &source)) return false;
    const std::vector<TRect> clip = Clip.Rects();
    if (clip.empty()) return true;
    std::vector<std::uint32_t> pixels(std::size_t(source.Rect.Width()) * std::size_t(source.Rect.Height()));
    DecodeDIBSource(source, pixels.data(), std::size_t(source.Rect.Width()));
    Images.push_back({dest, Image.MirrorX, Image.MirrorY, source.Rect, std::move(pixels), clip});
    return true;
  }
  std::vector<TFill> Fills;
  std::vector<TImage> Images;
};

TDeviceCaps PageCaps() {
  TDeviceCaps caps;
  caps.Technology = DT_RASPRINTER;
  caps.HorzRes = 2000;
  caps.VertRes = 3000;
  caps.LogPixelsX = caps.LogPixelsY = 300;
  return caps;
}

// A 4 x 3 bottom-up DIB at `bits` per pixel whose pixel (x, y) (from the top) has the colour 0x00RRGGBB x*16+y.
struct TSmallDib {
  explicit TSmallDib(int Bits) {
    Info.bmiHeader.biWidth = 4;
    Info.bmiHeader.biHeight = 3;
    Info.bmiHeader.biBitCount = WORD(Bits);
    const int stride = ((4 * Bits + 31) / 32) * 4;
    Data.resize(std::size_t(stride) * 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        std::uint8_t* p = Data.data() + std::size_t(2 - y) * std::size_t(stride) + std::size_t(x * Bits / 8);
        const std::uint8_t v = std::uint8_t(x * 16 + y);
        if (Bits == 32) p[0] = v, p[1] = 0, p[2] = 0, p[3] = 0;
        else p[0] = v, p[1] = 0, p[2] = 0;  // 24 bits: blue, green, red
      }
  }
  BITMAPINFO Info{};
  std::vector<std::uint8_t> Data;
};

TEST(RecordingDC, ReportsTheDevicesCapabilitiesAndDrawsOnNoSurface) {
  TKeptDrawing device;
  TOwnedDC dc(CreateRecordingDC(&device, PageCaps()));
  ASSERT_NE(dc.DC(), nullptr);
  EXPECT_EQ(GetDCSurface(dc.DC()), nullptr);
  EXPECT_EQ(GetDeviceCaps(dc.DC(), LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(dc.DC(), HORZRES), 2000);
  EXPECT_EQ(GetDeviceCaps(dc.DC(), TECHNOLOGY), DT_RASPRINTER);
  TRect box;
  EXPECT_EQ(GetClipBox(dc.DC(), &box), SIMPLEREGION);
  EXPECT_EQ(box, (TRect{0, 0, 2000, 3000}));
  // What the device cannot record fails, saying so, and hands the device nothing.
  MoveToEx(dc.DC(), 0, 0, nullptr);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(LineTo(dc.DC(), 100, 100), 0);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(TextOutA(dc.DC(), 10, 10, "x", 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_TRUE(device.Fills.empty());
  EXPECT_TRUE(device.Images.empty());
  EXPECT_EQ(CreateRecordingDC(nullptr, PageCaps()), nullptr);
}

// A device that keeps pixels of its own: the calls that read the page are its to answer, not the DC's to refuse.
class TPixelKeepingDevice : public TKeptDrawing {
 public:
  bool Fill(const TRect& R, COLORREF, int Rop2, const TDeviceClip& Clip) override {
    if (!Clip.Rects().empty()) Rops.push_back({R, Rop2});
    return true;
  }
  bool InvertFrameDots(const TRect& R, TPoint, const TDeviceClip&) override {
    Frames.push_back(R);
    return true;
  }
  COLORREF ReadPixel(TPoint P, const TDeviceClip& Clip) override {
    return Clip.Rects().empty() ? CLR_INVALID : COLORREF(P.X + P.Y);
  }
  std::vector<std::pair<TRect, int>> Rops;
  std::vector<TRect> Frames;
};

TEST(RecordingDC, TheDeviceAnswersTheCallsThatReadThePage) {
  TPixelKeepingDevice device;
  TOwnedDC dc(CreateRecordingDC(&device, PageCaps()));
  SetViewportOrgEx(dc.DC(), 10, 20, nullptr);
  EXPECT_EQ(GetPixel(dc.DC(), 1, 2), COLORREF(11 + 22));
  EXPECT_EQ(GetPixel(dc.DC(), -100, 0), CLR_INVALID);  // outside the page
  SetROP2(dc.DC(), R2_XORPEN);
  SelectObject(dc.DC(), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(Rectangle(dc.DC(), 0, 0, 4, 3), 1);
  ASSERT_EQ(device.Rops.size(), 4u);  // the outline's sides, in the pen under the DC's raster operation
  EXPECT_EQ(device.Rops[0], (std::pair<TRect, int>{{10, 20, 14, 21}, R2_XORPEN}));
  const TRect focus{0, 0, 5, 5};
  EXPECT_EQ(DrawFocusRect(dc.DC(), &focus), 1);
  EXPECT_EQ(device.Frames, (std::vector<TRect>{{10, 20, 15, 25}}));
}

TEST(RecordingDC, FillsArriveInDevicePixelsCutToTheClip) {
  TKeptDrawing device;
  TOwnedDC dc(CreateRecordingDC(&device, PageCaps()));
  const HBRUSH red = CreateSolidBrush(0x0000FF);
  SetViewportOrgEx(dc.DC(), 10, 20, nullptr);
  TRect r{0, 0, 100, 50};
  FillRect(dc.DC(), &r, red);
  ExcludeClipRect(dc.DC(), 40, 0, 60, 50);  // a hole through the middle
  FillRect(dc.DC(), &r, red);
  TRect off{-500, -500, -400, -400};
  FillRect(dc.DC(), &off, red);  // outside the page: nothing to record
  const TRect hollow{0, 0, 10, 10};
  EXPECT_EQ(FillRect(dc.DC(), &hollow, HBRUSH(GetStockObject(NULL_BRUSH))), 1);
  ASSERT_EQ(device.Fills.size(), 2u);
  EXPECT_EQ(device.Fills[0].R, (TRect{10, 20, 110, 70}));
  EXPECT_EQ(device.Fills[0].Color, 0x0000FFu);
  EXPECT_EQ(device.Fills[0].Clip, (std::vector<TRect>{{10, 20, 110, 70}}));
  EXPECT_EQ(device.Fills[1].Clip, (std::vector<TRect>{{10, 20, 50, 70}, {70, 20, 110, 70}}));
  DeleteObject(red);
}

TEST(RecordingDC, StretchDIBitsHandsOverTheSourceOnceWithItsPlaceOnThePage) {
  for (int bits : {24, 32}) {
    TKeptDrawing device;
    TOwnedDC dc(CreateRecordingDC(&device, PageCaps()));
    TSmallDib dib(bits);
    SetViewportOrgEx(dc.DC(), 5, 6, nullptr);
    // The whole image scaled 313/100-fold, then its right half mirrored; rows of a bottom-up DIB count from the
    // bottom, so source y 1 of height 2 is the top two rows.
    EXPECT_EQ(StretchDIBits(dc.DC(), 0, 0, 13, 9, 0, 0, 4, 3, dib.Data.data(), &dib.Info, DIB_RGB_COLORS, SRCCOPY),
              3);
    EXPECT_EQ(StretchDIBits(dc.DC(), 20, 0, -8, 6, 2, 1, 2, 2, dib.Data.data(), &dib.Info, DIB_RGB_COLORS, SRCCOPY),
              2);
    ASSERT_EQ(device.Images.size(), 2u) << bits;
    const TKeptDrawing::TImage& whole = device.Images[0];
    EXPECT_EQ(whole.Dest, (TRect{5, 6, 18, 15}));
    EXPECT_FALSE(whole.MirrorX || whole.MirrorY);
    EXPECT_EQ(whole.Source, (TRect{0, 0, 4, 3}));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(whole.Pixels[std::size_t(y * 4 + x)], std::uint32_t(x * 16 + y)) << bits;
    const TKeptDrawing::TImage& half = device.Images[1];
    EXPECT_EQ(half.Dest, (TRect{17, 6, 25, 12}));
    EXPECT_TRUE(half.MirrorX);
    EXPECT_FALSE(half.MirrorY);
    EXPECT_EQ(half.Source, (TRect{2, 0, 4, 2}));
    EXPECT_EQ(half.Pixels, (std::vector<std::uint32_t>{0x20, 0x30, 0x21, 0x31})) << bits;
  }
}

TEST(RecordingDC, RefusesWhatNeedsThePagesPixelsOrLeavesTheImage) {
  TKeptDrawing device;
  TOwnedDC dc(CreateRecordingDC(&device, PageCaps()));
  TSmallDib dib(32);
  EXPECT_EQ(StretchDIBits(dc.DC(), 0, 0, 8, 6, 0, 0, 4, 3, dib.Data.data(), &dib.Info, DIB_RGB_COLORS, SRCINVERT),
            0);
  EXPECT_EQ(StretchDIBits(dc.DC(), 0, 0, 8, 6, 2, 0, 4, 3, dib.Data.data(), &dib.Info, DIB_RGB_COLORS, SRCCOPY), 0);
  // Clipped away entirely: nothing recorded, but the rows count as drawn.
  IntersectClipRect(dc.DC(), 100, 100, 200, 200);
  EXPECT_EQ(StretchDIBits(dc.DC(), 0, 0, 8, 6, 0, 0, 4, 3, dib.Data.data(), &dib.Info, DIB_RGB_COLORS, SRCCOPY), 3);
  EXPECT_TRUE(device.Images.empty());
}

}  // namespace
}  // namespace vcl
