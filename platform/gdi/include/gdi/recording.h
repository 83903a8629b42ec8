// Drawing devices: every DC hands its drawing to one device, in device pixels and cut to its clip. A DC made
// for a surface (window surfaces, bitmaps, memory DCs) has the raster device, which puts pixels on it; a DC made
// with CreateRecordingDC has the device it was made for (the vector device of vector_document.h, which writes
// PDF, SVG and PostScript pages through cairo, is one). The drawing calls are the same for all of them, and
// know nothing of the device behind this interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "gdi/surface.h"

struct pixman_region32;  // pixman's region type, as pixman.h declares it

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
  TRect Reach;                        // where the glyphs' ink may lie: a clip that holds all of it cuts nothing
  bool Opaque = false;                // whether Cell is filled with Background beneath the glyphs
  COLORREF Background = 0;
  TRect Cell;                         // the run's box: its advances by the font's height
  std::vector<TRect> Lines;           // underlines and strike-outs, solid in Color over the glyphs
};

// The part of the page a drawing call may reach, in device pixels: the DC's clip within the device's area, seen
// from the area the call draws in. Worked out once by the call; a raster device walks the region itself, a
// vector device takes its rectangles.
class TDeviceClip {
 public:
  TDeviceClip(const ::pixman_region32* Region, const TRect& Area) : FRegion(Region), FArea(Area) {}
  const ::pixman_region32* Region() const { return FRegion; }
  const TRect& Area() const { return FArea; }
  // The rectangles of the clip that meet Area, cut to it; empty when nothing of Area can be drawn.
  std::vector<TRect> Rects() const;

 private:
  const ::pixman_region32* FRegion;
  TRect FArea;
};

// A ternary raster operation (bits 16..23 of a ROP code) with the DC's brush as its pattern: a solid colour, or
// none when the brush paints no solid colour (an operation using the pattern then draws nothing).
struct TRasterOp {
  unsigned Code = 0xCC;  // SRCCOPY
  bool PatternPaints = true;
  COLORREF Pattern = 0;
};

// A DIB scaled by nearest neighbour into Width x Height device pixels from Origin, mirrored along an axis when
// asked. The source rectangle is in image rows counted from the top and may leave the image: what it samples
// outside the image is not drawn.
struct TImageTransfer {
  TPoint Origin;
  long long Width = 0, Height = 0;
  bool MirrorX = false, MirrorY = false;
  const BITMAPINFO* Info = nullptr;
  const void* Bits = nullptr;
  long long SourceLeft = 0, SourceTop = 0, SourceWidth = 0, SourceHeight = 0;
  TRasterOp Op;
};

// One line of text as a drawing call hands it over (the drawing service's own description).
struct TTextDrawing;
// The glyphs of a line of text for a device that draws outlines, and the area they may reach (their reach cut
// to the rectangle the text is bound to); false when that area is empty.
bool GlyphRunOf(const TTextDrawing& Run, TGlyphRun* Glyphs, TRect* Area);

// A drawing device: what a DC hands its drawing to, in device pixels (logical plus the viewport origin), cut to
// a clip the call works out. Every DC holds one: the raster device draws on the DC's surface (windows, bitmaps,
// memory DCs), a vector device writes shapes (the vector document's PDF, SVG and PostScript pages). A call a
// device cannot perform (the raster operations that read the page's pixels, on a device that keeps none) is
// refused as the platform refuses it, before anything of it is drawn: the device sets GetLastError() (to
// ERROR_NOT_SUPPORTED, see RefuseDeviceCall) and answers false, and the drawing call fails with 0.
class TDrawingDevice {
 public:
  virtual ~TDrawingDevice() = default;
  // `R` filled with one colour under a binary raster operation (R2_x).
  virtual bool Fill(const TRect& R, COLORREF Color, int Rop2, const TDeviceClip& Clip) = 0;
  // `R` filled with a tiled pattern under a binary raster operation.
  virtual bool FillPattern(const TRect& R, const TPatternTile& Tile, int Rop2, const TDeviceClip& Clip) = 0;
  // `R` under a ternary raster operation that reads no source (bits 16..23 of a ROP code), with a solid pattern
  // colour or, when `Tile` is given, a tiled one.
  virtual bool ApplyPattern(const TRect& R, unsigned Code, COLORREF Pattern, const TPatternTile* Tile,
                            const TDeviceClip& Clip) = 0;
  // A one-pixel line from (X0, Y0) up to, not including, (X1, Y1) under a binary raster operation, as the
  // screen's lines run. The ends are 64-bit so that a line running far off the page keeps its slope.
  virtual bool Line(long long X0, long long Y0, long long X1, long long Y1, COLORREF Color, int Rop2,
                    const TDeviceClip& Clip) = 0;
  // Every other pixel of the frame of `R` inverted, on a checkerboard whose black squares include `Phase`, so
  // that the same frame drawn twice restores the page (the focus rectangle).
  virtual bool InvertFrameDots(const TRect& R, TPoint Phase, const TDeviceClip& Clip) = 0;
  // The colour of the page's pixel `P`, or CLR_INVALID when it lies outside the clip.
  virtual COLORREF ReadPixel(TPoint P, const TDeviceClip& Clip) = 0;
  // A DIB scaled onto the page (StretchDIBits).
  virtual bool StretchImage(const TImageTransfer& Image, const TDeviceClip& Clip) = 0;
  // A block transfer (BitBlt) of `Source`'s pixels from SourceTopLeft into `Dest`; only the part that has source
  // pixels is drawn. By default the part is drawn as a picture through StretchImage.
  virtual bool CopySurface(const TRect& Dest, const TSurface& Source, TPoint SourceTopLeft, const TRasterOp& Op,
                           const TDeviceClip& Clip);

  // One line of text in the DC's font, colours and background mode: its background when opaque, its glyphs,
  // then its underline and strike-out. A device that keeps shapes draws it as a TGlyphRun (GlyphRunOf).
  virtual bool Text(const TTextDrawing& Run, const TDeviceClip& Clip) = 0;

 protected:
  // The one picture a plain copy draws: the destination and the part of the image; false (the last error set:
  // ERROR_NOT_SUPPORTED for an operation that reads the page, ERROR_INVALID_PARAMETER for a source rectangle
  // leaving the image) when the transfer is not that. For devices that keep pictures rather than pixels.
  static bool PlainPicture(const TImageTransfer& Image, TRect* Dest, TDIBSource* Source);
};

// The name device-backed DCs' devices had before the raster device joined them.
using TRecordingDevice = TDrawingDevice;

// Refuses a drawing call the device cannot perform, the platform's way: ERROR_NOT_SUPPORTED, and false.
bool RefuseDeviceCall();

// A DC whose drawing goes to `Device`; GetDeviceCaps reports `Caps` (HorzRes x VertRes is the area drawn on).
// Freed with DeleteDC; the device must outlive it.
HDC CreateRecordingDC(TRecordingDevice* Device, const TDeviceCaps& Caps);
// Changes what a device-backed DC reports and the area it draws on (a new page of another size, a new scale).
void SetRecordingDCCaps(HDC DC, const TDeviceCaps& Caps);

}  // namespace vcl
