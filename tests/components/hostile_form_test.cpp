// Hostile form descriptions: coordinates at the ends of the int range, forms beyond the surface limit, font heights
// at both extremes, objects nested where they cannot live, and references that name the wrong thing. Each one
// loads, shows, paints and scrolls in bounded time and memory, or fails with a clear platform error.
#include <sys/resource.h>

#include <memory>
#include <string>

#include "classes/reader.h"
#include "component_fixture.h"
#include "form_exercise.h"

namespace Velmorin::test {
namespace {

const std::string kMax = "2147483647", kMin = "-2147483648";

// A 538 x 379 form holding a place with two linked members; each part takes extra property lines (later lines
// win) and may hold more objects.
std::string Member(const std::string& Name, const std::string& Props, const std::string& Body = "") {
  return "    object " + Name + ": THierarchyMember\n      Left = 20\n      Top = 20\n      Width = 100\n" +
         "      Height = 24\n      Caption = '" + Name + "'\n" + Props + Body + "    end\n";
}
std::string Description(const std::string& FormProps, const std::string& PlaceProps = "",
                        const std::string& Member1Props = "", const std::string& Member2Props = "",
                        const std::string& Extra = "") {
  return "object Form1: TForm\n  Left = 128\n  Top = 97\n  Width = 538\n  Height = 379\n  Caption = 'Form1'\n" +
         FormProps + "  object HierarchyPlace1: THierarchyPlace\n    Left = 16\n    Top = 16\n    Width = 497\n" +
         "    Height = 273\n" + PlaceProps + Member("HierarchyMember1", Member1Props) +
         Member("HierarchyMember2", "      Left = 200\n      Top = 120\n      ParentMember = HierarchyMember1\n" +
                                        Member2Props) +
         Extra + "  end\nend\n";
}
std::string Lines(std::initializer_list<std::pair<const char*, std::string>> Props, const char* Indent = "  ") {
  std::string out;
  for (const auto& [name, value] : Props) out += std::string(Indent) + name + " = " + value + "\n";
  return out;
}
std::string FormLines(std::initializer_list<std::pair<const char*, std::string>> Props) { return Lines(Props); }
std::string PlaceLines(std::initializer_list<std::pair<const char*, std::string>> Props) {
  return Lines(Props, "    ");
}
std::string MemberLines(std::initializer_list<std::pair<const char*, std::string>> Props) {
  return Lines(Props, "      ");
}

struct THostileCase {
  const char* Name;
  std::string Text;
  std::string Error;  // "" : loads, shows, paints and scrolls
  friend void PrintTo(const THostileCase& c, std::ostream* os) { *os << c.Name; }
};

const char* const kOutOfResources = "Out of system resources";

std::vector<THostileCase> Cases() {
  return {
      // Members: positions and sizes at both ends of the range, each also as a connector's end.
      {"MemberAtIntMax", Description("", "", MemberLines({{"Left", kMax}, {"Top", kMax}})), ""},
      {"MemberAtIntMin", Description("", "", MemberLines({{"Left", kMin}, {"Top", kMin}})), ""},
      {"MemberSizedIntMax", Description("", "", MemberLines({{"Width", kMax}, {"Height", kMax}})), ""},
      {"MemberAtIntMaxSizedIntMax",
       Description("", "", MemberLines({{"Left", kMax}, {"Top", kMax}, {"Width", kMax}, {"Height", kMax}})), ""},
      {"MemberAtIntMinSizedIntMax",
       Description("", "", MemberLines({{"Left", kMin}, {"Top", kMin}, {"Width", kMax}, {"Height", kMax}})), ""},
      {"MemberSizedIntMin", Description("", "", MemberLines({{"Width", kMin}, {"Height", kMin}})), ""},
      {"MembersAtOppositeEnds",
       Description("", "", MemberLines({{"Left", kMin}, {"Top", kMax}}), MemberLines({{"Left", kMax}, {"Top", kMin}})),
       ""},
      // The place: the same, and a scroll range that spans the whole int range.
      {"PlaceWidthIntMax", Description("", PlaceLines({{"Width", kMax}})), ""},
      {"PlaceSizedIntMax", Description("", PlaceLines({{"Width", kMax}, {"Height", kMax}})), ""},
      {"PlaceAtIntMax", Description("", PlaceLines({{"Left", kMax}, {"Top", kMax}})), ""},
      {"PlaceAtIntMin", Description("", PlaceLines({{"Left", kMin}, {"Top", kMin}})), ""},
      {"PlaceAtIntMinSizedIntMax",
       Description("", PlaceLines({{"Left", kMin}, {"Top", kMin}, {"Width", kMax}, {"Height", kMax}})), ""},
      {"PlaceSizedIntMin", Description("", PlaceLines({{"Width", kMin}, {"Height", kMin}})), ""},
      {"PlaceRangeAcrossTheIntRange",
       Description("", "", MemberLines({{"Left", kMin}, {"Top", kMin}}),
                   MemberLines({{"Left", kMax}, {"Top", kMax}, {"Width", kMax}, {"Height", kMax}})),
       ""},
      // The form: placed anywhere it loads; a size beyond what a surface can hold is refused.
      {"FormAtIntMax", Description(FormLines({{"Left", kMax}, {"Top", kMax}})), ""},
      {"FormAtIntMin", Description(FormLines({{"Left", kMin}, {"Top", kMin}})), ""},
      {"FormSizedIntMin", Description(FormLines({{"Width", kMin}, {"Height", kMin}})), ""},
      {"Form40000x40000", Description(FormLines({{"Width", "40000"}, {"Height", "40000"}})), kOutOfResources},
      {"FormSizedIntMax", Description(FormLines({{"Width", kMax}, {"Height", kMax}})), kOutOfResources},
      {"FormWiderThanASurfaceSide", Description(FormLines({{"Width", "32768"}, {"Height", "100"}})),
       kOutOfResources},
      {"FormAtIntMaxSizedIntMax",
       Description(FormLines({{"Left", kMax}, {"Top", kMax}, {"Width", kMax}, {"Height", kMax}})), kOutOfResources},
      {"FormClientSizedIntMax", Description(FormLines({{"ClientWidth", kMax}, {"ClientHeight", kMax}})),
       kOutOfResources},
      {"Form4000x3000", Description(FormLines({{"Width", "4000"}, {"Height", "3000"}})), ""},
      // Fonts at both extremes, on the form (so on everything that follows it) and on one member.
      {"FormFontHeightIntMin", Description(FormLines({{"Font.Height", kMin}})), ""},
      {"FormFontHeightIntMax", Description(FormLines({{"Font.Height", kMax}})), ""},
      {"MemberFontHeightIntMin", Description("", "", MemberLines({{"Font.Height", kMin}, {"ParentFont", "False"}})),
       ""},
      {"MemberFontHeightIntMax", Description("", "", MemberLines({{"Font.Height", kMax}, {"ParentFont", "False"}})),
       ""},
      {"MemberFontHeightMinus32767",
       Description("", "", MemberLines({{"Font.Height", "-32767"}, {"ParentFont", "False"}})), ""},
      {"MemberFontHeightMinus40000",
       Description("", "", MemberLines({{"Font.Height", "-40000"}, {"ParentFont", "False"}})), ""},
      {"MemberFontSizeIntMax", Description("", "", MemberLines({{"Font.Size", kMax}, {"ParentFont", "False"}})), ""},
      {"MemberFontSizeIntMin", Description("", "", MemberLines({{"Font.Size", kMin}, {"ParentFont", "False"}})), ""},
      {"PlaceFontHeightIntMin", Description("", PlaceLines({{"Font.Height", kMin}})), ""},
      // Objects where they cannot live, and references that name the wrong thing.
      {"PlaceNestedInAMember",
       Description("", "", "", "",
                   Member("HierarchyMember3", "",
                          "      object HierarchyPlace2: THierarchyPlace\n        Width = 50\n      end\n")),
       ""},
      {"MemberNamingItself", Description("", "", MemberLines({{"ParentMember", "HierarchyMember1"}})), ""},
      {"MissingComponent", Description("", "", "", MemberLines({{"ParentMember", "Nobody"}})), ""},
      {"ComponentOfAnotherForm", Description("", "", "", MemberLines({{"ParentMember", "Form2.HierarchyMember1"}})),
       ""},
      {"FormAsParentMember", Description("", "", "", MemberLines({{"ParentMember", "Form1"}})),
       "Error reading HierarchyMember2.ParentMember: Invalid property value"},
  };
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class THostileDescription : public ::testing::TestWithParam<THostileCase> {
 protected:
  void SetUp() override { Register(); }
};

TEST_P(THostileDescription, LoadsAndPaintsInBoundedMemoryOrFailsWithAPlatformError) {
  const THostileCase& c = GetParam();
  EXPECT_EQ(ExerciseFormDescription(c.Text), c.Error);
  // The whole program's peak, so it also holds every case before this one: well below what a giant surface,
  // glyph or scroll track would have taken.
  EXPECT_LT(PeakKilobytes(), 1024L * 1024L) << "peak resident memory in KiB";
  EXPECT_TRUE(Display().TopLevelWindows().empty()) << "the form is gone, and no window is left behind";
}

INSTANTIATE_TEST_SUITE_P(Descriptions, THostileDescription, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<THostileCase>& i) { return std::string(i.param.Name); });

TEST(THostileReferences, NamesThatDoNotNameAnotherMemberOfThisFormLinkNothing) {
  // Another form exists with a member of its own; names reach only the form being read, and a member cannot be
  // its own parent. A place inside a member has no window to live in: it stays without a parent.
  Register();
  std::unique_ptr<TForm> other(new TForm(nullptr));
  other->SetName("Form2");
  auto* foreign = new THierarchyMember(other.get());
  foreign->SetName("Foreign");
  const std::string text = Description(
      "", "", MemberLines({{"ParentMember", "HierarchyMember1"}}), MemberLines({{"ParentMember", "Form2.Foreign"}}),
      Member("HierarchyMember3", MemberLines({{"ParentMember", "Foreign"}})) +
          Member("HierarchyMember4", MemberLines({{"ParentMember", "Nobody"}}),
                 "      object HierarchyPlace2: THierarchyPlace\n      end\n"));
  std::unique_ptr<TForm> form(new TForm(nullptr));
  ReadRootComponent(text, form.get());
  for (const char* name : {"HierarchyMember1", "HierarchyMember2", "HierarchyMember3", "HierarchyMember4"}) {
    auto* member = dynamic_cast<THierarchyMember*>(form->FindComponent(name));
    ASSERT_NE(member, nullptr) << name;
    EXPECT_EQ(member->ParentMember(), nullptr) << name;
  }
  auto* nested = dynamic_cast<THierarchyPlace*>(form->FindComponent("HierarchyPlace2"));
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->Parent(), nullptr);
  EXPECT_EQ(foreign->Owner(), other.get());
}

}  // namespace
}  // namespace Velmorin::test
