#include "text/font_face.h"

#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

#include "base/sysutils.h"
#include "base/cp1252.h"

namespace vcl {

namespace {

std::uint64_t GRenderCount = 0;

// The em of the platform's user-interface font (8 points at 96 pixels per inch), used for lfHeight 0.
constexpr int kDefaultEm = 11;

int RoundToInt(double v) { return int(std::lround(v)); }

bool IsControlByte(std::uint8_t b) { return b < 0x20 || b == 0x7F; }

}  // namespace

std::uint64_t GlyphRenderCount() { return GRenderCount; }

TFreeTypeLibrary::TFreeTypeLibrary() {
  if (FT_Init_FreeType(&FLibrary) != 0) throw EOutOfResources(strings::SOutOfResources);
}

TFreeTypeLibrary::~TFreeTypeLibrary() { FT_Done_FreeType(FLibrary); }

std::shared_ptr<TFreeTypeLibrary> TFreeTypeLibrary::Shared() {
  static const std::shared_ptr<TFreeTypeLibrary> library = std::make_shared<TFreeTypeLibrary>();
  return library;
}

TFontFace::TFontFace(const TFontMatch& match, const LOGFONTA& lf)
    : FLibrary(TFreeTypeLibrary::Shared()),
      FFile(match.File),
      FFaceIndex(match.Index),
      FFamily(match.Family),
      FSyntheticBold(match.SyntheticBold),
      FSyntheticItalic(match.SyntheticItalic),
      FMonochrome(lf.lfQuality == NONANTIALIASED_QUALITY) {
  if (FT_New_Face(FLibrary->Handle(), FFile.c_str(), match.Index, &FFace) != 0)
    throw EOutOfResources(strings::SOutOfResources);
  TGlyphBudget::Shared().Register(this);
  // std::clamp rather than a negation: the height may be INT_MIN.
  const LONG height = std::clamp<LONG>(lf.lfHeight, -MaxFontHeight, MaxFontHeight);

  // The cell is the face's Windows ascent and descent, as the platform's metrics are defined; fonts without an
  // OS/2 table fall back to the horizontal header.
  const double upem = FFace->units_per_EM > 0 ? FFace->units_per_EM : 2048;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_HHEA));
  double ascUnits = FFace->ascender;
  double descUnits = -FFace->descender;
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascUnits = os2->usWinAscent;
    descUnits = os2->usWinDescent;
  }
  if (ascUnits + descUnits <= 0) {
    ascUnits = upem * 0.8;
    descUnits = upem * 0.2;
  }
  const double cellUnits = ascUnits + descUnits;

  if (height > 0) {
    // A cell height: the em that fills it, and the cell split so that it comes out exactly as asked.
    FEm = std::max(1, RoundToInt(height * upem / cellUnits));
    FAscent = RoundToInt(height * ascUnits / cellUnits);
    FDescent = height - FAscent;
  } else {
    FEm = height < 0 ? -height : kDefaultEm;
    FAscent = RoundToInt(ascUnits * FEm / upem);
    FDescent = RoundToInt(descUnits * FEm / upem);
  }
  if (FT_IS_SCALABLE(FFace)) {
    FT_Set_Pixel_Sizes(FFace, 0, FT_UInt(FEm));
  } else if (FFace->num_fixed_sizes > 0) {
    FT_Select_Size(FFace, 0);
  }

  const double scale = FEm / upem;
  if (hhea) {
    const double gap = hhea->Line_Gap - (cellUnits - (hhea->Ascender - hhea->Descender));
    FExternalLeading = std::max(0, RoundToInt(gap * scale));
  }
  FMaxCharWidth = RoundToInt(FFace->max_advance_width * scale);

  // Underline: the face's stem, at least one pixel thick and one below the baseline, kept inside the cell.
  FUnderlineThickness = std::max(1, RoundToInt(FFace->underline_thickness * scale));
  const double stemTop = -FFace->underline_position - FFace->underline_thickness / 2.0;
  int below = std::max(1, RoundToInt(stemTop * scale));
  below = std::min(below, std::max(0, FDescent - FUnderlineThickness));
  FUnderlineTop = FAscent + below;

  double strikePos = upem * 0.26;
  double strikeSize = FFace->underline_thickness;
  if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    strikePos = os2->yStrikeoutPosition;
    strikeSize = os2->yStrikeoutSize;
  }
  FStrikeOutThickness = std::max(1, RoundToInt(strikeSize * scale));
  FStrikeOutTop = std::clamp(FAscent - RoundToInt(strikePos * scale), 0, std::max(0, Height() - 1));

  FAveCharWidth = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                      ? std::max(1, RoundToInt(os2->xAvgCharWidth * scale))
                      : std::max(1, Advance('x'));
  if (FSyntheticBold) ++FMaxCharWidth;
}

TFontFace::~TFontFace() {
  for (int i = 0; i < 256; ++i)
    if (FGlyphs[std::size_t(i)]) DropBitmap(std::uint8_t(i));
  TGlyphBudget::Shared().Unregister(this);
  if (FFace) FT_Done_Face(FFace);
}

void TFontFace::DropBitmap(std::uint8_t byte) {
  TGlyph* g = FGlyphs[byte].get();
  if (!g || g->Coverage.empty()) return;
  TGlyphBudget::Shared().Removed(g->Coverage.size());
  std::vector<std::uint8_t>().swap(g->Coverage);
  g->HasBitmap = false;
}

int TFontFace::TextWidth(const char* text, int count) {
  int w = 0;
  for (int i = 0; i < count; ++i) w += Advance(std::uint8_t(text[i]));
  return w;
}

unsigned long TFontFace::GlyphIndex(std::uint8_t byte) const {
  return IsControlByte(byte) ? 0 : FT_Get_Char_Index(FFace, Cp1252ToUnicode(byte));
}

const TGlyph& TFontFace::Render(std::uint8_t byte) {
  auto glyph = std::make_unique<TGlyph>();
  ++GRenderCount;
  FT_Error error = 0;
  // Control bytes are format characters, not text: they take no room and show nothing.
  if (!IsControlByte(byte)) {
    const FT_UInt index = FT_Get_Char_Index(FFace, Cp1252ToUnicode(byte));
    const FT_Int32 flags = FMonochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if ((error = FT_Load_Glyph(FFace, index, flags)) == 0) {
      FT_GlyphSlot slot = FFace->glyph;
      glyph->Advance = int((slot->advance.x + 32) >> 6);
      if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (FSyntheticItalic) FT_GlyphSlot_Oblique(slot);
        // The platform makes a regular face bold by widening every stem one pixel, which widens the advance too.
        if (FSyntheticBold) {
          FT_Outline_EmboldenXY(&slot->outline, 64, 0);
          ++glyph->Advance;
        }
      }
      if (slot->format == FT_GLYPH_FORMAT_BITMAP ||
          (error = FT_Render_Glyph(slot, FMonochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL)) == 0) {
        const FT_Bitmap& bm = slot->bitmap;
        glyph->Left = slot->bitmap_left;
        glyph->Top = slot->bitmap_top;
        glyph->Width = int(bm.width);
        glyph->Height = int(bm.rows);
        glyph->Coverage.assign(std::size_t(glyph->Width) * std::size_t(glyph->Height), 0);
        for (int y = 0; y < glyph->Height; ++y) {
          const unsigned char* src = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
          std::uint8_t* dst = glyph->Coverage.data() + std::size_t(y) * std::size_t(glyph->Width);
          if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < glyph->Width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
          } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.num_grays == 256) {
            std::memcpy(dst, src, std::size_t(glyph->Width));
          } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.num_grays > 1) {
            for (int x = 0; x < glyph->Width; ++x) dst[x] = std::uint8_t(src[x] * 255 / (bm.num_grays - 1));
          }
        }
      }
    }
  }
  if (error != 0 && !FReportedFailure) {
    // Such a glyph draws nothing; said once per face, so that a missing caption has an explanation.
    FReportedFailure = true;
    std::fprintf(stderr, "velmorin: FreeType cannot render character 0x%02X of %s at %d px (error %d); "
                 "it is left out\n", unsigned(byte), FFamily.c_str(), FEm, int(error));
  }
  glyph->LastUse = ++GGlyphUseClock;
  FGlyphs[byte] = std::move(glyph);
  if (const std::size_t bytes = FGlyphs[byte]->Coverage.size()) TGlyphBudget::Shared().Added(bytes, this, byte);
  return *FGlyphs[byte];
}

// ---- Face cache ------------------------------------------------------------------------------------------------

namespace {

// Everything of a LOGFONTA that picks the face and its pixels; underline and strike-out are drawn over any face.
using TLogicalKey = std::tuple<std::string, LONG, LONG, bool, bool>;
// The same face file at the same size and styling is one face however it was asked for.
using TFaceKey = std::tuple<std::string, int, LONG, bool, bool, bool>;

struct TFaceCache {
  std::map<TLogicalKey, std::shared_ptr<TFontFace>> ByLogical;
  std::map<TFaceKey, std::shared_ptr<TFontFace>> ByFace;
};

TFaceCache& Cache() {
  // The budget is made first so that it is destroyed after the faces, which leave it as they go.
  TGlyphBudget::Shared();
  static TFaceCache cache;
  return cache;
}

}  // namespace

std::shared_ptr<TFontFace> AcquireFace(const LOGFONTA& lf) {
  LOGFONTA norm = lf;
  if (norm.lfHeight == 0) norm.lfHeight = -kDefaultEm;
  norm.lfHeight = std::clamp<LONG>(norm.lfHeight, -MaxFontHeight, MaxFontHeight);
  if (norm.lfWeight <= 0) norm.lfWeight = FW_NORMAL;
  std::string name = FaceNameOf(norm);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  const bool mono = norm.lfQuality == NONANTIALIASED_QUALITY;
  TLogicalKey logical{name, norm.lfHeight, norm.lfWeight, norm.lfItalic != 0, mono};

  TFaceCache& cache = Cache();
  if (auto it = cache.ByLogical.find(logical); it != cache.ByLogical.end()) return it->second;

  const TFontMatch match = SystemFontMatcher().Match(norm);
  TFaceKey faceKey{match.File, match.Index, norm.lfHeight, match.SyntheticBold, match.SyntheticItalic, mono};
  std::shared_ptr<TFontFace>& slot = cache.ByFace[faceKey];
  if (!slot) slot = std::make_shared<TFontFace>(match, norm);
  cache.ByLogical.emplace(std::move(logical), slot);
  return slot;
}

}  // namespace vcl
