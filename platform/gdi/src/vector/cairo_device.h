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

class TCairoDevice : public TRecordingDevice {
 public:
  // Draws on `Cairo`, whose current matrix maps device pixels to the page; the caller keeps it.
  explicit TCairoDevice(cairo_t* Cairo) : FCairo(Cairo) {}
  ~TCairoDevice() override;
  TCairoDevice(const TCairoDevice&) = delete;
  TCairoDevice& operator=(const TCairoDevice&) = delete;

  bool Performs(TDeviceCall /*Call*/) const override { return true; }
  void RecordFill(const TRect& R, COLORREF Color, const std::vector<TRect>& Clip) override;
  void RecordImage(const TRect& Dest, bool MirrorX, bool MirrorY, const TDIBSource& Source,
                   const std::vector<TRect>& Clip) override;
  void RecordPatternFill(const TRect& R, const TPatternTile& Tile, const std::vector<TRect>& Clip) override;
  void RecordLine(TPoint From, TPoint To, COLORREF Color, const std::vector<TRect>& Clip) override;
  void RecordGlyphs(const TGlyphRun& Run, const std::vector<TRect>& Clip) override;

  // Called for every run of glyphs drawn, with its place in page units (for writers that add the text as text).
  void SetTextObserver(std::function<void(const TGlyphRun&, cairo_t*)> Observer) { FObserver = std::move(Observer); }

 private:
  // Clips the drawing to Clip, unless it already covers Area; inside a cairo_save the caller restores.
  void ClipTo(const std::vector<TRect>& Clip, const TRect& Area);
  void SetColor(COLORREF Color);
  cairo_font_face_t* Face(const TGlyphRun& Run);

  cairo_t* FCairo;
  std::map<std::tuple<std::string, int, bool, bool>, cairo_font_face_t*> FFaces;
  std::function<void(const TGlyphRun&, cairo_t*)> FObserver;
};

}  // namespace vcl
