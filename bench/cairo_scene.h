// A scene of boxes, captions and connectors drawn by cairo as a careful cairo program draws it, on any cairo
// surface (an image for the paint references, a PDF for the export references), with the very font file the
// drawing service resolves "Tahoma" to.
#pragma once

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "gdi/gdi_internal.h"
#include "place_scenes.h"

namespace velmorin_bench {

// The caption font of the scenes (Tahoma at kEm pixels) as a cairo font face over its FreeType face.
class TCairoSceneFont {
 public:
  TCairoSceneFont() {
    vcl::LOGFONTA lf;
    lf.lfHeight = -kEm;
    lf.lfCharSet = vcl::ANSI_CHARSET;
    std::strncpy(lf.lfFaceName, "Tahoma", sizeof lf.lfFaceName - 1);
    vcl::HFONT font = vcl::CreateFontIndirectA(&lf);
    const std::string file = vcl::FontFilePath(font);
    vcl::DeleteObject(font);
    FT_Init_FreeType(&FLibrary);
    if (FT_New_Face(FLibrary, file.c_str(), 0, &FFace) != 0) FFace = nullptr;
    if (FFace) FFontFace = cairo_ft_font_face_create_for_ft_face(FFace, 0);
  }
  ~TCairoSceneFont() {
    if (FFontFace) cairo_font_face_destroy(FFontFace);
    if (FFace) FT_Done_Face(FFace);
    FT_Done_FreeType(FLibrary);
  }
  TCairoSceneFont(const TCairoSceneFont&) = delete;
  TCairoSceneFont& operator=(const TCairoSceneFont&) = delete;
  bool Ok() const { return FFontFace != nullptr; }

  // Sets the font on Cr (grey antialiasing, metrics hinted as the drawing service lays text out) and gives its
  // extents.
  cairo_font_extents_t Select(cairo_t* Cr) const {
    cairo_set_font_face(Cr, FFontFace);
    cairo_set_font_size(Cr, kEm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(Cr, options);
    cairo_font_options_destroy(options);
    cairo_font_extents_t extents;
    cairo_font_extents(Cr, &extents);
    return extents;
  }

 private:
  FT_Library FLibrary = nullptr;
  FT_Face FFace = nullptr;
  cairo_font_face_t* FFontFace = nullptr;
};

// How the scene is drawn: only what meets the layout's viewport (a paint of the window) or all of it (an export);
// each connector stroked on its own (cairo's fast path for one unantialiased line on an image) or all of them as
// one path (one stroke operator in a document).
struct TCairoSceneStyle {
  bool OnlyInView = true;
  bool OnePath = false;
};

inline void SetSceneSource(cairo_t* Cr, vcl::TColor C) {
  const std::uint32_t v = std::uint32_t(C);
  cairo_set_source_rgb(Cr, (v & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, ((v >> 16) & 0xFF) / 255.0);
}

// Background, connectors, then each box (face, centred caption, raised frame) over them; pixel-exact rectangles
// and lines. Cr has the scene's font selected (Extents are its extents).
inline void DrawCairoScene(cairo_t* Cr, const TLayout& Layout, const std::vector<TConnector>& Lines,
                           const cairo_font_extents_t& Extents, TCairoSceneStyle Style) {
  cairo_set_source_rgb(Cr, 1, 1, 1);
  cairo_paint(Cr);
  cairo_set_source_rgb(Cr, 0, 0, 0);
  cairo_set_line_width(Cr, 1);
  for (const TConnector& c : Lines) {
    if (Style.OnlyInView && !ConnectorInView(Layout, c)) continue;
    // Pixel centres, so the 1-px line covers whole pixels.
    cairo_move_to(Cr, c.From.X + 0.5, c.From.Y + 0.5);
    cairo_line_to(Cr, c.To.X + 0.5, c.To.Y + 0.5);
    if (!Style.OnePath) cairo_stroke(Cr);
  }
  if (Style.OnePath) cairo_stroke(Cr);
  for (const TBox& b : Layout.Boxes) {
    if (Style.OnlyInView && !BoxInView(Layout, b)) continue;
    SetSceneSource(Cr, b.Face);
    cairo_rectangle(Cr, b.Left, b.Top, b.Width, b.Height);
    cairo_fill(Cr);
    cairo_save(Cr);
    cairo_rectangle(Cr, b.Left + 1, b.Top + 1, b.Width - 2, b.Height - 2);
    cairo_clip(Cr);
    SetSceneSource(Cr, b.Text);
    cairo_text_extents_t te;
    cairo_text_extents(Cr, b.Caption.c_str(), &te);
    const int x = b.Left + (b.Width - int(te.x_advance)) / 2;
    const int top = b.Top + (b.Simple ? (b.Height - int(Extents.ascent + Extents.descent)) / 2 : 0);
    cairo_move_to(Cr, x, top + int(Extents.ascent));
    cairo_show_text(Cr, b.Caption.c_str());
    cairo_restore(Cr);
    // The raised frame: light top and left, shadow bottom and right.
    cairo_set_source_rgb(Cr, 1, 1, 1);
    cairo_rectangle(Cr, b.Left, b.Top, b.Width - 1, 1);
    cairo_rectangle(Cr, b.Left, b.Top, 1, b.Height - 1);
    cairo_fill(Cr);
    cairo_set_source_rgb(Cr, 0.5, 0.5, 0.5);
    cairo_rectangle(Cr, b.Left, b.Top + b.Height - 1, b.Width, 1);
    cairo_rectangle(Cr, b.Left + b.Width - 1, b.Top, 1, b.Height);
    cairo_fill(Cr);
  }
}

}  // namespace velmorin_bench
