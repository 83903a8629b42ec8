// TFont: defaults, Size and Height, change notification, Assign, the font handle, and the published rows that
// form descriptions read and write.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/sysutils.h"
#include "classes/classbuilder.h"
#include "classes/reader.h"
#include "classes/writer.h"
#include "graphics/brush.h"
#include "graphics/font.h"

namespace vcl {

// A component that publishes a font, as controls do.
class TFontHolder : public TComponent {
  VCL_CLASS(TFontHolder, TComponent)
 public:
  explicit TFontHolder(TComponent* owner) : TComponent(owner) {}
  TFont* Font() const { return FFont.get(); }

 private:
  // Made together with the holder and owned by it, so Font() does not return null, and callers
  // must not delete the pointer or keep it past the holder's life.
  std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
};

// The font is published through its getter alone, so rows such as Font.Name act on the font the
// holder already owns and do not put another in its place.
VCL_CLASS_TABLE(TFontHolder)
    .Object("Font", &TFontHolder::Font)
VCL_END_CLASS_TABLE

namespace {

// Counts OnChange calls and checks that the sender is the font.
struct TChangeCounter {
  // The handler captures this, so the counter must stay at one address and the object must not
  // change once the counter is gone. Attaching it replaces any handler the object had.
  explicit TChangeCounter(TGraphicsObject& object) : Object(&object) {
    object.OnChange = TNotifyEvent([this](TObject* sender) {
      EXPECT_EQ(sender, Object);
      ++Count;
    });
  }
  TGraphicsObject* Object;
  int Count = 0;
};

// GetObjectA returns the number of bytes it wrote, so a full LOGFONTA shows that the handle names
// a real font. The check is an EXPECT because ASSERT cannot be used in a function that returns a
// value.
LOGFONTA LogFontOf(HFONT font) {
  LOGFONTA lf;
  EXPECT_EQ(GetObjectA(font, sizeof lf, &lf), int(sizeof lf));
  return lf;
}

TEST(Font, ClassicDefaults) {
  TFont font;
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
  EXPECT_EQ(font.Color(), clWindowText);
  EXPECT_TRUE(font.Style().Empty());
  EXPECT_EQ(font.Pitch(), fpDefault);
  // The resolution is the screen's, not a fixed 96, while the default height is fixed. The same
  // -11 is therefore 8 pt at 96 dpi but 7 pt at 120.
  EXPECT_EQ(font.PixelsPerInch(), GetScreenLogicalDpi());
  // Constructing a font and reading its settings makes no handle; that waits for the first call of
  // Handle().
  EXPECT_FALSE(font.HandleAllocated());
}

TEST(Font, SizeAndHeightConvertThroughPixelsPerInch) {
  struct TCase {
    int PixelsPerInch, Size, Height;
  };
  // Height = -MulDiv(Size, ppi, 72), rounded half away from zero.
  for (TCase c : {TCase{96, 8, -11}, TCase{96, 10, -13}, TCase{96, 9, -12}, TCase{120, 8, -13}, TCase{72, 9, -9},
                  TCase{96, 12, -16}}) {
    TFont font;
    // The resolution goes in first so that the conversion uses it and not the screen's. For 8 pt,
    // 8 * 96 / 72 = 10.67 gives -11, while 8 * 120 / 72 = 13.33 gives -13.
    font.SetPixelsPerInch(c.PixelsPerInch);
    font.SetSize(c.Size);
    EXPECT_EQ(font.Height(), c.Height) << c.Size << "pt at " << c.PixelsPerInch;
  }
  struct TBack {
    int PixelsPerInch, Height, Size;
  };
  // Size = -MulDiv(Height, 72, ppi): -11 px at 96 is 8.25 pt.
  for (TBack c : {TBack{96, -11, 8}, TBack{96, -13, 10}, TBack{120, -11, 7}, TBack{96, 16, -12}}) {
    TFont font;
    font.SetPixelsPerInch(c.PixelsPerInch);
    // A positive height goes through the same formula and yields a negative size: 16 * 72 / 96 =
    // 12, hence -12. Rounding goes both ways, as 9.75 becomes 10 and 8.25 becomes 8.
    font.SetHeight(c.Height);
    EXPECT_EQ(font.Size(), c.Size) << c.Height << "px at " << c.PixelsPerInch;
  }
}

TEST(Font, EachSetterNotifiesOnlyOnAChange) {
  struct TCase {
    const char* What;
    void (*Change)(TFont&);
  };
  // Each value must differ from the constructor's, or the first call would have nothing to notify
  // about. The lambdas capture nothing, which lets them convert to plain function pointers.
  const TCase cases[] = {
      {"Name", [](TFont& f) { f.SetName("Tahoma"); }},
      {"Height", [](TFont& f) { f.SetHeight(-13); }},
      {"Size", [](TFont& f) { f.SetSize(12); }},
      {"Charset", [](TFont& f) { f.SetCharset(ANSI_CHARSET); }},
      {"Color", [](TFont& f) { f.SetColor(clWhite); }},
      {"Style", [](TFont& f) { f.SetStyle({fsBold, fsUnderline}); }},
      {"Pitch", [](TFont& f) { f.SetPitch(fpFixed); }},
  };
  for (const TCase& c : cases) {
    // A new font for each case keeps the settings apart: Height and Size, for instance, both
    // change the height.
    TFont font;
    TChangeCounter changes(font);
    c.Change(font);
    EXPECT_EQ(changes.Count, 1) << c.What;
    c.Change(font);
    EXPECT_EQ(changes.Count, 1) << c.What << " set again to the same value";
  }
}

TEST(Font, AssignCopiesEverySettingAndNotifiesOnce) {
  TFont source;
  source.SetName("Tahoma");
  source.SetHeight(-13);
  source.SetCharset(ANSI_CHARSET);
  source.SetColor(clWhite);
  source.SetStyle({fsItalic, fsStrikeOut});
  source.SetPitch(fpVariable);
  source.SetPixelsPerInch(120);

  TFont font;
  TChangeCounter changes(font);
  font.Assign(&source);
  // Several settings differ, yet the handler runs once for the whole copy and not once for each
  // setting.
  EXPECT_EQ(changes.Count, 1);
  EXPECT_EQ(font.Name(), "Tahoma");
  EXPECT_EQ(font.Height(), -13);
  EXPECT_EQ(font.Charset(), ANSI_CHARSET);
  EXPECT_EQ(font.Color(), clWhite);
  EXPECT_EQ(font.Style(), (TFontStyles{fsItalic, fsStrikeOut}));
  EXPECT_EQ(font.Pitch(), fpVariable);
  EXPECT_EQ(font.PixelsPerInch(), 120);
  // The size agrees only if the resolution was copied along with the height: -13 at 120 is 7.8, so
  // 8 pt, but at 96 it would be 9.75, so 10 pt.
  EXPECT_EQ(font.Size(), source.Size());
  // The source keeps its own handler.
  EXPECT_FALSE(source.OnChange.Assigned());

  // An equal font changes nothing, so a canvas assigned the same font on every paint keeps its handle.
  const HFONT handle = font.Handle();
  font.Assign(&source);
  EXPECT_EQ(changes.Count, 1);
  EXPECT_EQ(font.Handle(), handle);
}

TEST(Font, AssignFromAnotherKindOfObjectIsRefused) {
  TFont font;
  // A brush is a TGraphicsObject too, so sharing that base is not enough for Assign. A null source
  // raises the same error.
  TBrush brush;
  EXPECT_THROW(font.Assign(&brush), EConvertError);
  EXPECT_THROW(font.Assign(nullptr), EConvertError);
}

TEST(Font, HandleIsMadeFromTheSettings) {
  TFont font;
  font.SetName("Tahoma");
  font.SetHeight(-11);
  font.SetCharset(ANSI_CHARSET);
  font.SetStyle({fsBold, fsItalic, fsUnderline, fsStrikeOut});
  font.SetPitch(fpFixed);
  const LOGFONTA lf = LogFontOf(font.Handle());
  EXPECT_STREQ(lf.lfFaceName, "Tahoma");
  EXPECT_EQ(lf.lfHeight, -11);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
  EXPECT_EQ(lf.lfPitchAndFamily, 1);  // FIXED_PITCH

  // A face name longer than LOGFONTA holds is cut, not overrun.
  font.SetName(std::string(40, 'x'));
  // The face name field has 32 characters including the closing zero, so 31 of the 40 remain. The
  // handle asked for here must also be a new one, since the previous one was made for Tahoma.
  EXPECT_EQ(std::string(LogFontOf(font.Handle()).lfFaceName), std::string(31, 'x'));
}

TEST(Font, HandleIsMadeAnewAfterAChangeOfTheFace) {
  TFont font;
  // The handle has to exist before the change; otherwise HandleAllocated() would be false below
  // without showing that SetHeight dropped it.
  font.Handle();
  font.SetHeight(-20);
  EXPECT_FALSE(font.HandleAllocated());
  EXPECT_EQ(LogFontOf(font.Handle()).lfHeight, -20);
  font.SetStyle({fsBold});
  EXPECT_EQ(LogFontOf(font.Handle()).lfWeight, FW_BOLD);

  // The colour is not part of the handle.
  const HFONT handle = font.Handle();
  TChangeCounter changes(font);
  // A colour change still notifies although the handle stays, so whoever draws with the font
  // learns of the new colour through OnChange and not from a new handle.
  font.SetColor(clRed);
  EXPECT_EQ(changes.Count, 1);
  EXPECT_EQ(font.Handle(), handle);
}

TEST(Font, CharsetIdentifiers) {
  struct TCase {
    int Value;
    const char* Name;
  };
  for (TCase c : {TCase{0, "ANSI_CHARSET"}, TCase{1, "DEFAULT_CHARSET"}, TCase{2, "SYMBOL_CHARSET"},
                  TCase{204, "RUSSIAN_CHARSET"}, TCase{238, "EASTEUROPE_CHARSET"}, TCase{255, "OEM_CHARSET"}}) {
    std::string name;
    EXPECT_TRUE(CharsetToIdent(c.Value, name));
    EXPECT_EQ(name, c.Name);
    // No charset in the table is -1, so a lookup that reports success without filling in the value
    // is caught.
    int value = -1;
    EXPECT_TRUE(IdentToCharset(c.Name, value));
    EXPECT_EQ(value, c.Value);
  }
  int value = -1;
  // Identifiers are found whatever their case. An unknown number or name is reported by a false
  // result, not by an exception.
  EXPECT_TRUE(IdentToCharset("ansi_charset", value));
  EXPECT_EQ(value, 0);
  std::string name;
  EXPECT_FALSE(CharsetToIdent(3, name));
  EXPECT_FALSE(IdentToCharset("KLINGON_CHARSET", value));
}

TEST(FontProperties, RowsInClassicOrderWithTheirDefaults) {
  const auto& rows = TFont::StaticClass()->Properties();
  std::vector<std::string> names;
  for (const TPropInfo* row : rows) names.push_back(row->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"}));

  TFont font;
  struct TCase {
    const char* Name;
    TTypeKind Kind;
    bool Stored;
    bool LeftOut;  // what the writer does with it at the constructor's value
  };
  // Every setting is still at the constructor's value, yet only Pitch counts as default and is
  // left out. The others have no default to compare with, so they are written each time. Size is
  // not stored at all, because Height already carries the same information.
  const TCase cases[] = {
      {"Charset", TTypeKind::Integer, true, false},   {"Color", TTypeKind::Color, true, false},
      {"Height", TTypeKind::Integer, true, false},    {"Name", TTypeKind::String, true, false},
      {"Pitch", TTypeKind::Enumeration, true, true}, {"Size", TTypeKind::Integer, false, false},
      {"Style", TTypeKind::Set, true, false},
  };
  for (const TCase& c : cases) {
    const TPropInfo* row = TFont::StaticClass()->FindProperty(c.Name);
    // This must be an ASSERT, since the lines below dereference the row.
    ASSERT_NE(row, nullptr) << c.Name;
    EXPECT_EQ(row->Kind, c.Kind) << c.Name;
    EXPECT_EQ(row->IsStored(font), c.Stored) << c.Name;
    EXPECT_EQ(row->IsDefaultValue(font), c.LeftOut) << c.Name;
  }
  EXPECT_EQ(GetOrdProp(font, "Pitch"), fpDefault);
  // Setting the row by name has the effect of SetSize: 10 * 96 / 72 = 13.33 gives -13. The
  // expected number assumes a screen of 96 dpi, as the font keeps its initial resolution.
  SetOrdProp(font, "Size", 10);
  EXPECT_EQ(font.Height(), -13);
}

TEST(FontProperties, DescriptionValuesUseTheIdentifiers) {
  TFont font;
  struct TCase {
    const char* Name;
    const char* Text;
  };
  // These are the spellings a form description uses: identifiers for charset and colour, quotes
  // around strings, and brackets around sets, even an empty one.
  for (TCase c : {TCase{"Charset", "DEFAULT_CHARSET"}, TCase{"Color", "clWindowText"}, TCase{"Height", "-11"},
                  TCase{"Name", "'MS Sans Serif'"}, TCase{"Style", "[]"}}) {
    const TPropInfo* row = TFont::StaticClass()->FindProperty(c.Name);
    ASSERT_NE(row, nullptr) << c.Name;
    EXPECT_EQ(PropertyValueText(font, *row), c.Text) << c.Name;
  }
  font.SetStyle({fsBold, fsItalic});
  EXPECT_EQ(PropertyValueText(font, *TFont::StaticClass()->FindProperty("Style")), "[fsBold, fsItalic]");
}

TEST(FontProperties, StoredFontWritesFiveRowsAndReadsBack) {
  TFontHolder holder(nullptr);
  holder.SetName("FontHolder1");
  // Only the name and charset are changed, so the colour, height and style lines expected below
  // show that untouched settings are written as well.
  holder.Font()->SetName("Tahoma");
  holder.Font()->SetCharset(ANSI_CHARSET);
  const std::string text = WriteComponent(&holder);

  std::vector<std::string> fontLines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find("Font.") != std::string::npos) fontLines.push_back(line.substr(line.find_first_not_of(' ')));
  // Five of the seven rows appear: Pitch is at its default and Size is not stored. The comparison
  // also fixes their order.
  EXPECT_EQ(fontLines, (std::vector<std::string>{"Font.Charset = ANSI_CHARSET", "Font.Color = clWindowText",
                                                 "Font.Height = -11", "Font.Name = 'Tahoma'", "Font.Style = []"}))
      << text;

  // The demo's white font, read from a description.
  TFontHolder read(nullptr);
  // The reader fills a holder that already exists, so the values must arrive in the font made by
  // its constructor.
  TReader(
      "object FontHolder2: TFontHolder\n"
      "  Font.Charset = ANSI_CHARSET\n"
      "  Font.Color = clWhite\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'Tahoma'\n"
      "  Font.Style = [fsBold]\n"
      "end\n")
      .ReadRootComponent(&read);
  EXPECT_EQ(read.Font()->Charset(), ANSI_CHARSET);
  EXPECT_EQ(read.Font()->Color(), clWhite);
  EXPECT_EQ(read.Font()->Height(), -11);
  EXPECT_EQ(read.Font()->Name(), "Tahoma");
  EXPECT_EQ(read.Font()->Style(), TFontStyles{fsBold});
}

}  // namespace
}  // namespace vcl
