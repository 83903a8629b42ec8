// DrawTextA's layout rules (prefixes, line breaks, word wrapping, tabs), measured with the real form font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/font_face.h"
#include "text/text_layout.h"
#include "text_fixture.h"

namespace vcl {
namespace {

// Google Test builds a new fixture for each test, so a test starts with its own empty layout.
// Lines() lays text out into FLayout and overwrites the previous result; what Layout() returns
// therefore belongs to the latest Lines() call, and checks on widths, underlines or positions have
// to follow the call they are about.
class TextLayout : public ::testing::Test {
 protected:
  TFontFace& Face() { return *FFace; }
  // Measures with the same face the layout uses, so expected widths follow the real font and need
  // no fixed pixel numbers.
  int Width(const std::string& s) { return FFace->TextWidth(s.data(), int(s.size())); }

  // The lines as strings.
  std::vector<std::string> Lines(const std::string& text, UINT format, int width = 1000) {
    // Lines are stored as index ranges into FLayout.Bytes, the text after prefixes are resolved,
    // and not into the text passed in. Begin and End must not be applied to the original string:
    // in "&Print" they would be off by one.
    LayoutText(text, format, width, *FFace, FLayout);
    std::vector<std::string> lines;
    for (const TTextLine& l : FLayout.Lines)
      lines.emplace_back(FLayout.Bytes.begin() + l.Begin, FLayout.Bytes.begin() + l.End);
    return lines;
  }
  const TLaidOutText& Layout() const { return FLayout; }

 private:
  std::shared_ptr<TFontFace> FFace = AcquireFace(testing::FormFont());
  TLaidOutText FLayout;
};

using TLines = std::vector<std::string>;

TEST_F(TextLayout, PrefixesAreResolved) {
  struct TCase {
    const char* Text;
    UINT Format;
    const char* Shown;
    const char* Underlined;  // '_' under each underlined character
  };
  // Pairs are read from the left: in "A&&&B" the first two marks give a literal '&' and the third
  // underlines B. A mark with nothing after it, as in "AB&", disappears. DT_HIDEPREFIX still
  // removes the mark but underlines nothing, while DT_NOPREFIX leaves it as text.
  const TCase cases[] = {
      {"&Print", DT_SINGLELINE, "Print", "_    "},
      {"Pr&int", DT_SINGLELINE, "Print", "  _  "},
      {"A&&B", DT_SINGLELINE, "A&B", "   "},
      {"A&&&B", DT_SINGLELINE, "A&B", "  _"},
      {"AB&", DT_SINGLELINE, "AB", "  "},
      {"&&", DT_SINGLELINE, "&", " "},
      {"&Print", DT_SINGLELINE | DT_NOPREFIX, "&Print", "      "},
      {"&Print", DT_SINGLELINE | DT_HIDEPREFIX, "Print", "     "},
      {"&A&B", DT_SINGLELINE, "AB", "__"},
  };
  for (const TCase& c : cases) {
    const TLines lines = Lines(c.Text, c.Format);
    ASSERT_EQ(lines.size(), 1u) << c.Text;
    EXPECT_EQ(lines[0], c.Shown) << c.Text;
    std::string marks;
    // One mark is built per entry of Underline, blanks included, so the comparison also fails when
    // there are more or fewer flags than shown characters.
    for (std::uint8_t u : Layout().Underline) marks += u ? '_' : ' ';
    EXPECT_EQ(marks, c.Underlined) << c.Text;
  }
}

TEST_F(TextLayout, LineBreaks) {
  struct TCase {
    const char* Text;
    UINT Format;
    TLines Expected;
  };
  // "\r\n" is one break, a lone '\r' or '\n' is one as well. A break ends a line but does not open
  // another, so "one\r\n" gives one line and "\n" one empty line, while empty text gives none.
  // Under DT_SINGLELINE the break characters drop out and their neighbours join.
  const TCase cases[] = {
      {"one\r\ntwo", 0, {"one", "two"}},
      {"one\ntwo\rthree", 0, {"one", "two", "three"}},
      {"one\n\ntwo", 0, {"one", "", "two"}},
      {"one\r\n", 0, {"one"}},
      {"\n", 0, {""}},
      {"", 0, {}},
      {"one\r\ntwo", DT_SINGLELINE, {"onetwo"}},
      {"one\rtwo\n", DT_SINGLELINE, {"onetwo"}},
      {"one\r\ntwo three", DT_WORDBREAK, {"one", "two three"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Lines(c.Text, c.Format), c.Expected) << c.Text;
}

TEST_F(TextLayout, WordBreakWrapsBeforeTheWordThatWouldRunPastTheEdge) {
  const std::string text = "HierarchyMember6 has got some text to show off...";
  const TLines lines = Lines(text, DT_WORDBREAK, 100);
  // Rebuilt here word by word: a line takes words while they fit the 100 pixels.
  TLines expected;
  std::string current;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // find() gives npos for the last word; the clamp to size() makes pos end up at size() + 1,
    // which ends the loop.
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::string word = text.substr(pos, end - pos);
    const std::string candidate = current.empty() ? word : current + " " + word;
    // A first word is taken whatever its width, or an empty line would be pushed. The rebuild
    // never splits a word, so each word of the sample has to fit 100 pixels by itself.
    if (!current.empty() && Width(candidate) > 100) {
      expected.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    pos = end + 1;
  }
  expected.push_back(current);
  EXPECT_EQ(lines, expected);
  // Guards the sample itself: with a font so small that nothing wraps, the comparison above would
  // prove little.
  ASSERT_GE(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(Layout().Lines[i].Width, 100) << lines[i];
    EXPECT_EQ(Layout().Lines[i].Width, Width(lines[i])) << lines[i];
  }
}

TEST_F(TextLayout, BlanksWhereALineWrapsBelongToNeitherLine) {
  // Two spare pixels let the first two words fit but not a third, so the wrap falls on the run of
  // three blanks.
  const int w = Width("aaaa bbbb");
  EXPECT_EQ(Lines("aaaa bbbb   cccc", DT_WORDBREAK, w + 2), (TLines{"aaaa bbbb", "cccc"}));
  // Blanks before a hard break stay.
  EXPECT_EQ(Lines("aaaa \r\nbbbb", DT_WORDBREAK, 1000), (TLines{"aaaa ", "bbbb"}));
  EXPECT_EQ(Layout().Lines[0].Width, Width("aaaa "));
  // Leading blanks of a hard line stay too.
  EXPECT_EQ(Lines("  aaaa", DT_WORDBREAK, 1000), (TLines{"  aaaa"}));
}

TEST_F(TextLayout, AWordWiderThanTheRectangleIsBrokenWhereItNoLongerFits) {
  const std::string word = "HierarchyMember6";
  const TLines lines = Lines(word, DT_WORDBREAK, 40);
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    joined += lines[i];
    EXPECT_LE(Width(lines[i]), 40) << lines[i];
    // Each line is as long as fits: one more character would not.
    if (i + 1 < lines.size()) {
      // Checks that the break is as late as possible. The last line is left out because no
      // character follows it.
      EXPECT_GT(Width(lines[i] + lines[i + 1][0]), 40) << lines[i];
    }
  }
  // Joining the pieces must give back the word: nothing lost, repeated or inserted at a break.
  EXPECT_EQ(joined, word);
  // Narrower than any character: one character a line.
  EXPECT_EQ(Lines("abc", DT_WORDBREAK, 1), (TLines{"a", "b", "c"}));
  // After a wrap the long word starts its own line.
  const TLines mixed = Lines("ab HierarchyMember6", DT_WORDBREAK, 60);
  ASSERT_GE(mixed.size(), 2u);
  EXPECT_EQ(mixed[0], "ab");
}

TEST_F(TextLayout, WithoutWordBreakLinesAreNeverWrapped) {
  const std::string text = "HierarchyMember6 has got some text to show off...";
  // The width of 100 has no effect here, and MaxWidth reports the full text even though it runs
  // past the rectangle.
  EXPECT_EQ(Lines(text, 0, 100), (TLines{text}));
  EXPECT_EQ(Layout().MaxWidth, Width(text));
}

TEST_F(TextLayout, TabsAreBlanksUnlessExpanded) {
  const int blank = Face().Advance(' ');
  const int stop = 8 * Face().AveCharWidth();
  Lines("a\tb", DT_SINGLELINE);
  // X holds the position where each byte starts, so X[2] is where 'b' begins, after the 'a' and
  // the tab.
  EXPECT_EQ(Layout().X[2], Face().Advance('a') + blank);
  Lines("a\tb", DT_SINGLELINE | DT_EXPANDTABS);
  EXPECT_EQ(Layout().X[2], stop);
  Lines("a\tb\tc", DT_SINGLELINE | DT_EXPANDTABS);
  // Index 4 is 'c'. The 'b' starts on the first stop and is narrower than one interval, so the
  // second tab leads to the next stop.
  EXPECT_EQ(Layout().X[4], 2 * stop);
  // DT_TABSTOP: the stop every (format >> 8) average characters; the flags sharing those bits do not apply.
  Lines("&a\tb", DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4u << 8));
  EXPECT_EQ(Layout().X[2], 4 * Face().AveCharWidth());
  Lines("&a\tb", DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | DT_NOPREFIX);  // 0x800 = a tab size of 8
  // The bit of DT_NOPREFIX is read as part of the tab size, 0x800 >> 8 = 8, so the '&' is still
  // resolved and the stop equals the default one.
  EXPECT_EQ(Layout().Bytes[0], 'a');
  EXPECT_EQ(Layout().X[2], stop);
}

}  // namespace
}  // namespace vcl
