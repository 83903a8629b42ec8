// A member's font is made on first use: every ParentFont rule (taking a parent copies its font, leaving keeps the
// copy, SetParentFont(False) keeps the font, a font carried by CM_PARENTFONTCHANGED, writes, scaling) gives what a
// font made with the member gives, and the stored description is the same byte for byte.
#include <functional>
#include <string>
#include <vector>

#include "component_fixture.h"

#include "classes/reader.h"
#include "classes/writer.h"

namespace Velmorin::test {
namespace {

// A member that counts CM_FONTCHANGED; Eager makes its font at once, as every control did before fonts were made
// on first use.
class TFontProbe : public THierarchyMember {
 public:
  TFontProbe(TComponent* AOwner, bool Eager) : THierarchyMember(AOwner) {
    if (Eager) Font();
  }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_FONTCHANGED) ++FontChanges;
    THierarchyMember::WndProc(Message);
  }
  int FontChanges = 0;
};

std::string Describe(const TControl& C, const TFontProbe& M) {
  const TFont& f = C.ShownFont();
  return f.Name() + " " + std::to_string(f.Height()) + " " + std::to_string(f.Color()) + " " +
         std::to_string(f.PixelsPerInch()) + " " + std::to_string(f.Style().Bits()) +
         (C.ParentFont() ? " parent" : " own") + " changes " + std::to_string(M.FontChanges);
}

// Two places on the fixture's form: Plain keeps the default font, Styled has one of its own.
class TMemberFontTest : public TPlaceFixture {
 protected:
  void SetUp() override {
    TPlaceFixture::SetUp();
    Styled = new TSpyPlace(Form);
    Styled->SetName("Styled");
    Styled->SetParent(Form);
    Styled->SetBounds(8, 8, 200, 200);
    Styled->Font()->SetName("Liberation Sans");
    Styled->Font()->SetHeight(-15);
    Other.SetName("Liberation Serif");
    Other.SetColor(clRed);
  }
  TSpyPlace* Styled = nullptr;
  TFont Other;    // a font carried by CM_PARENTFONTCHANGED
  TFont Default;  // the default font
};

// What a case works with.
struct TFontScene {
  TSpyPlace* Place;
  TSpyPlace* Styled;
  TFont* Other;
  TFont* Default;
};

struct TFontCase {
  const char* Name;
  std::function<void(TFontScene&, TFontProbe&)> Steps;
  bool KeepsNoFont;  // a member that never needs one makes none
  int Dpi = 0;       // the screen's resolution while the member is made (0: as it is)
};

TEST_F(TMemberFontTest, ALazyFontFollowsEveryParentFontRuleAsAFontMadeAtOnce) {
  using T = TFontScene;
  using P = TFontProbe;
  const std::vector<TFontCase> cases = {
      {"takes a plain parent", [](T& t, P& m) { m.SetParent(t.Place); }, true},
      {"takes a styled parent", [](T& t, P& m) { m.SetParent(t.Styled); }, false},
      {"takes a parent whose font differs only in colour",
       [](T& t, P& m) {
         t.Place->Font()->SetColor(clRed);
         m.SetParent(t.Place);
       },
       false},
      {"leaves a styled parent and keeps its copy",
       [](T& t, P& m) {
         m.SetParent(t.Styled);
         m.SetParent(nullptr);
         t.Styled->Font()->SetHeight(-30);
       },
       false},
      {"goes from a styled to a plain parent",
       [](T& t, P& m) {
         m.SetParent(t.Styled);
         m.SetParent(t.Place);
       },
       false},
      {"follows its parent's font change",
       [](T& t, P& m) {
         m.SetParent(t.Place);
         t.Place->Font()->SetHeight(-17);
       },
       false},
      {"a plain parent's font changes to the default again",
       [](T& t, P& m) {
         m.SetParent(t.Place);
         t.Place->Font()->SetColor(clWindowText);
         t.Place->Font()->SetHeight(-11);
       },
       true},
      {"ParentFont False keeps the font while the parent's changes",
       [](T& t, P& m) {
         m.SetParent(t.Styled);
         m.SetParentFont(false);
         t.Styled->Font()->SetHeight(-20);
       },
       false},
      {"ParentFont False under a plain parent, then True under a styled one",
       [](T& t, P& m) {
         m.SetParent(t.Place);
         m.SetParentFont(false);
         m.SetParent(t.Styled);
         m.SetParentFont(true);
       },
       false},
      {"ParentFont False and back under a plain parent",
       [](T& t, P& m) {
         m.SetParent(t.Place);
         m.SetParentFont(false);
         m.SetParentFont(true);
       },
       true},
      {"CM_PARENTFONTCHANGED carrying a font",
       [](T& t, P& m) {
         m.SetParent(t.Place);
         m.Perform(CM_PARENTFONTCHANGED, 1, LPARAM(t.Other));
       },
       false},
      {"CM_PARENTFONTCHANGED carrying the default font",
       [](T& t, P& m) {
         m.SetParent(t.Place);
         m.Perform(CM_PARENTFONTCHANGED, 1, LPARAM(t.Default));
       },
       true},
      {"CM_PARENTFONTCHANGED with ParentFont False",
       [](T& t, P& m) {
         m.SetParentFont(false);
         m.SetParent(t.Place);
         m.Perform(CM_PARENTFONTCHANGED, 1, LPARAM(t.Other));
       },
       true},
      {"a write to the font", [](T&, P& m) { m.Font()->SetColor(clBlue); }, false},
      {"SetFont with the default font", [](T& t, P& m) { m.SetFont(t.Default); }, true},
      {"SetFont with another font", [](T& t, P& m) { m.SetFont(t.Other); }, false},
      {"scaled with ParentFont False",
       [](T& t, P& m) {
         m.SetParent(t.Place);
         m.SetParentFont(false);
         t.Place->ScaleBy(3, 2);
       },
       false},
      {"scaled while following the parent", [](T& t, P& m) { m.SetParent(t.Place), t.Place->ScaleBy(3, 2); }, true},
      {"made at another resolution, handed the default font", [](T& t, P& m) { m.SetFont(t.Default); }, false,
       144},
      {"made at another resolution, under a plain parent", [](T& t, P& m) { m.SetParent(t.Place); }, false, 144},
  };
  for (const TFontCase& c : cases) {
    std::string seen[2], stored[2];
    bool madeOne = true;
    for (const bool eager : {true, false}) {
      TearDown();
      SetUp();
      TFontProbe* m = nullptr;
      {
        const THeadlessDpiScope dpi(Display(), c.Dpi ? c.Dpi : Display().LogicalDpi());
        m = new TFontProbe(Form, eager);
      }
      m->SetName("Probe");
      TFontScene scene{Place, Styled, &Other, &Default};
      c.Steps(scene, *m);
      seen[eager] = Describe(*m, *m);
      if (!eager) madeOne = m->HasOwnFont();
      if (!m->Parent()) m->SetParent(Place);  // written inside the form
      stored[eager] = WriteComponent(Form);
    }
    EXPECT_EQ(seen[false], seen[true]) << c.Name;
    EXPECT_EQ(stored[false], stored[true]) << c.Name;
    EXPECT_EQ(!madeOne, c.KeepsNoFont) << c.Name;
  }
}

// The figures the table compares, for a few cases: each rule does what it says, so eager and lazy fonts cannot
// agree by both going wrong.
TEST_F(TMemberFontTest, TheRulesGiveTheirOwnResults) {
  auto* m = new TFontProbe(Form, false);
  m->SetParent(Styled);
  EXPECT_EQ(Describe(*m, *m), "Liberation Sans -15 " + std::to_string(clWindowText) + " 96 0 parent changes 1");
  m->SetParent(nullptr);
  EXPECT_EQ(m->ShownFont().Name(), "Liberation Sans") << "leaving keeps the copy";
  m->SetParent(Place);
  EXPECT_EQ(Describe(*m, *m), "MS Sans Serif -11 " + std::to_string(clWindowText) + " 96 0 parent changes 2");
  auto* plain = new TFontProbe(Form, false);
  plain->SetParent(Place);
  EXPECT_EQ(plain->FontChanges, 0) << "the default font copied over the default changes nothing";
  EXPECT_FALSE(plain->HasOwnFont());
  plain->Perform(CM_PARENTFONTCHANGED, 1, LPARAM(&Other));
  EXPECT_EQ(Describe(*plain, *plain), "Liberation Serif -11 " + std::to_string(clRed) + " 96 0 parent changes 1");
}

}  // namespace
}  // namespace Velmorin::test

namespace Velmorin::test {
namespace {

// Members read from a description: one following a plain place, one following a styled place, one with a font of
// its own. Written back, the description is the same as with every member's font made at once.
TEST_F(TMemberFontTest, ReadMembersWriteTheSameDescriptionAsWithFontsMadeAtOnce) {
  const std::string text =
      "object Form1: TForm\n"
      "  object Plain: THierarchyPlace\n    Left = 0\n    Top = 0\n    Width = 300\n    Height = 300\n"
      "    object Follower: THierarchyMember\n      Caption = 'Follower'\n    end\n"
      "    object Own: THierarchyMember\n      Caption = 'Own'\n      Font.Charset = DEFAULT_CHARSET\n"
      "      Font.Color = clRed\n      Font.Height = -13\n      Font.Name = 'Liberation Serif'\n"
      "      Font.Style = [fsBold]\n      ParentFont = False\n    end\n"
      "  end\n"
      "  object Fancy: THierarchyPlace\n    Left = 300\n    Top = 0\n    Width = 300\n    Height = 300\n"
      "    Font.Charset = DEFAULT_CHARSET\n    Font.Color = clWindowText\n    Font.Height = -15\n"
      "    Font.Name = 'Liberation Sans'\n    Font.Style = []\n    ParentFont = False\n"
      "    object Copier: THierarchyMember\n      Caption = 'Copier'\n    end\n"
      "  end\n"
      "end\n";
  std::string stored[2];
  for (const bool eager : {true, false}) {
    auto* form = new TForm(nullptr);
    ReadRootComponent(text, form);
    const auto member = [&](const char* Name) { return static_cast<THierarchyMember*>(form->FindComponent(Name)); };
    EXPECT_FALSE(member("Follower")->HasOwnFont()) << "the default font read from a plain place needs none";
    EXPECT_EQ(member("Copier")->ShownFont().Name(), "Liberation Sans");
    EXPECT_TRUE(member("Copier")->ParentFont());
    EXPECT_EQ(member("Own")->ShownFont().Height(), -13);
    EXPECT_FALSE(member("Own")->ParentFont());
    if (eager)
      for (int i = 0; i < form->ComponentCount(); ++i) static_cast<TControl*>(form->Components(i))->Font();
    stored[eager] = WriteComponent(form);
    delete form;
  }
  EXPECT_EQ(stored[false], stored[true]);
  EXPECT_NE(stored[false].find("      Font.Style = [fsBold]\n      ParentColor = False\n      ParentFont = False\n"),
            std::string::npos)
      << stored[false];
}

}  // namespace
}  // namespace Velmorin::test
