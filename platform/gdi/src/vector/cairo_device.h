// Internal: the vector drawing device, which draws a device-backed DC's calls onto a cairo context as shapes,
// glyph outlines and images (PDF, SVG and PostScript pages), in device pixels mapped by the context's matrix.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "gdi/recording.h"

namespace vcl {

class TCairoDevice final : public TDrawingDevice {
 public:
  // Draws on `Cairo`, whose current matrix maps device pixels to the page; the caller keeps it.
  explicit TCairoDevice(cairo_t* Cairo);
  ~TCairoDevice() override;
  TCairoDevice(const TCairoDevice&) = delete;
  TCairoDevice& operator=(const TCairoDevice&) = delete;

  // Shapes are drawn over the page, which keeps no pixels: only the plain raster operations (R2_COPYPEN, copies)
  // are performed; the ones that read the page, and reading a pixel, are refused.
  bool Fill(const TRect& R, COLORREF Color, int Rop2, const TDeviceClip& Clip) override;
  bool FillPattern(const TRect& R, const TPatternTile& Tile, int Rop2, const TDeviceClip& Clip) override;
  bool ApplyPattern(const TRect& R, unsigned Code, COLORREF Pattern, const TPatternTile* Tile,
                    const TDeviceClip& Clip) override;
  bool Line(long long X0, long long Y0, long long X1, long long Y1, COLORREF Color, int Rop2,
            const TDeviceClip& Clip) override;
  bool InvertFrameDots(const TRect& R, TPoint Phase, const TDeviceClip& Clip) override;
  COLORREF ReadPixel(TPoint P, const TDeviceClip& Clip) override;
  bool StretchImage(const TImageTransfer& Image, const TDeviceClip& Clip) override;
  bool Text(const TTextDrawing& Run, const TDeviceClip& Clip) override;

  // Called for every run of glyphs drawn, with its place in page units (for writers that add the text as text).
  void SetTextObserver(std::function<void(const TGlyphRun&, cairo_t*)> Observer) { FObserver = std::move(Observer); }

 private:
  // Clips the drawing to Clip, unless it already covers Area; inside a cairo_save the caller restores.
  void ClipTo(const std::vector<TRect>& Clip, const TRect& Area);
  void SetColor(COLORREF Color);
  // `Source` scaled into `Dest` by nearest neighbour, mirrored along an axis when asked: one picture on the page.
  void DrawPicture(const TRect& Dest, bool MirrorX, bool MirrorY, const TDIBSource& Source,
                   const std::vector<TRect>& Clip);
  // The parts of `R` inside the clip rectangles, filled with one colour.
  void FillRects(const std::vector<TRect>& Clip, const TRect& R, COLORREF Color);
  // The run's glyphs through the clip rectangles.
  void ShowGlyphs(const TGlyphRun& Run, const std::vector<TRect>& Clip);
  cairo_font_face_t* Face(const TGlyphRun& Run);
  // Whether the clip is one rectangle holding all of Area.
  static bool Covers(const std::vector<TRect>& Clip, const TRect& Area);

  cairo_t* FCairo;
  std::map<std::tuple<std::string, int, bool, bool>, cairo_font_face_t*> FFaces;
  std::tuple<std::string, int, bool, bool> FLastKey;
  cairo_font_face_t* FLastFace = nullptr;
  std::function<void(const TGlyphRun&, cairo_t*)> FObserver;
};

}  // namespace vcl
