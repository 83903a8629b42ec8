// DrawTextA's kept layouts and composed lines (layout_cache.h, glyph_mask.h): a draw that finds its layout kept
// gives exactly the pixels of a draw that lays the text out and blends glyph by glyph, after any change of
// caption, font, width, format or colours, through clips, over plain and busy backgrounds, and after the glyph
// budget dropped the bitmaps; the kept layouts stay within their budget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font.h"
#include "text/font_face.h"
#include "text/glyph_budget.h"
#include "text/glyph_mask.h"
#include "text/layout_cache.h"
#include "text/text_layout.h"
#include "text/text_run.h"
#include "text_fixture.h"

namespace vcl {
namespace {

using namespace vcl::testing;  // the form's font, the captions' formats, the canvas
constexpr int kCanvasWidth = 120;
constexpr int kCanvasHeight = 48;

LOGFONTA Styled(LONG height, LONG weight, bool italic, const char* face = "Tahoma", bool underline = false) {
  LOGFONTA lf = FormFont(height, weight, italic);
  std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
  lf.lfUnderline = underline ? 1 : 0;
  return lf;
}

// What is under the text: one colour, or columns of changing colours (no line is over a plain background).
enum class TBackground { Plain, Stripes };

struct TDraw {
  const char* What;
  std::string Text;
  LOGFONTA Font;
  TRect Rect;
  UINT Format;
  COLORREF TextColour;
  COLORREF Background;
  TBackground Under = TBackground::Plain;
  TRect Excluded{};  // cut out of the clip when not empty
};

void PaintBackground(TTextCanvas& canvas, const TDraw& d) {
  canvas.Clear(d.Background);
  if (d.Under != TBackground::Stripes) return;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      canvas.Surface().Row(y)[x] = ColorToPixel(TColor((d.Background + COLORREF(x * 0x010305)) & 0xFFFFFF));
}

// The canvas after `times` draws of `d`, each over a fresh background.
std::vector<COLORREF> Drawn(const TDraw& d, int times) {
  TTextCanvas canvas(kCanvasWidth, kCanvasHeight, d.Font);
  SetTextColor(canvas.DC(), d.TextColour);
  if (!d.Excluded.IsEmpty())
    ExcludeClipRect(canvas.DC(), d.Excluded.Left, d.Excluded.Top, d.Excluded.Right, d.Excluded.Bottom);
  for (int i = 0; i < times; ++i) {
    PaintBackground(canvas, d);
    TRect r = d.Rect;
    DrawTextA(canvas.DC(), d.Text.data(), int(d.Text.size()), &r, d.Format);
  }
  std::vector<COLORREF> pixels;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) pixels.push_back(canvas.At(x, y));
  return pixels;
}

int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

// Budgets set for one test and put back afterwards; the kept layouts of earlier tests dropped first.
class LayoutCache : public ::testing::Test {
 protected:
  void SetUp() override { TLayoutCache::Shared().SetBudget(0); }
  void TearDown() override {
    TLayoutCache::Shared().SetBudget(DefaultLayoutBudget);
    TGlyphBudget::Shared().SetBudget(DefaultGlyphBudget);
  }

  // Each draw as it comes out with nothing kept: laid out and blended glyph by glyph.
  static std::vector<std::vector<COLORREF>> Uncached(const std::vector<TDraw>& draws) {
    TLayoutCache::Shared().SetBudget(0);
    std::vector<std::vector<COLORREF>> out;
    for (const TDraw& d : draws) out.push_back(Drawn(d, 1));
    return out;
  }

  // Draws each in turn with the layouts kept, three times (laid out and composed, then kept as pixels, then
  // copied), and checks each against its uncached pixels.
  static void ExpectCachedAsUncached(const std::vector<TDraw>& draws) {
    const std::vector<std::vector<COLORREF>> expected = Uncached(draws);
    TLayoutCache::Shared().SetBudget(DefaultLayoutBudget);
    for (std::size_t i = 0; i < draws.size(); ++i)
      EXPECT_EQ(Differing(Drawn(draws[i], 3), expected[i]), 0) << draws[i].What;
    EXPECT_GT(TLayoutCache::Shared().Count(), 0u) << "the layouts were kept";
  }
};

// Each draw changes one thing from the one before, so a layout or kept pixels found by too little of what they
// depend on shows the earlier text.
TEST_F(LayoutCache, AKeptLayoutDrawsAsAFreshOneAfterEveryChange) {
  const LOGFONTA form = FormFont();
  const TRect box{10, 12, 110, 36};
  const TRect tall{10, 2, 110, 43};
  const char* wrapped = "HierarchyMember6 has got some text to show off...";
  const std::vector<TDraw> draws = {
      {"first caption", "HierarchyMember1", form, box, kSimpleCaption, 0x000000, 0xC0FFFF},
      {"caption changed", "HierarchyMember2", form, box, kSimpleCaption, 0x000000, 0xC0FFFF},
      {"size changed", "HierarchyMember2", Styled(-13, FW_NORMAL, false), box, kSimpleCaption, 0x000000, 0xC0FFFF},
      {"weight changed", "HierarchyMember2", Styled(-13, FW_BOLD, false), box, kSimpleCaption, 0x000000, 0xC0FFFF},
      {"italic", "HierarchyMember2", Styled(-13, FW_BOLD, true), box, kSimpleCaption, 0x000000, 0xC0FFFF},
      {"family changed", "HierarchyMember2", Styled(-13, FW_BOLD, true, "DejaVu Serif"), box, kSimpleCaption,
       0x000000, 0xC0FFFF},
      {"underlined font", "HierarchyMember2", Styled(-13, FW_BOLD, true, "DejaVu Serif", true), box,
       kSimpleCaption, 0x000000, 0xC0FFFF},
      {"wrapped", wrapped, form, tall, kWrappedCaption, 0x000000, 0xC0FFFF},
      {"narrower", wrapped, form, {10, 2, 80, 43}, kWrappedCaption, 0x000000, 0xC0FFFF},
      {"wider", wrapped, form, {0, 2, 120, 43}, kWrappedCaption, 0x000000, 0xC0FFFF},
      {"prefixes", "&File && Edit", form, box, kSimpleCaption, 0x000000, 0xC0FFFF},
      {"prefixes shown", "&File && Edit", form, box, kSimpleCaption | DT_NOPREFIX, 0x000000, 0xC0FFFF},
      {"white on red", "HierarchyMember4", form, box, kSimpleCaption, 0xFFFFFF, 0x0000FF},
      {"text colour changed", "HierarchyMember4", form, box, kSimpleCaption, 0x000000, 0x0000FF},
      {"background changed", "HierarchyMember4", form, box, kSimpleCaption, 0x000000, 0x00FFFF},
      {"back to the first", "HierarchyMember1", form, box, kSimpleCaption, 0x000000, 0xC0FFFF},
  };
  ExpectCachedAsUncached(draws);
}

// Italic text whose glyphs overlap, over plain and busy backgrounds, whole and through a clip with a hole: the
// composed line blends each pixel as often and in the order the glyphs did.
TEST_F(LayoutCache, OverlappingGlyphsThroughClipsDrawAsGlyphByGlyph) {
  const LOGFONTA italic = Styled(-22, FW_BOLD, true, "DejaVu Serif");
  const std::string text = "fjfjfff//AVAW";
  {
    // The case needs glyphs that share pixels, or it shows nothing about them.
    const std::shared_ptr<TFontFace> face = AcquireFace(italic);
    TLaidOutText layout;
    LayoutText(text, DT_SINGLELINE, 0, *face, layout);
    TTextRun run;
    run.Bytes = layout.Bytes.data();
    run.X = layout.X.data();
    run.Count = int(layout.Bytes.size());
    TGlyphMask mask;
    ComposeGlyphMask(*face, run, mask);
    ASSERT_TRUE(mask.Usable);
    ASSERT_FALSE(mask.Overlaps.empty()) << "no two glyphs share a pixel";
  }
  const TRect r{0, 0, kCanvasWidth, kCanvasHeight};
  std::vector<TDraw> draws;
  for (TBackground under : {TBackground::Plain, TBackground::Stripes})
    for (TRect hole : {TRect{}, TRect{30, 0, 50, 48}, TRect{0, 20, 120, 26}})
      draws.push_back({"italic", text, italic, r, DT_SINGLELINE | DT_VCENTER, 0x202080, 0xE0F0F0, under, hole});
  ExpectCachedAsUncached(draws);
}

// Kept lines hold their own copies of the coverage: the glyph budget dropping every bitmap, or dropping each as
// the next is rendered, changes no pixel of them nor of lines composed meanwhile.
TEST_F(LayoutCache, KeptLinesDrawTheSameAfterTheGlyphBudgetDroppedTheBitmaps) {
  const LOGFONTA form = FormFont();
  const LOGFONTA big = Styled(-15, FW_NORMAL, false);
  const TRect box{10, 12, 110, 36};
  const std::vector<TDraw> kept = {
      {"kept caption", "HierarchyMember1", form, box, kSimpleCaption, 0x000000, 0xC0FFFF},
      {"kept over stripes", "HierarchyMember3", big, box, kSimpleCaption, 0x000000, 0xC0FFFF, TBackground::Stripes},
  };
  const std::vector<TDraw> fresh = {
      {"composed while each render drops the others", "TWinControl", form, box, kSimpleCaption, 0x000000,
       0xC0FFFF},
      {"a new size so", "Zyxwvut", big, box, kSimpleCaption, 0x000000, 0xC0FFFF},
  };
  std::vector<TDraw> all = kept;
  all.insert(all.end(), fresh.begin(), fresh.end());
  const std::vector<std::vector<COLORREF>> expected = Uncached(all);

  TLayoutCache::Shared().SetBudget(DefaultLayoutBudget);
  for (const TDraw& d : kept) Drawn(d, 3);
  TGlyphBudget& glyphs = TGlyphBudget::Shared();
  glyphs.SetBudget(0);
  ASSERT_EQ(glyphs.Bytes(), 0u) << "every bitmap dropped";
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(Differing(Drawn(kept[i], 2), expected[i]), 0) << kept[i].What;
  // One byte: every glyph rendered drops every other bitmap.
  glyphs.SetBudget(1);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(Differing(Drawn(all[i], 3), expected[i]), 0) << all[i].What;
}

// Captions drawn one after another, far more than fit: the kept layouts stay within the budget, the counted bytes
// go back to nothing when all are dropped, a text too long to keep is drawn all the same, and a caption dropped
// long ago draws as it did.
TEST_F(LayoutCache, KeptLayoutsStayWithinTheBudget) {
  TLayoutCache& cache = TLayoutCache::Shared();
  const TDraw first{"first", "Member0", FormFont(), {0, 0, 100, 24}, kSimpleCaption, 0x000000, 0xFFFFFF};
  const std::vector<COLORREF> expected = Uncached({first})[0];
  cache.SetBudget(std::size_t(64) << 10);
  for (int i = 0; i < 1500; ++i) {
    TDraw d = first;
    d.Text = "Member" + std::to_string(i);
    Drawn(d, 2);
    ASSERT_LE(cache.Bytes(), cache.Budget()) << i;
  }
  EXPECT_LT(cache.Count(), 1500u) << "old layouts were dropped";
  EXPECT_GT(cache.Count(), 10u) << "recent layouts are kept";

  const std::size_t count = cache.Count();
  TDraw longText = first;
  longText.Text = std::string(8000, 'W');
  const std::vector<COLORREF> longExpected = Drawn(longText, 1);
  EXPECT_EQ(cache.Count(), count) << "a text over an eighth of the budget is not kept";
  EXPECT_GT(Differing(longExpected, Drawn({first.What, "", first.Font, first.Rect, 0, 0, 0xFFFFFF}, 1)), 0)
      << "it is drawn";

  EXPECT_EQ(Differing(Drawn(first, 3), expected), 0) << "a caption dropped long ago draws as it did";
  cache.SetBudget(0);
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u) << "every byte counted in was counted out";
}

}  // namespace
}  // namespace vcl
