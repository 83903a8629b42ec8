// One font face opened with FreeType at one pixel size, with its metrics and the cache of its rendered glyphs.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "text/font_matcher.h"
#include "text/glyph_budget.h"

namespace vcl {

// The FreeType library instance; every face keeps it alive, so it outlasts the last face however late that goes.
class TFreeTypeLibrary {
 public:
  TFreeTypeLibrary();
  TFreeTypeLibrary(const TFreeTypeLibrary&) = delete;
  TFreeTypeLibrary& operator=(const TFreeTypeLibrary&) = delete;
  ~TFreeTypeLibrary();
  FT_Library Handle() const { return FLibrary; }
  static std::shared_ptr<TFreeTypeLibrary> Shared();

 private:
  FT_Library FLibrary = nullptr;
};

// A rendered glyph: coverage (0 = none, 255 = full) of Width x Height pixels whose top-left lies at
// (pen x + Left, baseline - Top); Advance moves the pen, in whole pixels as the platform's text measures.
struct TGlyph {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Advance = 0;
  std::vector<std::uint8_t> Coverage;  // Width * Height, rows top to bottom
  bool HasBitmap = true;               // false once the glyph budget dropped the coverage (metrics stay)
  std::uint64_t LastUse = 0;           // GGlyphUseClock at the last drawing
};

// Glyphs rendered by every face since the program started: repainting text already drawn adds nothing.
std::uint64_t GlyphRenderCount();

class TFontFace {
 public:
  // Opens `match` at the size `lf.lfHeight` asks for (< 0: em in pixels; > 0: cell height; 0: em 11, the size of
  // the platform's user-interface font), held within MaxFontHeight either way. Raises EOutOfResources when the file
  // cannot be opened.
  TFontFace(const TFontMatch& match, const LOGFONTA& lf);
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;
  ~TFontFace();

  const std::string& File() const { return FFile; }
  int FaceIndex() const { return FFaceIndex; }
  const std::string& Family() const { return FFamily; }
  int Em() const { return FEm; }
  int Ascent() const { return FAscent; }
  int Descent() const { return FDescent; }
  int Height() const { return FAscent + FDescent; }
  int ExternalLeading() const { return FExternalLeading; }
  int AveCharWidth() const { return FAveCharWidth; }
  int MaxCharWidth() const { return FMaxCharWidth; }
  // Rows below the cell top of the underline and the strike-out line, and their thickness.
  int UnderlineTop() const { return FUnderlineTop; }
  int UnderlineThickness() const { return FUnderlineThickness; }
  int StrikeOutTop() const { return FStrikeOutTop; }
  int StrikeOutThickness() const { return FStrikeOutThickness; }
  bool SyntheticBold() const { return FSyntheticBold; }
  bool SyntheticItalic() const { return FSyntheticItalic; }

  // The glyph for an ANSI (Windows-1252) byte with its bitmap, for drawing: rendered at first use and kept within
  // the glyph budget (rendered again if the budget dropped its bitmap). A glyph FreeType cannot render has no
  // ink; the first such glyph of a face is reported on stderr.
  const TGlyph& Glyph(std::uint8_t byte) {
    TGlyph* g = FGlyphs[byte].get();
    if (!g || !g->HasBitmap) return Render(byte);
    g->LastUse = ++GGlyphUseClock;
    return *g;
  }
  // Measuring needs only the metrics, which stay when a bitmap is dropped.
  int Advance(std::uint8_t byte) {
    const TGlyph* g = FGlyphs[byte].get();
    return g ? g->Advance : Render(byte).Advance;
  }
  // The width of a run of bytes drawn one after another.
  int TextWidth(const char* text, int count);
  // The face's glyph index for an ANSI byte (0: none), for devices that draw the face's outlines themselves.
  unsigned long GlyphIndex(std::uint8_t byte) const;

  // For the glyph budget: calls f(byte, last use) for every glyph that holds a bitmap, and drops one.
  template <class F>
  void ForEachBitmap(F&& f) const {
    for (int i = 0; i < 256; ++i)
      if (const TGlyph* g = FGlyphs[std::size_t(i)].get(); g && !g->Coverage.empty()) f(std::uint8_t(i), g->LastUse);
  }
  void DropBitmap(std::uint8_t byte);

 private:
  const TGlyph& Render(std::uint8_t byte);

  std::shared_ptr<TFreeTypeLibrary> FLibrary;
  FT_Face FFace = nullptr;
  std::string FFile;
  int FFaceIndex = 0;
  std::string FFamily;
  int FEm = 0;
  int FAscent = 0;
  int FDescent = 0;
  int FExternalLeading = 0;
  int FAveCharWidth = 0;
  int FMaxCharWidth = 0;
  int FUnderlineTop = 0;
  int FUnderlineThickness = 1;
  int FStrikeOutTop = 0;
  int FStrikeOutThickness = 1;
  bool FSyntheticBold = false;
  bool FSyntheticItalic = false;
  bool FMonochrome = false;
  bool FReportedFailure = false;
  std::array<std::unique_ptr<TGlyph>, 256> FGlyphs;
};

// The face for a logical font: fonts with the same face name, size, weight, italic and quality share one
// TFontFace (and so one FreeType face and one glyph cache) for the life of the program.
std::shared_ptr<TFontFace> AcquireFace(const LOGFONTA& lf);

}  // namespace vcl
