// Font matching, metrics and measuring against the fonts installed on the machine.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <string>

#include "font.h"
#include "base/cp1252.h"
#include "text/font_face.h"
#include "text/font_matcher.h"
#include "text/fonts_conf.h"
#include "text_fixture.h"

namespace vcl {
namespace {

using testing::FormFont;
using testing::TFontHandle;
using testing::TTextCanvas;

// With no slash in the path, find_last_of gives npos and npos + 1 wraps to 0, so the whole string
// comes back; "/a/b.ttf" gives "b.ttf".
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Whether the plain system configuration knows a font family at all.
bool FamilyInstalled(const char* family) {
  // This configuration is loaded afresh and belongs to this function, so it is destroyed at the
  // end along with the pattern, the object set and the font set.
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  // FcFontList returns only the fonts that match the pattern and puts no substitute in their
  // place, so a family that is absent leaves the set empty.
  FcFontSet* set = FcFontList(config, pattern, objects);
  const bool found = set && set->nfont > 0;
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

TEST(FontMatching, TahomaResolvesToAMetricSubstitute) {
  TFontHandle font(FormFont());
  const std::string file = FileName(FontFilePath(font.Get()));
  // The expected file follows from what is installed, so the test holds on machines with and
  // without the condensed faces.
  if (FamilyInstalled("DejaVu Sans Condensed")) {
    EXPECT_EQ(file, "DejaVuSansCondensed.ttf");
  } else {
    EXPECT_EQ(file, "LiberationSans-Regular.ttf");
  }
}

TEST(FontMatching, WithoutDejaVuCondensedTahomaFallsBackToLiberationSans) {
  // The same rules with the condensed faces taken away, as on a machine without fonts-dejavu-extra.
  std::string rules = kVelmorinFontsConf;
  const std::string reject =
      "<selectfont><rejectfont><glob>*/DejaVuSansCondensed*</glob></rejectfont></selectfont>\n</fontconfig>";
  // The last closing tag is replaced, and the inserted text ends with a closing tag of its own, so
  // the rules stay one well-formed document with the rejection as its last element.
  rules.replace(rules.rfind("</fontconfig>"), std::string("</fontconfig>").size(), reject);
  const TFontMatcher matcher(rules);
  const TFontMatch m = matcher.Match(FormFont());
  EXPECT_EQ(FileName(m.File), "LiberationSans-Regular.ttf");
  EXPECT_EQ(m.Family, "Liberation Sans");
}

TEST(FontMatching, WeightAndItalicPickTheFacesOwnStyles) {
  struct TCase {
    LONG Weight;
    bool Italic;
    const char* DejaVu;
    const char* Liberation;
  };
  const TCase cases[] = {
      {FW_NORMAL, false, "DejaVuSansCondensed.ttf", "LiberationSans-Regular.ttf"},
      {FW_BOLD, false, "DejaVuSansCondensed-Bold.ttf", "LiberationSans-Bold.ttf"},
      {FW_NORMAL, true, "DejaVuSansCondensed-Oblique.ttf", "LiberationSans-Italic.ttf"},
      {FW_BOLD, true, "DejaVuSansCondensed-BoldOblique.ttf", "LiberationSans-BoldItalic.ttf"},
  };
  // The family is settled once, by the regular form font; each case then reads its file name from
  // that family's column.
  const bool dejavu = testing::ResolvesToDejaVuCondensed();
  for (const TCase& c : cases) {
    const TFontMatch m = SystemFontMatcher().Match(FormFont(-11, c.Weight, c.Italic));
    EXPECT_EQ(FileName(m.File), dejavu ? c.DejaVu : c.Liberation) << c.Weight << " " << c.Italic;
    // Both families have a file for each of the four styles, so neither weight nor slant has to be
    // imitated.
    EXPECT_FALSE(m.SyntheticBold);
    EXPECT_FALSE(m.SyntheticItalic);
  }
}

TEST(FontMatching, StylesAFaceLacksAreMadeUp) {
  // DejaVu Math TeX Gyre comes in one regular face only.
  if (!FamilyInstalled("DejaVu Math TeX Gyre")) GTEST_SKIP() << "needs a family with a single regular face";
  LOGFONTA lf = FormFont(-20);
  std::strncpy(lf.lfFaceName, "DejaVu Math TeX Gyre", sizeof lf.lfFaceName - 1);
  // The regular file is noted before the styles are set, to show below that bold italic comes from
  // that same file with both synthetic flags raised.
  const std::string regularFile = SystemFontMatcher().Match(lf).File;
  EXPECT_FALSE(SystemFontMatcher().Match(lf).SyntheticBold);
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  const TFontMatch styled = SystemFontMatcher().Match(lf);
  EXPECT_EQ(styled.File, regularFile);
  EXPECT_TRUE(styled.SyntheticBold);
  EXPECT_TRUE(styled.SyntheticItalic);

  // Drawn, the made-up bold is wider and darker than the regular face.
  LOGFONTA regularLf = lf;
  // The copy keeps the face name and height, so the two canvases differ in weight and slant only.
  regularLf.lfWeight = FW_NORMAL;
  regularLf.lfItalic = 0;
  // A mathematics face has a tall cell: the canvas is tall enough for it.
  TTextCanvas regular(200, 120, regularLf);
  TTextCanvas bold(200, 120, lf);
  for (TTextCanvas* c : {&regular, &bold}) TextOutA(c->DC(), 4, 4, "Hamburg", 7);
  TSize a, b;
  GetTextExtentPoint32A(regular.DC(), "Hamburg", 7, &a);
  GetTextExtentPoint32A(bold.DC(), "Hamburg", 7, &b);
  EXPECT_EQ(b.cx, a.cx + 7);  // one pixel more a character
  // Sums how far each pixel's low byte, the red part of a COLORREF, falls below white: white adds
  // 0, black adds 255 and a smoothed edge something between, so faint edges count by their
  // strength.
  auto darkness = [](const TTextCanvas& c) {
    long sum = 0;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) sum += 255 - long(c.At(x, y) & 0xFF);
    return sum;
  };
  // The made-up bold must be more than a quarter darker: if the regular text summed to 1000, the
  // bold would have to exceed 1250.
  EXPECT_GT(darkness(bold), darkness(regular) * 5 / 4);
}

TEST(FontMatching, TheOtherClassicFacesShareTheSubstitute) {
  TFontHandle tahoma(FormFont());
  for (const char* face : {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", ""}) {
    LOGFONTA lf = FormFont();
    // strncpy fills the rest of the count with zeros, so no letters of "Tahoma" remain behind a
    // shorter name, and the empty name really clears the field.
    std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
    TFontHandle font(lf);
    EXPECT_EQ(FontFilePath(font.Get()), FontFilePath(tahoma.Get())) << "'" << face << "'";
  }
}

TEST(FontMatching, AFaceNameFillingTheWholeFieldIsRead) {
  // lfFaceName need not hold a terminating NUL when the name fills it.
  LOGFONTA lf = FormFont();
  std::memset(lf.lfFaceName, 'x', sizeof lf.lfFaceName);
  // The reader has to stop at the end of the field, since no NUL marks the end of the name.
  EXPECT_EQ(FaceNameOf(lf), std::string(sizeof lf.lfFaceName, 'x'));
  TFontHandle font(lf);
  // A name that belongs to no real family must still resolve to some font file.
  EXPECT_FALSE(FontFilePath(font.Get()).empty());
}

TEST(FontObjects, GetObjectGivesBackTheLogicalFont) {
  LOGFONTA lf = FormFont(-13, FW_BOLD, true);
  lf.lfUnderline = 1;
  TFontHandle font(lf);
  EXPECT_EQ(GetObjectType(font.Get()), DWORD(OBJ_FONT));
  // A null buffer asks only for the size that a full copy needs.
  EXPECT_EQ(GetObjectA(font.Get(), 0, nullptr), int(sizeof(LOGFONTA)));
  LOGFONTA out;
  ASSERT_EQ(GetObjectA(font.Get(), sizeof out, &out), int(sizeof out));
  // Every byte is compared, including those behind the end of the face name, so the structure must
  // come back exactly as it was given.
  EXPECT_EQ(std::memcmp(&out, &lf, sizeof lf), 0);
  LONG height = 0;
  // A buffer shorter than the structure receives just its first bytes; lfHeight is the first
  // field, so a single LONG reads back -13.
  EXPECT_EQ(GetObjectA(font.Get(), sizeof height, &height), int(sizeof height));
  EXPECT_EQ(height, -13);
}

TEST(FontObjects, StockFontsAreFontsThatCannotBeDeleted) {
  for (int index : {SYSTEM_FONT, DEFAULT_GUI_FONT}) {
    HGDIOBJ font = GetStockObject(index);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetObjectType(font), DWORD(OBJ_FONT));
    EXPECT_EQ(GetStockObject(index), font);
    EXPECT_FALSE(DeleteObject(font));
    // Asked after the refused deletion, this shows that the handle still leads to a usable font.
    EXPECT_FALSE(FontFilePath(font).empty());
  }
  LOGFONTA gui;
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
  EXPECT_EQ(gui.lfHeight, -11);
  // WHITE_BRUSH is a valid stock index but names a brush, so the font lookup must answer null.
  EXPECT_EQ(StockFont(WHITE_BRUSH), nullptr);
}

TEST(FontObjects, EqualLogicalFontsShareOneFace) {
  TFontHandle a(FormFont());
  TFontHandle b(FormFont());
  // The handles have to differ, or the equal faces below would only show one font object compared
  // with itself.
  ASSERT_NE(a.Get(), b.Get());
  EXPECT_EQ(AsFont(a.Get())->Face, AsFont(b.Get())->Face);
  // Asked for by the substitute's own name, the same file at the same size is the same face too.
  LOGFONTA direct = FormFont();
  std::strncpy(direct.lfFaceName, AsFont(a.Get())->Face->Family().c_str(), sizeof direct.lfFaceName - 1);
  TFontHandle c(direct);
  EXPECT_EQ(AsFont(c.Get())->Face, AsFont(a.Get())->Face);
  // One pixel of height is enough to need another face, even from the same file.
  TFontHandle bigger(FormFont(-12));
  EXPECT_NE(AsFont(bigger.Get())->Face, AsFont(a.Get())->Face);
}

// The advance widths measured for the layout of the demo's boxes.
TEST(FontMetrics, CaptionWidthsMatchTheMeasuredFigures) {
  struct TCase {
    const char* Text;
    int DejaVuCondensed;
    int Liberation;
  };
  const TCase cases[] = {
      {"HierarchyMember1", 94, 94},
      {"THierarchyMember", 94, 95},
      {"TGraphicControl", 80, 81},
      {"HierarchyMember6 has got some text to show off...", 251, 249},
      {"Print", 23, 22},
  };
  const bool dejavu = testing::ResolvesToDejaVuCondensed();
  // Nothing is drawn here; the canvas only supplies a DC with the form font selected, so 4 by 4
  // pixels suffice.
  TTextCanvas canvas(4, 4);
  for (const TCase& c : cases) {
    TSize size;
    ASSERT_TRUE(GetTextExtentPoint32A(canvas.DC(), c.Text, int(std::strlen(c.Text)), &size));
    EXPECT_EQ(size.cx, dejavu ? c.DejaVuCondensed : c.Liberation) << c.Text;
    // The height is the same for each caption because it comes from the font's cell, not from the
    // letters.
    EXPECT_EQ(size.cy, dejavu ? 13 : 12) << c.Text;
  }
  // Starting from -1 shows that the call itself writes the zero width for an empty text.
  TSize empty{-1, -1};
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.DC(), "", 0, &empty));
  EXPECT_EQ(empty.cx, 0);
}

TEST(FontMetrics, FormFontCellIsThirteenPixels) {
  if (!testing::ResolvesToDejaVuCondensed()) GTEST_SKIP() << "figures are for DejaVu Sans Condensed";
  TTextCanvas canvas(4, 4);
  TEXTMETRICA tm;
  ASSERT_TRUE(GetTextMetricsA(canvas.DC(), &tm));
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(tm.tmAscent, 10);
  // Ascent and descent add up to the cell: 10 + 3 = 13.
  EXPECT_EQ(tm.tmDescent, 3);
  EXPECT_EQ(tm.tmInternalLeading, 2);  // cell 13 over an em of 11
  EXPECT_EQ(tm.tmExternalLeading, 0);
  EXPECT_EQ(tm.tmAveCharWidth, 5);
  EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
  EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
}

TEST(FontMetrics, HeightSignChoosesCellOrCharacterHeight) {
  struct TCase {
    LONG Height;
    int Cell;  // expected tmHeight, 0: not checked
    int Em;    // expected tmHeight - tmInternalLeading, 0: not checked
  };
  // A positive height is the whole cell, a negative one the em; 0 is the user-interface size (em 11).
  const TCase cases[] = {{-11, 0, 11}, {-20, 0, 20}, {13, 13, 0}, {24, 24, 0}, {0, 0, 11}};
  for (const TCase& c : cases) {
    TTextCanvas canvas(4, 4, FormFont(c.Height));
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(canvas.DC(), &tm));
    // This holds for every height asked for, whichever of the two figures the case goes on to
    // check.
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    if (c.Cell) {
      EXPECT_EQ(tm.tmHeight, c.Cell) << c.Height;
    }
    // For -11 in a face with a 13 pixel cell and an internal leading of 2, this is 13 - 2 = 11,
    // the size requested without its sign.
    if (c.Em) {
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.Em) << c.Height;
    }
  }
}

TEST(FontMetrics, BoldIsWiderThanRegular) {
  TTextCanvas regular(4, 4);
  TTextCanvas bold(4, 4, FormFont(-11, FW_BOLD));
  TSize a, b;
  GetTextExtentPoint32A(regular.DC(), "HierarchyMember1", 16, &a);
  GetTextExtentPoint32A(bold.DC(), "HierarchyMember1", 16, &b);
  EXPECT_GT(b.cx, a.cx);
  TEXTMETRICA tm;
  GetTextMetricsA(bold.DC(), &tm);
  // The metrics must report the bold weight as well as measure the wider letters.
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
}

TEST(CodePage, HighBytesAreWindows1252) {
  struct TCase {
    std::uint8_t Byte;
    char32_t CodePoint;
  };
  // The cases cover both ends of 0x80 to 0x9F, where Windows-1252 departs from Latin-1, and the
  // first and last bytes above it, which equal their code points. 0x81 and 0x9D have no character
  // assigned and map to themselves.
  const TCase cases[] = {{0x41, U'A'},     {0x7E, U'~'},     {0x80, 0x20AC}, {0x82, 0x201A}, {0x85, 0x2026},
                         {0x8A, 0x0160},   {0x8C, 0x0152},   {0x91, 0x2018}, {0x96, 0x2013}, {0x99, 0x2122},
                         {0x9F, 0x0178},   {0x81, 0x0081},   {0x9D, 0x009D}, {0xA0, 0x00A0}, {0xE9, 0x00E9},
                         {0xFF, 0x00FF}};
  // The byte is cast to int so that a failure prints its number and not a raw character.
  for (const TCase& c : cases) EXPECT_EQ(Cp1252ToUnicode(c.Byte), c.CodePoint) << int(c.Byte);
}

}  // namespace
}  // namespace vcl
