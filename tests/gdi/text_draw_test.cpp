// TextOutA and DrawTextA on a real memory DC: placement, clipping, prefixes, colours, and the glyph cache.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "font.h"
#include "text/font_face.h"
#include "text_fixture.h"

namespace vcl {
namespace {

using testing::FormFont;
using testing::kSimpleCaption;
using testing::kWrappedCaption;
using testing::TTextCanvas;

int TextWidth(HDC dc, const std::string& s) {
  TSize size;
  GetTextExtentPoint32A(dc, s.data(), int(s.size()), &size);
  return size.cx;
}

int LineHeight(HDC dc) {
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  return tm.tmHeight;
}

// Draws `text` with TextOutA at (x, y), clipped to `clip`: what DrawTextA has to match when it places text there.
void TextOutClipped(TTextCanvas& canvas, int x, int y, const std::string& text, const TRect& clip) {
  SaveDC(canvas.DC());
  IntersectClipRect(canvas.DC(), clip.Left, clip.Top, clip.Right, clip.Bottom);
  TextOutA(canvas.DC(), x, y, text.data(), int(text.size()));
  RestoreDC(canvas.DC(), -1);
}

TEST(DrawText, SingleLineIsPlacedByTheAlignmentFlags) {
  const std::string caption = "HierarchyMember1";
  const TRect r{10, 8, 111, 32};  // 101 wide: the centring remainder is odd
  struct TCase {
    UINT Format;
    char H;  // 'l', 'c', 'r'
    char V;  // 't', 'c', 'b'
  };
  const TCase cases[] = {{DT_LEFT, 'l', 't'},   {DT_CENTER, 'c', 't'},  {DT_RIGHT, 'r', 't'},
                         {DT_VCENTER, 'l', 'c'}, {kSimpleCaption, 'c', 'c'}, {DT_RIGHT | DT_VCENTER, 'r', 'c'},
                         {DT_BOTTOM, 'l', 'b'},  {DT_CENTER | DT_BOTTOM, 'c', 'b'}};
  for (const TCase& c : cases) {
    TTextCanvas drawn(130, 40);
    TTextCanvas expected(130, 40);
    const int w = TextWidth(drawn.DC(), caption);
    const int h = LineHeight(drawn.DC());
    const int x = c.H == 'l' ? r.Left : c.H == 'c' ? r.Left + (r.Width() - w) / 2 : r.Right - w;
    const int y = c.V == 't' ? r.Top : c.V == 'c' ? r.Top + (r.Height() - h) / 2 : r.Bottom - h;
    TRect rect = r;
    const int height = DrawTextA(drawn.DC(), caption.c_str(), -1, &rect, DT_SINGLELINE | c.Format);
    EXPECT_EQ(height, y - r.Top + h) << c.Format;
    EXPECT_EQ(rect, r);  // only DT_CALCRECT changes the rectangle
    TextOutClipped(expected, x, y, caption, r);
    EXPECT_EQ(drawn.DiffCount(expected), 0) << c.Format;
    EXPECT_GT(drawn.InkCount(r), 0);
  }
}

TEST(DrawText, SimpleCaptionInkIsCentredInTheBox) {
  TTextCanvas canvas(120, 40);
  const TRect r{10, 8, 110, 32};  // a member's 100 x 24 box
  TRect rect = r;
  DrawTextA(canvas.DC(), "HierarchyMember1", -1, &rect, kSimpleCaption);
  const TRect ink = canvas.Ink();
  ASSERT_FALSE(ink.IsEmpty());
  // Glyph side bearings and the descender make the ink a pixel or two off the cell's centre, no more.
  EXPECT_LE(std::abs((ink.Left - r.Left) - (r.Right - ink.Right)), 2) << ink.Left << " " << ink.Right;
  EXPECT_LE(std::abs((ink.Top - r.Top) - (r.Bottom - ink.Bottom)), 3) << ink.Top << " " << ink.Bottom;
  EXPECT_GE(ink.Left, r.Left + 2);
  EXPECT_LE(ink.Right, r.Right - 2);
}

TEST(DrawText, ALineWiderThanTheBoxIsCentredAndCutAtBothSides) {
  const std::string caption = "HierarchyMember6 has got some text to show off...";
  TTextCanvas drawn(140, 40);
  TTextCanvas expected(140, 40);
  const TRect r{20, 8, 120, 32};
  TRect rect = r;
  DrawTextA(drawn.DC(), caption.c_str(), -1, &rect, kSimpleCaption);
  EXPECT_EQ(drawn.InkCount({0, 0, 140, 40}), drawn.InkCount(r));  // nothing outside the box
  const TRect ink = drawn.Ink();
  EXPECT_LE(ink.Left, r.Left + 1);
  EXPECT_GE(ink.Right, r.Right - 1);
  // The offset is halved toward zero: (100 - width) / 2, negative.
  const int w = TextWidth(drawn.DC(), caption);
  ASSERT_GT(w, 100);
  TextOutClipped(expected, r.Left + (100 - w) / 2, r.Top + (24 - LineHeight(drawn.DC())) / 2, caption, r);
  EXPECT_EQ(drawn.DiffCount(expected), 0);
}

TEST(DrawText, NoClipDrawsPastTheRectangle) {
  TTextCanvas canvas(140, 40);
  const TRect r{20, 8, 120, 32};
  TRect rect = r;
  DrawTextA(canvas.DC(), "HierarchyMember6 has got some text to show off...", -1, &rect,
            kSimpleCaption | DT_NOCLIP);
  EXPECT_GT(canvas.InkCount({0, 0, r.Left, 40}), 0);
  EXPECT_GT(canvas.InkCount({r.Right, 0, 140, 40}), 0);
}

TEST(DrawText, LineBreaksInASingleLineStartNoNewLine) {
  TTextCanvas broken(120, 40);
  TTextCanvas plain(120, 40);
  for (const char* text : {"Hierarchy\r\nMember1", "Hierarchy\nMember1", "Hierarchy\rMember1"}) {
    broken.Clear(0xFFFFFF);
    plain.Clear(0xFFFFFF);
    TRect a{10, 8, 110, 32}, b = a;
    EXPECT_EQ(DrawTextA(broken.DC(), text, -1, &a, kSimpleCaption),
              DrawTextA(plain.DC(), "HierarchyMember1", -1, &b, kSimpleCaption));
    EXPECT_EQ(broken.DiffCount(plain), 0) << text;
  }
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
  TTextCanvas canvas(200, 100);
  const int h = LineHeight(canvas.DC());
  struct TCase {
    const char* Text;
    UINT Format;
    int Right;  // expected right edge, from left 10
    int Lines;
  };
  const int member1 = TextWidth(canvas.DC(), "HierarchyMember1");
  const TCase cases[] = {
      {"HierarchyMember1", kSimpleCaption, 10 + member1, 1},
      {"HierarchyMember1\r\nPrint", 0, 10 + member1, 2},
      {"Print\r\nHierarchyMember1\r\n", DT_CENTER, 10 + member1, 2},
      // Wrapped text keeps the given width and measures the height.
      {"HierarchyMember6 has got some text to show off...", kWrappedCaption, 110, -1},
      {"a\r\nb\nc\rd", DT_WORDBREAK, 110, 4},
      {"", DT_SINGLELINE, 10, 0},
  };
  for (const TCase& c : cases) {
    TRect r{10, 5, 110, 29};
    const int height = DrawTextA(canvas.DC(), c.Text, -1, &r, c.Format | DT_CALCRECT);
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 5);
    EXPECT_EQ(r.Right, c.Right) << c.Text;
    EXPECT_EQ(height, r.Bottom - r.Top) << c.Text;
    EXPECT_EQ(height % h, 0) << c.Text;
    if (c.Lines >= 0) {
      EXPECT_EQ(height, c.Lines * h) << c.Text;
    }
  }
  EXPECT_TRUE(canvas.Ink().IsEmpty());
}

TEST(DrawText, WrappedCaptionRunsFromTheTopInLinesOfTheLineHeight) {
  const std::string caption = "HierarchyMember6 has got some text to show off...";
  TTextCanvas drawn(140, 80);
  const TRect r{20, 4, 120, 74};  // tall enough for every line
  TRect calc = r;
  const int height = DrawTextA(drawn.DC(), caption.c_str(), -1, &calc, kWrappedCaption | DT_CALCRECT);
  const int h = LineHeight(drawn.DC());
  const int lines = height / h;
  ASSERT_GE(lines, 3);
  TRect rect = r;
  EXPECT_EQ(DrawTextA(drawn.DC(), caption.c_str(), -1, &rect, kWrappedCaption), height);

  // Line by line, each wrapped line drawn on its own as a centred single line in its row: the same pixels.
  TTextCanvas expected(140, 80);
  std::vector<std::string> words;
  for (std::size_t pos = 0; pos < caption.size();) {
    const std::size_t end = std::min(caption.find(' ', pos), caption.size());
    words.push_back(caption.substr(pos, end - pos));
    pos = end + 1;
  }
  std::vector<std::string> rows;
  for (const std::string& word : words) {
    if (!rows.empty() && TextWidth(drawn.DC(), rows.back() + " " + word) <= r.Width()) {
      rows.back() += " " + word;
    } else {
      rows.push_back(word);
    }
  }
  ASSERT_EQ(int(rows.size()), lines);
  for (int i = 0; i < lines; ++i) {
    TRect row{r.Left, r.Top + i * h, r.Right, r.Top + (i + 1) * h};
    DrawTextA(expected.DC(), rows[std::size_t(i)].c_str(), -1, &row, DT_SINGLELINE | DT_CENTER | DT_NOCLIP);
  }
  EXPECT_EQ(drawn.DiffCount(expected), 0);
  // Every line's row has ink, and nothing lies below the last one.
  for (int i = 0; i < lines; ++i) {
    EXPECT_GT(drawn.InkCount({r.Left, r.Top + i * h, r.Right, r.Top + (i + 1) * h}), 0) << "line " << i;
  }
  EXPECT_EQ(drawn.InkCount({0, r.Top + lines * h, 140, 80}), 0);
  // The first line starts at the top edge: capitals reach within three rows of it.
  EXPECT_LE(drawn.Ink().Top, r.Top + 3);
  EXPECT_LE(drawn.Ink().Bottom, r.Top + height);
}

TEST(DrawText, WrappedLinesThatDoNotFitAreCutAtTheBottom) {
  const std::string caption = "TWinControl class and all the windowed controls derived from it.";
  TTextCanvas canvas(140, 80);
  const int h = LineHeight(canvas.DC());
  const TRect r{20, 4, 120, 4 + 2 * h + 5};  // two lines and a part of the third
  TRect calc = r;
  ASSERT_GT(DrawTextA(canvas.DC(), caption.c_str(), -1, &calc, kWrappedCaption | DT_CALCRECT), 3 * h);
  TRect rect = r;
  DrawTextA(canvas.DC(), caption.c_str(), -1, &rect, kWrappedCaption);
  EXPECT_EQ(canvas.InkCount({0, r.Bottom, 140, 80}), 0);
  EXPECT_GT(canvas.InkCount({r.Left, r.Top + 2 * h, r.Right, r.Bottom}), 0);  // the third line's top shows
}

TEST(DrawText, PrefixUnderlinesTheNextCharacter) {
  TTextCanvas prefixed(60, 20);
  TTextCanvas literal(60, 20);
  TRect a{2, 2, 58, 18}, b = a;
  DrawTextA(prefixed.DC(), "&Print", -1, &a, DT_SINGLELINE);
  DrawTextA(literal.DC(), "Print", -1, &b, DT_SINGLELINE);
  const int pWidth = TextWidth(literal.DC(), "P");
  // The only difference is a line under the P, one row, exactly as wide as the P's advance.
  int diffs = 0;
  int row = -1;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) {
      if (prefixed.At(x, y) == literal.At(x, y)) continue;
      ++diffs;
      EXPECT_TRUE(row < 0 || row == y) << x << "," << y;
      row = y;
      EXPECT_GE(x, 2);
      EXPECT_LT(x, 2 + pWidth);
      EXPECT_EQ(prefixed.At(x, y), 0x000000u);
    }
  }
  EXPECT_EQ(diffs, pWidth);
  EXPECT_GT(row, 2 + 9);  // below the baseline
}

TEST(DrawText, PrefixVariantsDrawLikeTheirLiteralText) {
  struct TCase {
    const char* Text;
    UINT Format;
    const char* Literal;  // drawn with DT_NOPREFIX
  };
  const TCase cases[] = {
      {"A&&B", DT_SINGLELINE, "A&B"},        {"&&", DT_SINGLELINE, "&"},
      {"Print&", DT_SINGLELINE, "Print"},    {"&Print", DT_SINGLELINE | DT_NOPREFIX, "&Print"},
      {"&Print", DT_SINGLELINE | DT_HIDEPREFIX, "Print"},
  };
  for (const TCase& c : cases) {
    TTextCanvas drawn(60, 20);
    TTextCanvas literal(60, 20);
    TRect a{2, 2, 58, 18}, b = a;
    DrawTextA(drawn.DC(), c.Text, -1, &a, c.Format);
    DrawTextA(literal.DC(), c.Literal, -1, &b, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(literal.InkCount({0, 0, 60, 20}), 0);
    EXPECT_EQ(drawn.DiffCount(literal), 0) << c.Text;
  }
}

TEST(DrawText, ExcludedRectangleStaysUntouched) {
  TTextCanvas clipped(120, 30);
  TTextCanvas whole(120, 30);
  const TRect hole{30, 0, 60, 30};
  ExcludeClipRect(clipped.DC(), hole.Left, hole.Top, hole.Right, hole.Bottom);
  for (TTextCanvas* c : {&clipped, &whole}) {
    TRect r{10, 3, 110, 27};
    DrawTextA(c->DC(), "HierarchyMember1", -1, &r, kSimpleCaption);
  }
  EXPECT_EQ(clipped.InkCount(hole), 0);
  ASSERT_GT(whole.InkCount(hole), 0);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x)
      if (!hole.Contains({x, y})) {
        ASSERT_EQ(clipped.At(x, y), whole.At(x, y)) << x << "," << y;
      }
}

TEST(DrawText, ViewportOriginMovesTheText) {
  TTextCanvas moved(120, 40);
  TTextCanvas placed(120, 40);
  SetViewportOrgEx(moved.DC(), 7, 5, nullptr);
  TRect a{0, 0, 100, 24}, b{7, 5, 107, 29};
  DrawTextA(moved.DC(), "HierarchyMember1", -1, &a, kSimpleCaption);
  DrawTextA(placed.DC(), "HierarchyMember1", -1, &b, kSimpleCaption);
  EXPECT_GT(placed.InkCount({0, 0, 120, 40}), 0);
  EXPECT_EQ(moved.DiffCount(placed), 0);
}

TEST(DrawText, ExpandedTabsJumpToTheStops) {
  TTextCanvas tabbed(120, 20);
  TTextCanvas placed(120, 20);
  TEXTMETRICA tm;
  GetTextMetricsA(tabbed.DC(), &tm);
  TRect r{0, 0, 120, 20};
  DrawTextA(tabbed.DC(), "a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS);
  TextOutA(placed.DC(), 0, 0, "a", 1);
  TextOutA(placed.DC(), 8 * tm.tmAveCharWidth, 0, "b", 1);
  EXPECT_EQ(tabbed.DiffCount(placed), 0);
}

TEST(TextOut, DrawsTheCellTopAtYAndFillsItWhenOpaque) {
  TTextCanvas canvas(120, 30);
  const COLORREF green = 0x00C000;
  SetBkMode(canvas.DC(), OPAQUE);
  SetBkColor(canvas.DC(), green);
  ASSERT_TRUE(TextOutA(canvas.DC(), 5, 6, "HierarchyMember1", 16));
  const int w = TextWidth(canvas.DC(), "HierarchyMember1");
  const int h = LineHeight(canvas.DC());
  EXPECT_EQ(canvas.Ink(), Bounds(5, 6, w, h));
  int background = 0, text = 0;
  for (int y = 6; y < 6 + h; ++y)
    for (int x = 5; x < 5 + w; ++x) (canvas.At(x, y) == green ? background : text)++;
  EXPECT_GT(background, text);
  EXPECT_GT(text, 0);
}

TEST(TextOut, UnderlinedFontDrawsALineUnderTheWholeRun) {
  LOGFONTA lf = FormFont();
  lf.lfUnderline = 1;
  TTextCanvas canvas(120, 30, lf);
  TextOutA(canvas.DC(), 5, 6, "Print", 5);
  const int w = TextWidth(canvas.DC(), "Print");
  TEXTMETRICA tm;
  GetTextMetricsA(canvas.DC(), &tm);
  EXPECT_EQ(tm.tmUnderlined, 1);
  int fullRows = 0;
  for (int y = 6 + tm.tmAscent; y < 6 + tm.tmHeight; ++y) {
    bool full = true;
    for (int x = 5; x < 5 + w; ++x) full = full && canvas.At(x, y) == 0x000000u;
    fullRows += full ? 1 : 0;
  }
  EXPECT_EQ(fullRows, 1);
}

TEST(TextOut, GlyphCoverageBlendsTheTextColourOverTheSurface) {
  struct TCase {
    COLORREF Text;
    COLORREF Back;
  };
  // Black on cream, white on red (the demo's red boxes), and two colours apart in every channel.
  const TCase cases[] = {{0x000000, 0xDEFFFF}, {0xFFFFFF, 0x0000FF}, {0x5A1EC8, 0x8CDC14}};
  for (const TCase& c : cases) {
    TTextCanvas canvas(60, 60, FormFont(-40));  // large enough for many fully covered pixels
    canvas.Clear(c.Back);
    SetTextColor(canvas.DC(), c.Text);
    TextOutA(canvas.DC(), 5, 4, "H", 1);
    const TGlyph& glyph = AsFont(canvas.Font())->Face->Glyph('H');
    TEXTMETRICA tm;
    GetTextMetricsA(canvas.DC(), &tm);
    const int left = 5 + glyph.Left, top = 4 + tm.tmAscent - glyph.Top;
    int full = 0, partial = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) {
        const bool inside = x >= left && x < left + glyph.Width && y >= top && y < top + glyph.Height;
        const int a = inside ? glyph.Coverage[std::size_t((y - top) * glyph.Width + (x - left))] : 0;
        // Each channel is text * a + background * (255 - a), over 255, rounded to nearest.
        COLORREF expected = 0;
        for (int shift : {0, 8, 16}) {
          const int t = int((c.Text >> shift) & 0xFF), b = int((c.Back >> shift) & 0xFF);
          expected |= COLORREF(std::lround((t * a + b * (255 - a)) / 255.0)) << shift;
        }
        ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y << " coverage " << a;
        full += a == 255 ? 1 : 0;
        partial += a > 0 && a < 255 ? 1 : 0;
      }
    }
    EXPECT_GT(full, 50);
    EXPECT_GT(partial, 10);
  }
}

TEST(TextOut, NonAntialiasedQualityDrawsOnlyTheTextColour) {
  LOGFONTA lf = FormFont();
  lf.lfQuality = NONANTIALIASED_QUALITY;
  TTextCanvas canvas(120, 30, lf);
  TextOutA(canvas.DC(), 5, 6, "HierarchyMember1", 16);
  int ink = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 120; ++x) {
      const COLORREF p = canvas.At(x, y);
      EXPECT_TRUE(p == 0xFFFFFFu || p == 0x000000u) << x << "," << y;
      ink += p == 0x000000u ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 100);
  TSize size;
  GetTextExtentPoint32A(canvas.DC(), "HierarchyMember1", 16, &size);
  EXPECT_GT(size.cx, 80);
}

TEST(TextOut, HighBytesDrawTheirWindows1252Characters) {
  // The euro sign and é are drawn as themselves: not as the missing-glyph box, and unlike any other byte tried.
  TTextCanvas canvas(40, 20);
  auto draw = [&](const char* s) {
    canvas.Clear(0xFFFFFF);
    TextOutA(canvas.DC(), 2, 2, s, 1);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) pixels.push_back(canvas.At(x, y));
    return pixels;
  };
  const auto euro = draw("\x80");
  const auto eAcute = draw("\xE9");
  const auto e = draw("e");
  const auto c = draw("\xC7");
  const auto missing = draw("\x81");  // undefined in the code page: no glyph in the font
  EXPECT_NE(euro, missing);
  EXPECT_NE(eAcute, missing);
  EXPECT_NE(eAcute, e);
  EXPECT_NE(euro, c);
  // é is e with an accent above: the same pixels below the x-height, more ink above.
  TTextCanvas a(40, 20), b(40, 20);
  TextOutA(a.DC(), 2, 2, "\xE9", 1);
  TextOutA(b.DC(), 2, 2, "e", 1);
  EXPECT_EQ(a.Ink().Bottom, b.Ink().Bottom);
  EXPECT_LT(a.Ink().Top, b.Ink().Top);
  TSize euroSize;
  GetTextExtentPoint32A(a.DC(), "\x80", 1, &euroSize);
  EXPECT_GT(euroSize.cx, 0);
}

TEST(GlyphCache, RepaintingACaptionRendersNoGlyph) {
  TTextCanvas canvas(120, 30, FormFont(-17));  // a size no other test uses
  TRect r{10, 3, 110, 27};
  const std::uint64_t before = GlyphRenderCount();
  DrawTextA(canvas.DC(), "TGraphicControl", -1, &r, kSimpleCaption);
  const std::uint64_t first = GlyphRenderCount();
  EXPECT_EQ(first - before, 13u);  // the distinct characters of "TGraphicControl"
  canvas.Clear(0xFFFFFF);
  DrawTextA(canvas.DC(), "TGraphicControl", -1, &r, kSimpleCaption);
  TextOutA(canvas.DC(), 0, 0, "Control", 7);
  EXPECT_EQ(GlyphRenderCount(), first);
  // Another font handle with the same description uses the same glyphs.
  TTextCanvas again(120, 30, FormFont(-17));
  DrawTextA(again.DC(), "TGraphicControl", -1, &r, kSimpleCaption);
  EXPECT_EQ(GlyphRenderCount(), first);
}

TEST(FontLimits, HeightsBeyondTheLimitAreDrawnAtItEitherWay) {
  // INT_MIN cannot be negated; -40000 is beyond what FreeType renders; both are drawn at the 1,000-px limit.
  struct TCase {
    LONG Asked;
    LONG Drawn;
  };
  const TCase cases[] = {{INT_MIN, -MaxFontHeight}, {-40000, -MaxFontHeight}, {-1001, -MaxFontHeight},
                         {INT_MAX, MaxFontHeight}, {40000, MaxFontHeight}};
  for (const TCase& c : cases) {
    TTextCanvas asked(40, 40, FormFont(c.Asked));
    TTextCanvas limit(40, 40, FormFont(c.Drawn));
    TEXTMETRICA a, b;
    ASSERT_TRUE(GetTextMetricsA(asked.DC(), &a));
    ASSERT_TRUE(GetTextMetricsA(limit.DC(), &b));
    EXPECT_EQ(a.tmHeight, b.tmHeight) << c.Asked;
    EXPECT_GE(a.tmHeight, 1000) << c.Asked;
    LOGFONTA kept;
    GetObjectA(asked.Font(), int(sizeof kept), &kept);
    EXPECT_EQ(kept.lfHeight, c.Asked) << "the logical font keeps what was asked";
    // The canvas sees a piece of the left stem of a huge "H" halfway down: the glyph was rendered, not dropped.
    TextOutA(asked.DC(), -100, -500, "H", 1);
    int inked = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) inked += asked.Inked(x, y) ? 1 : 0;
    EXPECT_GT(inked, 0) << c.Asked;
  }
}

// The glyph budget set for one test and put back afterwards.
class TGlyphBudgetTest : public ::testing::Test {
 protected:
  void TearDown() override { TGlyphBudget::Shared().SetBudget(DefaultGlyphBudget); }
};

TEST_F(TGlyphBudgetTest, TheLeastRecentlyDrawnBitmapsGoFirstAndComeBackWhenDrawnAgain) {
  TGlyphBudget& budget = TGlyphBudget::Shared();
  budget.SetBudget(0);  // drops every bitmap the other tests left, so that only this test's glyphs count
  EXPECT_EQ(budget.Bytes(), 0u);
  budget.SetBudget(DefaultGlyphBudget);
  TTextCanvas canvas(300, 300, FormFont(-231));  // a size no other test uses: about 30 KB a glyph
  TFontFace& face = *AsFont(canvas.Font())->Face;
  auto held = [&](char c) {
    bool found = false;
    face.ForEachBitmap([&](std::uint8_t byte, std::uint64_t) { found = found || byte == std::uint8_t(c); });
    return found;
  };
  TRect r{0, 0, 300, 300};
  DrawTextA(canvas.DC(), "ABCD", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  DrawTextA(canvas.DC(), "A", -1, &r, DT_SINGLELINE | DT_NOPREFIX);  // now the most recent
  ASSERT_TRUE(held('A') && held('B') && held('C') && held('D'));
  ASSERT_GT(budget.Bytes(), 4u * 10000u);
  // One byte less than they take: the oldest go until a quarter of the budget is free.
  budget.SetBudget(budget.Bytes() - 1);
  EXPECT_LE(budget.Bytes(), budget.Budget() - budget.Budget() / 4);
  EXPECT_FALSE(held('B')) << "the least recently drawn glyph went first";
  EXPECT_TRUE(held('A')) << "the most recently drawn glyph stays";
  // Measuring needs no bitmap: it renders nothing. Drawing renders the dropped glyph again, with its ink.
  const std::uint64_t before = GlyphRenderCount();
  TSize size;
  GetTextExtentPoint32A(canvas.DC(), "ABCD", 4, &size);
  EXPECT_EQ(GlyphRenderCount(), before);
  canvas.Clear(0xFFFFFF);
  TextOutA(canvas.DC(), 0, 0, "B", 1);
  EXPECT_EQ(GlyphRenderCount(), before + 1);
  EXPECT_TRUE(held('B'));
  int inked = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) inked += canvas.Inked(x, y) ? 1 : 0;
  EXPECT_GT(inked, 1000);
}

TEST_F(TGlyphBudgetTest, ManySizesStayWithinTheBudget) {
  // Every size is a face of its own with its own glyphs: together far more than the budget.
  TGlyphBudget& budget = TGlyphBudget::Shared();
  budget.SetBudget(std::size_t(4) << 20);
  TRect r{0, 0, 64, 64};
  for (LONG height = 300; height < 340; ++height) {
    TTextCanvas canvas(64, 64, FormFont(-height));
    DrawTextA(canvas.DC(), "WM", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    ASSERT_LE(budget.Bytes(), budget.Budget()) << height;
  }
}

TEST(TextApi, RejectsMissingArguments) {
  TTextCanvas canvas(10, 10);
  TRect r{0, 0, 10, 10};
  EXPECT_EQ(DrawTextA(nullptr, "a", 1, &r, 0), 0);
  EXPECT_EQ(DrawTextA(canvas.DC(), "a", 1, nullptr, 0), 0);
  EXPECT_EQ(DrawTextA(canvas.DC(), nullptr, 1, &r, 0), 0);
  EXPECT_FALSE(TextOutA(nullptr, 0, 0, "a", 1));
  EXPECT_FALSE(TextOutA(canvas.DC(), 0, 0, "a", -1));
  TSize size;
  EXPECT_FALSE(GetTextExtentPoint32A(canvas.DC(), "a", 1, nullptr));
  EXPECT_FALSE(GetTextMetricsA(nullptr, nullptr));
  EXPECT_TRUE(canvas.Ink().IsEmpty());
}

}  // namespace
}  // namespace vcl
