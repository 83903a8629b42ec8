// The vector drawing device on cairo.
#include "vector/cairo_device.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/sysutils.h"

namespace vcl {

namespace {

// A cairo object's failure to be made is running out of memory: cairo makes everything else it is asked for.
void CheckMade(cairo_status_t Status) {
  if (Status != CAIRO_STATUS_SUCCESS) throw EOutOfMemory(strings::SOutOfMemory);
}

}  // namespace

TCairoDevice::~TCairoDevice() {
  for (auto& [key, face] : FFaces) cairo_font_face_destroy(face);
}

void TCairoDevice::SetColor(COLORREF Color) {
  cairo_set_source_rgb(FCairo, (Color & 0xFF) / 255.0, ((Color >> 8) & 0xFF) / 255.0, ((Color >> 16) & 0xFF) / 255.0);
}

void TCairoDevice::ClipTo(const std::vector<TRect>& Clip, const TRect& Area) {
  if (Clip.size() == 1 && Clip[0] == Area) return;
  for (const TRect& r : Clip) cairo_rectangle(FCairo, r.Left, r.Top, r.Width(), r.Height());
  cairo_clip(FCairo);
}

void TCairoDevice::RecordFill(const TRect& /*R*/, COLORREF Color, const std::vector<TRect>& Clip) {
  cairo_save(FCairo);
  SetColor(Color);
  // The fill is its clip: the rectangles already lie inside R.
  for (const TRect& r : Clip) cairo_rectangle(FCairo, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(FCairo);
  cairo_restore(FCairo);
}

void TCairoDevice::RecordImage(const TRect& Dest, bool MirrorX, bool MirrorY, const TDIBSource& Source,
                               const std::vector<TRect>& Clip) {
  const int w = Source.Rect.Width(), h = Source.Rect.Height();
  // The page keeps the source's pixels once, at their own size; the page scales them with the nearest filter.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    throw EOutOfMemory(strings::SOutOfMemory);
  }
  cairo_surface_flush(image);
  DecodeDIBSource(Source, reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image)),
                  std::size_t(cairo_image_surface_get_stride(image)) / 4);
  cairo_surface_mark_dirty(image);

  cairo_save(FCairo);
  ClipTo(Clip, Dest);
  cairo_translate(FCairo, MirrorX ? Dest.Right : Dest.Left, MirrorY ? Dest.Bottom : Dest.Top);
  cairo_scale(FCairo, (MirrorX ? -1.0 : 1.0) * Dest.Width() / w, (MirrorY ? -1.0 : 1.0) * Dest.Height() / h);
  cairo_set_source_surface(FCairo, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(FCairo), CAIRO_FILTER_NEAREST);
  cairo_paint(FCairo);
  cairo_restore(FCairo);
  // The page holds its own reference until it is written.
  cairo_surface_destroy(image);
}

void TCairoDevice::RecordPatternFill(const TRect& /*R*/, const TPatternTile& Tile, const std::vector<TRect>& Clip) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Tile.Width, Tile.Height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    throw EOutOfMemory(strings::SOutOfMemory);
  }
  cairo_surface_flush(image);
  auto* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < Tile.Height; ++y)
    std::memcpy(data + std::ptrdiff_t(y) * stride, Tile.Pixels + std::size_t(y) * std::size_t(Tile.Width),
                std::size_t(Tile.Width) * 4);
  cairo_surface_mark_dirty(image);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
  cairo_surface_destroy(image);
  CheckMade(cairo_pattern_status(pattern));
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, -Tile.Origin.X, -Tile.Origin.Y);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_save(FCairo);
  cairo_set_source(FCairo, pattern);
  for (const TRect& r : Clip) cairo_rectangle(FCairo, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(FCairo);
  cairo_restore(FCairo);
  cairo_pattern_destroy(pattern);
}

void TCairoDevice::RecordLine(TPoint From, TPoint To, COLORREF Color, const std::vector<TRect>& Clip) {
  cairo_save(FCairo);
  SetColor(Color);
  for (const TRect& r : Clip) cairo_rectangle(FCairo, r.Left, r.Top, r.Width(), r.Height());
  cairo_clip(FCairo);
  if (From.Y == To.Y || From.X == To.X) {
    // Straight lines are the pixels they cover: from the first pixel up to the one before the end point.
    const bool horizontal = From.Y == To.Y;
    const int a = horizontal ? From.X : From.Y, b = horizontal ? To.X : To.Y;
    const double lo = a < b ? a : b + 1, hi = a < b ? b : a + 1;
    if (horizontal) cairo_rectangle(FCairo, lo, From.Y, hi - lo, 1);
    else cairo_rectangle(FCairo, From.X, lo, 1, hi - lo);
    cairo_fill(FCairo);
  } else {
    // A slanted line runs through the centres of its pixels, one pixel wide, over the whole extent of its first
    // to its last pixel along the major axis: half a pixel before the first centre to half a pixel short of the
    // end point's centre, which is not drawn.
    const double dx = double(To.X) - From.X, dy = double(To.Y) - From.Y;
    const double steps = std::max(std::fabs(dx), std::fabs(dy));
    const double before = -0.5 / steps, after = (steps - 0.5) / steps;
    cairo_set_line_width(FCairo, 1.0);
    cairo_set_line_cap(FCairo, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(FCairo, From.X + 0.5 + dx * before, From.Y + 0.5 + dy * before);
    cairo_line_to(FCairo, From.X + 0.5 + dx * after, From.Y + 0.5 + dy * after);
    cairo_stroke(FCairo);
  }
  cairo_restore(FCairo);
}

cairo_font_face_t* TCairoDevice::Face(const TGlyphRun& Run) {
  const auto key = std::make_tuple(Run.FontFile, Run.FaceIndex, Run.SyntheticBold, Run.SyntheticItalic);
  if (auto found = FFaces.find(key); found != FFaces.end()) return found->second;
  // The same file and face the screen draws with; cairo opens it itself, so the screen's face keeps its size.
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) throw EOutOfMemory(strings::SOutOfMemory);
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(Run.FontFile.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, Run.FaceIndex);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    throw EOutOfResources(strings::SOutOfResources);
  }
  unsigned synthesize = 0;
  if (Run.SyntheticBold) synthesize |= CAIRO_FT_SYNTHESIZE_BOLD;
  if (Run.SyntheticItalic) synthesize |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
  if (synthesize) cairo_ft_font_face_set_synthesize(face, synthesize);
  FFaces.emplace(key, face);
  return face;
}

void TCairoDevice::RecordGlyphs(const TGlyphRun& Run, const std::vector<TRect>& Clip) {
  cairo_font_face_t* face = Face(Run);
  std::vector<cairo_glyph_t> glyphs(Run.Glyphs.size());
  std::vector<cairo_text_cluster_t> clusters(Run.Glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    glyphs[i] = cairo_glyph_t{Run.Glyphs[i], double(Run.X[i]), double(Run.Baseline)};
    clusters[i] = cairo_text_cluster_t{Run.TextBytes[i], 1};
  }
  cairo_save(FCairo);
  for (const TRect& r : Clip) cairo_rectangle(FCairo, r.Left, r.Top, r.Width(), r.Height());
  cairo_clip(FCairo);
  cairo_set_font_face(FCairo, face);
  cairo_set_font_size(FCairo, Run.Em);
  // Outlines as the face defines them: the glyphs' places come from the screen's layout, not from hinting.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(FCairo, options);
  cairo_font_options_destroy(options);
  SetColor(Run.Color);
  cairo_show_text_glyphs(FCairo, Run.Text.data(), int(Run.Text.size()), glyphs.data(), int(glyphs.size()),
                         clusters.data(), int(clusters.size()), cairo_text_cluster_flags_t(0));
  if (FObserver) FObserver(Run, FCairo);
  cairo_restore(FCairo);
}

}  // namespace vcl
