// Internal: the raster device, which puts a DC's drawing on the pixels of the DC's surface (windows, bitmaps,
// memory DCs). Every DC has one; a DC with no surface draws nothing through it.
#pragma once

#include "gdi/recording.h"

namespace vcl {

struct TDeviceContext;

class TRasterDevice final : public TDrawingDevice {
 public:
  // Draws on whatever surface `DC` has at the time of each call; the DC owns the device.
  explicit TRasterDevice(TDeviceContext& DC) : FDC(DC) {}
  TRasterDevice(const TRasterDevice&) = delete;
  TRasterDevice& operator=(const TRasterDevice&) = delete;

  bool Fill(const TRect& R, COLORREF Color, int Rop2, const TDeviceClip& Clip) override;
  bool FillPattern(const TRect& R, const TPatternTile& Tile, int Rop2, const TDeviceClip& Clip) override;
  bool ApplyPattern(const TRect& R, unsigned Code, COLORREF Pattern, const TPatternTile* Tile,
                    const TDeviceClip& Clip) override;
  bool Line(long long X0, long long Y0, long long X1, long long Y1, COLORREF Color, int Rop2,
            const TDeviceClip& Clip) override;
  bool InvertFrameDots(const TRect& R, TPoint Phase, const TDeviceClip& Clip) override;
  COLORREF ReadPixel(TPoint P, const TDeviceClip& Clip) override;
  bool StretchImage(const TImageTransfer& Image, const TDeviceClip& Clip) override;
  bool CopySurface(const TRect& Dest, const TSurface& Source, TPoint SourceTopLeft, const TRasterOp& Op,
                   const TDeviceClip& Clip) override;
  bool Text(const TTextDrawing& Run, const TDeviceClip& Clip) override;

 private:
  TDeviceContext& FDC;
};

}  // namespace vcl
