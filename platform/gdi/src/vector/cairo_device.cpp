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

TCairoDevice::TCairoDevice(cairo_t* Cairo) : FCairo(Cairo) {
  // Outlines as the faces define them: the glyphs' places come from the screen's layout, not from hinting. Set
  // once in the context's outermost state, which every drawing call's save and restore keeps.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(FCairo, options);
  cairo_font_options_destroy(options);
}

bool TCairoDevice::Covers(const std::vector<TRect>& Clip, const TRect& Area) {
  return Clip.size() == 1 && Clip[0].Left <= Area.Left && Clip[0].Top <= Area.Top && Clip[0].Right >= Area.Right &&
         Clip[0].Bottom >= Area.Bottom;
}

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

void TCairoDevice::FillRects(const std::vector<TRect>& Clip, const TRect& R, COLORREF Color) {
  cairo_save(FCairo);
  SetColor(Color);
  // The fill is its clip.
  bool any = false;
  for (const TRect& c : Clip) {
    TRect r;
    if (!IntersectRect(r, c, R)) continue;
    cairo_rectangle(FCairo, r.Left, r.Top, r.Width(), r.Height());
    any = true;
  }
  if (any) cairo_fill(FCairo);
  cairo_restore(FCairo);
}

bool TCairoDevice::Fill(const TRect& R, COLORREF Color, int Rop2, const TDeviceClip& Clip) {
  if (Rop2 != R2_COPYPEN) return RefuseDeviceCall();
  const std::vector<TRect> clip = Clip.Rects();
  if (!clip.empty()) FillRects(clip, R, Color);
  return true;
}

bool TCairoDevice::ApplyPattern(const TRect& /*R*/, unsigned /*Code*/, COLORREF /*Pattern*/,
                                const TPatternTile* /*Tile*/, const TDeviceClip& /*Clip*/) {
  return RefuseDeviceCall();
}

bool TCairoDevice::InvertFrameDots(const TRect& /*R*/, TPoint /*Phase*/, const TDeviceClip& /*Clip*/) {
  return RefuseDeviceCall();
}

COLORREF TCairoDevice::ReadPixel(TPoint /*P*/, const TDeviceClip& /*Clip*/) {
  RefuseDeviceCall();
  return CLR_INVALID;
}

bool TCairoDevice::StretchImage(const TImageTransfer& Image, const TDeviceClip& Clip) {
  TRect dest;
  TDIBSource source;
  if (!PlainPicture(Image, &dest, &source)) return false;
  const std::vector<TRect> clip = Clip.Rects();
  if (!clip.empty()) DrawPicture(dest, Image.MirrorX, Image.MirrorY, source, clip);
  return true;
}

void TCairoDevice::DrawPicture(const TRect& Dest, bool MirrorX, bool MirrorY, const TDIBSource& Source,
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

bool TCairoDevice::FillPattern(const TRect& /*R*/, const TPatternTile& Tile, int Rop2, const TDeviceClip& Clip) {
  if (Rop2 != R2_COPYPEN) return RefuseDeviceCall();
  const std::vector<TRect> clip = Clip.Rects();
  if (clip.empty()) return true;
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
  for (const TRect& r : clip) cairo_rectangle(FCairo, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(FCairo);
  cairo_restore(FCairo);
  cairo_pattern_destroy(pattern);
  return true;
}

bool TCairoDevice::Line(long long X0, long long Y0, long long X1, long long Y1, COLORREF Color, int Rop2,
                        const TDeviceClip& DeviceClip) {
  // Only the plain pen draws without reading the page.
  if (Rop2 != R2_COPYPEN) return RefuseDeviceCall();
  const TPoint From{ClampToInt(X0), ClampToInt(Y0)}, To{ClampToInt(X1), ClampToInt(Y1)};
  if (From == To) return true;
  const std::vector<TRect> Clip = DeviceClip.Rects();
  if (Clip.empty()) return true;
  cairo_save(FCairo);
  SetColor(Color);
  // A line inside a single clip rectangle (the common case: no clip region) needs no clip of its own.
  const TRect box{std::min(From.X, To.X), std::min(From.Y, To.Y), std::max(From.X, To.X) + 1,
                  std::max(From.Y, To.Y) + 1};
  if (!Covers(Clip, box)) {
    for (const TRect& r : Clip) cairo_rectangle(FCairo, r.Left, r.Top, r.Width(), r.Height());
    cairo_clip(FCairo);
  }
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
  return true;
}

cairo_font_face_t* TCairoDevice::Face(const TGlyphRun& Run) {
  // Runs come in long stretches of one face: the last one answers without a look-up.
  if (FLastFace && Run.FaceIndex == std::get<1>(FLastKey) && Run.SyntheticBold == std::get<2>(FLastKey) &&
      Run.SyntheticItalic == std::get<3>(FLastKey) && Run.FontFile == std::get<0>(FLastKey))
    return FLastFace;
  const auto key = std::make_tuple(Run.FontFile, Run.FaceIndex, Run.SyntheticBold, Run.SyntheticItalic);
  if (auto found = FFaces.find(key); found != FFaces.end()) {
    FLastKey = key;
    return FLastFace = found->second;
  }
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
  FLastKey = key;
  return FLastFace = face;
}

bool TCairoDevice::Text(const TTextDrawing& Drawing, const TDeviceClip& Clip) {
  TGlyphRun Run;
  TRect area;
  if (!GlyphRunOf(Drawing, &Run, &area)) return true;
  const std::vector<TRect> clip = TDeviceClip(Clip.Region(), area).Rects();
  if (clip.empty()) return true;
  if (Run.Opaque) FillRects(clip, Run.Cell, Run.Background);
  if (!Run.Glyphs.empty()) ShowGlyphs(Run, clip);
  for (const TRect& line : Run.Lines) FillRects(clip, line, Run.Color);
  return true;
}

void TCairoDevice::ShowGlyphs(const TGlyphRun& Run, const std::vector<TRect>& Clip) {
  cairo_font_face_t* face = Face(Run);
  std::vector<cairo_glyph_t> glyphs(Run.Glyphs.size());
  std::vector<cairo_text_cluster_t> clusters(Run.Glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    glyphs[i] = cairo_glyph_t{Run.Glyphs[i], double(Run.X[i]), double(Run.Baseline)};
    clusters[i] = cairo_text_cluster_t{Run.TextBytes[i], 1};
  }
  cairo_save(FCairo);
  // A run whose reach lies inside a single clip rectangle (no clip region, no rectangle to cut it to) needs no clip
  // of its own.
  if (!Covers(Clip, Run.Reach)) {
    for (const TRect& r : Clip) cairo_rectangle(FCairo, r.Left, r.Top, r.Width(), r.Height());
    cairo_clip(FCairo);
  }
  cairo_set_font_face(FCairo, face);
  cairo_set_font_size(FCairo, Run.Em);
  SetColor(Run.Color);
  cairo_show_text_glyphs(FCairo, Run.Text.data(), int(Run.Text.size()), glyphs.data(), int(glyphs.size()),
                         clusters.data(), int(clusters.size()), cairo_text_cluster_flags_t(0));
  if (FObserver) FObserver(Run, FCairo);
  cairo_restore(FCairo);
}

}  // namespace vcl
