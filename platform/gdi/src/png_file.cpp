// PNG files of surfaces and bitmaps, written by cairo.
#include <cairo.h>

#include "base/file_replacement.h"
#include "gdi/file_output.h"
#include "gdi_object.h"

namespace vcl {

void SaveSurfaceToPng(const TSurface& Surface, const std::string& FileName) {
  TFileReplacement file(FileName);
  // A surface's pixels are cairo's RGB24 (x8r8g8b8) row for row: cairo reads them where they are.
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(Surface.Pixels())), CAIRO_FORMAT_RGB24,
      Surface.Width(), Surface.Height(), Surface.Stride() * 4);
  const cairo_status_t status = cairo_surface_write_to_png_stream(
      image,
      [](void* closure, const unsigned char* data, unsigned int length) {
        return static_cast<TFileReplacement*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                             : CAIRO_STATUS_WRITE_ERROR;
      },
      &file);
  cairo_surface_destroy(image);
  if (status != CAIRO_STATUS_SUCCESS) file.Fail(cairo_status_to_string(status));
  file.Commit();
}

void SaveBitmapToPng(HBITMAP Bitmap, const std::string& FileName) {
  TBitmapObject* bitmap = AsBitmap(Bitmap);
  if (!bitmap) throw EInvalidGraphic(strings::SInvalidBitmap);
  SaveSurfaceToPng(bitmap->Surface, FileName);
}

}  // namespace vcl
