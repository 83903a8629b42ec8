// The PNG encoding of a surface through cairo's image surface, which reads our x8r8g8b8 pixels in place: its RGB24
// format is the same layout, and its stride for our width is our row length.
#include "gdi/png_writer.h"

#include <cairo.h>

namespace vcl {

namespace {

struct TPngWrite {
  const TPngSink& Sink;
  bool Stopped = false;
};

cairo_status_t WritePiece(void* Closure, const unsigned char* Data, unsigned int Length) {
  auto* write = static_cast<TPngWrite*>(Closure);
  if (write->Sink(Data, Length)) return CAIRO_STATUS_SUCCESS;
  write->Stopped = true;
  return CAIRO_STATUS_WRITE_ERROR;
}

// The surface's pixels seen as a cairo image, for the length of a scope; cairo only reads them here.
class TCairoImageView {
 public:
  explicit TCairoImageView(const TSurface& Surface)
      : FImage(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(Surface.Pixels())), CAIRO_FORMAT_RGB24,
            Surface.Width(), Surface.Height(), Surface.Stride() * int(sizeof(std::uint32_t)))) {}
  ~TCairoImageView() { cairo_surface_destroy(FImage); }
  TCairoImageView(const TCairoImageView&) = delete;
  TCairoImageView& operator=(const TCairoImageView&) = delete;

  cairo_surface_t* Image() const { return FImage; }

 private:
  cairo_surface_t* FImage;
};

}  // namespace

std::string WriteSurfacePng(const TSurface& Surface, const TPngSink& Sink) {
  if (Surface.Width() <= 0 || Surface.Height() <= 0 || !Surface.Pixels()) return "The image has no pixels";
  if (Surface.Stride() * int(sizeof(std::uint32_t)) != cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, Surface.Width()))
    return "The image's rows are not laid out as a PNG encoder reads them";
  const TCairoImageView view(Surface);
  if (cairo_surface_status(view.Image()) != CAIRO_STATUS_SUCCESS)
    return cairo_status_to_string(cairo_surface_status(view.Image()));
  TPngWrite write{Sink};
  const cairo_status_t status = cairo_surface_write_to_png_stream(view.Image(), &WritePiece, &write);
  if (write.Stopped) return "Writing the image was stopped";
  if (status != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(status);
  return {};
}

}  // namespace vcl
