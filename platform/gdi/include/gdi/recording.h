// Drawing devices: a DC with no surface hands its drawing to a device object instead of rasterising it onto
// pixels (the vector device of vector_document.h, which writes PDF, SVG and PostScript pages through cairo, is
// one). A DC draws either on a surface (the raster device: window surfaces, bitmaps, memory DCs) or on such a
// device; the drawing calls are the same, and the drawing service knows nothing of the device behind this
// interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/gdi.h"

namespace vcl {

// The source of a DIB transfer: the image and the part of it drawn, in image rows counted from the top.
struct TDIBSource {
  const BITMAPINFO* Info = nullptr;
  const void* Bits = nullptr;
  TRect Rect;  // inside the image
};

// Decodes Source.Rect into 0x00RRGGBB pixels, top row first, `stride` pixels apart; any DIB depth the service reads.
void DecodeDIBSource(const TDIBSource& Source, std::uint32_t* Out, std::size_t Stride);

// A pattern brush's tile: Width x Height pixels 0x00RRGGBB, top row first, repeated so that tile pixel (0, 0)
// falls on Origin and every Width / Height device pixels from there.
struct TPatternTile {
  const std::uint32_t* Pixels = nullptr;
  int Width = 0, Height = 0;
  TPoint Origin;
};

// One run of glyphs in one font face, as the screen's text layout placed them: glyph i's pen position is
// (X[i], Baseline) in device pixels. The face is the same FreeType face file the screen draws with, at Em pixels.
struct TGlyphRun {
  std::string FontFile;
  int FaceIndex = 0;
  int Em = 0;
  bool SyntheticBold = false;
  bool SyntheticItalic = false;
  std::vector<unsigned long> Glyphs;  // FreeType glyph indices
  std::vector<int> X;
  int Baseline = 0;
  std::string Text;                   // what the glyphs say, UTF-8, one character per glyph
  std::vector<int> TextBytes;         // bytes of Text per glyph
  COLORREF Color = 0;
};

// The calls a device may or may not perform beyond solid fills and pictures, which every device performs.
enum class TDeviceCall { PatternFill, Line, Glyphs };

// What a device-backed DC forwards. Everything is in device pixels (logical plus the viewport origin); `Clip`
// holds the rectangles drawing may reach (the DC's clip within the device's area), never empty when a call is
// made. A call the device does not perform (Performs false) fails as the platform fails, before anything of it
// is drawn: 0 or FALSE, GetLastError() ERROR_NOT_SUPPORTED. Raster operations other than plain copies need the
// page's pixels and are refused by the DC before they reach a device.
class TRecordingDevice {
 public:
  virtual ~TRecordingDevice() = default;
  virtual bool Performs(TDeviceCall /*Call*/) const { return false; }
  // A solid fill of `R` (the clip rectangles lie inside it).
  virtual void RecordFill(const TRect& R, COLORREF Color, const std::vector<TRect>& Clip) = 0;
  // `Source` scaled into `Dest` by nearest neighbour, mirrored along an axis when asked: one picture on the page.
  virtual void RecordImage(const TRect& Dest, bool MirrorX, bool MirrorY, const TDIBSource& Source,
                           const std::vector<TRect>& Clip) = 0;
  // `R` filled with a tiled pattern.
  virtual void RecordPatternFill(const TRect& /*R*/, const TPatternTile& /*Tile*/,
                                 const std::vector<TRect>& /*Clip*/) {}
  // A one-pixel line from `From` up to, not including, `To`, as the screen's lines run.
  virtual void RecordLine(TPoint /*From*/, TPoint /*To*/, COLORREF /*Color*/, const std::vector<TRect>& /*Clip*/) {}
  // Glyphs in their face, at their places.
  virtual void RecordGlyphs(const TGlyphRun& /*Run*/, const std::vector<TRect>& /*Clip*/) {}
};

// A DC whose drawing goes to `Device`; GetDeviceCaps reports `Caps` (HorzRes x VertRes is the area drawn on).
// Freed with DeleteDC; the device must outlive it.
HDC CreateRecordingDC(TRecordingDevice* Device, const TDeviceCaps& Caps);
// Changes what a device-backed DC reports and the area it draws on (a new page of another size, a new scale).
void SetRecordingDCCaps(HDC DC, const TDeviceCaps& Caps);

}  // namespace vcl
