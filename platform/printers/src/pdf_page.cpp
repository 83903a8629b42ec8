// The PDF page of a print job.
#include "pdf_page.h"

#include <cairo-pdf.h>

#include "base/sysutils.h"

namespace vcl {

// Sets up user space so that one unit is a printer pixel counted from the printable area's corner.
// At 600 dpi with LeftPt 18, x = 300 lands at 18 + 300 * 72 / 600 = 54 points.
TPdfPage::TPdfPage(const TPageFormat& Format) {
  FSurface = cairo_pdf_surface_create_for_stream(&TPdfPage::Write, this, Format.WidthPt, Format.HeightPt);
  FCairo = cairo_create(FSurface);
  // A context made on a failed surface carries that surface's error, so one check covers both. The
  // destructor does not run when the constructor throws, hence the release here.
  if (cairo_status(FCairo) != CAIRO_STATUS_SUCCESS) {
    const char* text = cairo_status_to_string(cairo_status(FCairo));
    cairo_destroy(FCairo);
    cairo_surface_destroy(FSurface);
    throw EPrinter(text);
  }
  // Must come before the scale: the offset is in points, not pixels.
  cairo_translate(FCairo, Format.LeftPt, Format.TopPt);
  cairo_scale(FCairo, 72.0 / Format.DpiX, 72.0 / Format.DpiY);
}

TPdfPage::~TPdfPage() {
  cairo_destroy(FCairo);
  cairo_surface_destroy(FSurface);
}

// Closure is the page itself, which therefore has to stay at one address while the surface lives.
cairo_status_t TPdfPage::Write(void* Closure, const unsigned char* Data, unsigned int Length) {
  auto* self = static_cast<TPdfPage*>(Closure);
  self->FBytes.insert(self->FBytes.end(), Data, Data + Length);
  return CAIRO_STATUS_SUCCESS;
}

void TPdfPage::ClipTo(const std::vector<TRect>& Clip, const TRect& Area) {
  if (Clip.size() == 1 && Clip[0] == Area) return;
  // An empty Clip leaves an empty path, which clips everything away.
  for (const TRect& r : Clip) cairo_rectangle(FCairo, r.Left, r.Top, r.Width(), r.Height());
  cairo_clip(FCairo);
}

void TPdfPage::RecordFill(const TRect& /*R*/, COLORREF Color, const std::vector<TRect>& Clip) {
  cairo_save(FCairo);
  // A COLORREF keeps red in its lowest byte: 0x0000FF is pure red.
  cairo_set_source_rgb(FCairo, (Color & 0xFF) / 255.0, ((Color >> 8) & 0xFF) / 255.0, ((Color >> 16) & 0xFF) / 255.0);
  // The fill is its clip: the rectangles already lie inside R.
  for (const TRect& r : Clip) cairo_rectangle(FCairo, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(FCairo);
  cairo_restore(FCairo);
}

void TPdfPage::RecordImage(const TRect& Dest, bool MirrorX, bool MirrorY, const TDIBSource& Source,
                           const std::vector<TRect>& Clip) {
  const int w = Source.Rect.Width(), h = Source.Rect.Height();
  // The page keeps the source's pixels once, at their own size; the PDF scales them with the nearest filter.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    throw EOutOfMemory(strings::SOutOfMemory);
  }
  cairo_surface_flush(image);
  // The stride is in bytes, the decoder's row step in 32-bit pixels.
  DecodeDIBSource(Source, reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image)),
                  std::size_t(cairo_image_surface_get_stride(image)) / 4);
  cairo_surface_mark_dirty(image);

  cairo_save(FCairo);
  ClipTo(Clip, Dest);
  // Mirroring starts at the far edge and scales negatively: with Dest from 100 to 300 and w = 50,
  // source x = 0 falls on 300 and x = 50 on 100.
  cairo_translate(FCairo, MirrorX ? Dest.Right : Dest.Left, MirrorY ? Dest.Bottom : Dest.Top);
  cairo_scale(FCairo, (MirrorX ? -1.0 : 1.0) * Dest.Width() / w, (MirrorY ? -1.0 : 1.0) * Dest.Height() / h);
  cairo_set_source_surface(FCairo, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(FCairo), CAIRO_FILTER_NEAREST);
  cairo_paint(FCairo);
  cairo_restore(FCairo);
  // The page holds its own reference until it is written.
  cairo_surface_destroy(image);
}

std::vector<std::uint8_t> TPdfPage::Finish() {
  cairo_show_page(FCairo);
  // Finishing flushes the remaining output through Write, so FBytes is complete only after this;
  // nothing can be recorded afterwards.
  cairo_surface_finish(FSurface);
  const cairo_status_t status = cairo_surface_status(FSurface);
  if (status != CAIRO_STATUS_SUCCESS) throw EPrinter(cairo_status_to_string(status));
  return std::move(FBytes);
}

}  // namespace vcl
