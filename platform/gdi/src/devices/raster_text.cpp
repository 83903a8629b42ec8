// The raster device's text: anti-aliased glyphs blended onto the surface with the text painter.
#include "devices/raster_device.h"

#include "device_context.h"
#include "text/text_painter.h"
#include "text/text_record.h"
#include "text/text_run.h"

namespace vcl {

bool TRasterDevice::Text(const TTextDrawing& Run, const TDeviceClip& Clip) {
  if (!FDC.Surface) return true;
  TTextPainter painter(*FDC.Surface, Clip.Region(), Run.Bound);
  PaintTextRun(painter, *Run.Font, *Run.State, *Run.Run, Run.Origin);
  return true;
}

}  // namespace vcl
