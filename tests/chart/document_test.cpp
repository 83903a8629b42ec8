// The chart document on the headless display: members built from the rows (sizes from the captions where none
// is given), and saving: CSV -> save -> read and JSON -> save -> read keep every column and value, with x and y
// the members' content positions; a form description saved is read back to the same members.
#include <gtest/gtest.h>

#include "caption_size.h"
#include "chart_document.h"
#include "chart_output.h"
#include "chart_test_support.h"
#include "form_description.h"

using Velmorin::THierarchyMember;

namespace Chart::test {
namespace {

// Runs TChartDocument from text held in memory through reading, moving, arranging and saving. A
// test builds a document from a TSourceText, moves members with SetBounds or ArrangeChart, and
// calls SaveText. It then checks the result as a table read by ReadChartText, as a second
// document, or as exact text. Members collects the hierarchy members among the place's controls in
// control order, and the tests index that list by row. ExpectKeptWithPositions compares two tables
// and takes the expected positions in the same row order.
std::vector<THierarchyMember*> Members(const TChartDocument& Document) {
  std::vector<THierarchyMember*> members;
  for (int i = 0; i < Document.Place()->ControlCount(); ++i) {
    // Controls of other classes on the place are skipped, so an index into the result counts
    // members and can differ from the control's own index.
    if (auto* m = dynamic_cast<THierarchyMember*>(Document.Place()->Controls(i))) members.push_back(m);
  }
  return members;
}

// Saved is Original with the x and y cells set to Positions (columns added at the end when missing): every
// other column and cell as it was.
void ExpectKeptWithPositions(const TChartTable& Original, const TChartTable& Saved,
                             const std::vector<std::pair<int, int>>& Positions) {
  // Guards the indexing of Saved.Columns below. A failed ASSERT leaves only this helper; the
  // calling test goes on.
  ASSERT_GE(Saved.Columns.size(), Original.Columns.size());
  // The columns read must keep their index as well as their name, because the cell loop uses one c
  // for both tables.
  for (std::size_t c = 0; c < Original.Columns.size(); ++c) EXPECT_EQ(Saved.Columns[c], Original.Columns[c]);
  const int x = Saved.Find("x"), y = Saved.Find("y");
  // Both indexes must be non-negative before they are cast to std::size_t for the position checks.
  ASSERT_GE(x, 0);
  ASSERT_GE(y, 0);
  // Equal counts let r index both tables. Positions is indexed by r too, so a caller passes one
  // pair for each row.
  ASSERT_EQ(Saved.Records.size(), Original.Records.size());
  for (std::size_t r = 0; r < Original.Records.size(); ++r) {
    for (std::size_t c = 0; c < Original.Columns.size(); ++c) {
      // A row without a position gains one on saving, so these two cells may rightly differ from
      // the original.
      if (int(c) == x || int(c) == y) continue;
      // The kind is compared as well as the text, so a JSON number saved as a string of the same
      // digits would fail.
      EXPECT_EQ(Saved.Records[r].Cells[c].Kind, Original.Records[r].Cells[c].Kind) << r << "," << c;
      EXPECT_EQ(Saved.Records[r].Cells[c].Value, Original.Records[r].Cells[c].Value) << r << "," << c;
    }
    EXPECT_EQ(Saved.Records[r].Cells[std::size_t(x)].Value, std::to_string(Positions[r].first)) << r;
    EXPECT_EQ(Saved.Records[r].Cells[std::size_t(y)].Value, std::to_string(Positions[r].second)) << r;
  }
}

TEST(TChartDocumentTest, CsvSavedAndReadKeepsEveryColumn) {
  // One text gathers what a CSV save could lose: the byte order mark, CR LF line ends, a quoted
  // comma, doubled quotes, both kinds of line break inside quotes, and columns the chart gives no
  // meaning to (Dept, Notes).
  const std::string text =
      "\xEF\xBB\xBFid,parent,caption,Dept,color,width,x,y,Notes\r\n"
      "1,,\"Boss, Big\",Sales,#FF8000,150,10,20,\"say \"\"hi\"\"\"\r\n"
      "2,1,\"two\r\nlines\",,navy,,,,\r\n"
      "3,1,Zoë,\"a,b\",,,,,\"multi\nline\"\r\n";
  TChartDocument document(TSourceText("org.csv", text), false);
  // One row with a position is not enough: rows 2 and 3 have empty x and y cells.
  EXPECT_TRUE(document.NeedsArrangement());
  std::vector<THierarchyMember*> members = Members(document);
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0]->Left(), 10);
  EXPECT_EQ(members[0]->Top(), 20);
  EXPECT_EQ(members[0]->Width(), 150);
  // The colour's hex pairs are red, green and blue in that order: #FF8000 gives 0xFF, 0x80, 0x00.
  EXPECT_EQ(members[0]->Color(), vcl::RGB(0xFF, 0x80, 0x00));
  EXPECT_EQ(members[1]->ParentMember(), members[0]);
  EXPECT_EQ(members[2]->Caption(), "Zo\xEB");  // the platform's text is Windows-1252
  // Only the third member is moved, so the save has to take its position from the control, as the
  // row's cells are empty.
  members[2]->SetBounds(300, 40, members[2]->Width(), members[2]->Height());
  const std::string saved = document.SaveText();
  EXPECT_TRUE(saved.starts_with("\xEF\xBB\xBFid,"));
  EXPECT_NE(saved.find("\r\n"), std::string::npos);
  // The input is read afresh to give a table that the document's changes cannot have touched.
  const TReadResult original = ReadChartText("org.csv", text);
  const TReadResult again = ReadChartText("org.csv", saved);
  ASSERT_EQ(again.Message, "");
  EXPECT_TRUE(again.Table.CrLf);
  // Row 1 keeps its 10,20 and row 3 has the 300,40 set above. Row 2 was never placed by the test,
  // so its pair is whatever its control reports.
  ExpectKeptWithPositions(original.Table, again.Table,
                          {{10, 20}, {members[1]->Left(), members[1]->Top()}, {300, 40}});
}

TEST(TChartDocumentTest, CsvWithoutPositionsGetsThemAdded) {
  const std::string text = "id,parent,caption\n1,,A\n2,1,B\n";
  TChartDocument document(TSourceText("t.csv", text), false);
  std::vector<THierarchyMember*> members = Members(document);
  members[0]->SetBounds(16, 24, members[0]->Width(), members[0]->Height());
  members[1]->SetBounds(70, 90, members[1]->Width(), members[1]->Height());
  const std::string saved = document.SaveText();
  // Compared as exact text: the new columns go at the end of the header and of each row, "1,,A"
  // becoming "1,,A,16,24", and the input's plain LF line ends stay.
  EXPECT_EQ(saved, "id,parent,caption,x,y\n1,,A,16,24\n2,1,B,70,90\n");
  TChartDocument reopened(TSourceText("t.csv", saved), false);
  // Each row now has both cells filled, so nothing is left to arrange.
  EXPECT_FALSE(reopened.NeedsArrangement());
  const std::vector<THierarchyMember*> back = Members(reopened);
  EXPECT_EQ(back[1]->Left(), 70);
  EXPECT_EQ(back[1]->Top(), 90);
}

TEST(TChartDocumentTest, JsonSavedAndReadKeepsEveryKeyAndValue) {
  // The rows differ in their keys on purpose: the first has x, y and two keys of its own (z, ok),
  // the second has neither x nor y but a null and a colour. One id is a string, the other a
  // number.
  const std::string text =
      "[{\"z\":{\"k\": [1, 2.50]},\"id\":\"1\",\"caption\":\"A \\\"q\\\"\",\"x\":5,\"y\":6,\"ok\":true},\n"
      " {\"id\":2,\"parent\":\"1\",\"caption\":\"B\\u00e9\\nC\",\"n\":null,\"color\":\"#0000FF\"}]";
  TChartDocument document(TSourceText("t.json", text), false);
  std::vector<THierarchyMember*> members = Members(document);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[1]->Caption(), "B\xE9\nC");
  members[1]->SetBounds(120, 64, members[1]->Width(), members[1]->Height());
  const std::string saved = document.SaveText();
  const TReadResult original = ReadChartText("t.json", text);
  const TReadResult again = ReadChartText("t.json", saved);
  ASSERT_EQ(again.Message, "");
  ExpectKeptWithPositions(original.Table, again.Table, {{5, 6}, {120, 64}});
  // Each row's keys in the order read, the ones it lacked after them.
  EXPECT_EQ(again.Table.Records[0].Order, original.Table.Records[0].Order);
  const std::vector<int>& order = again.Table.Records[1].Order;
  // The second row was read with five keys (id, parent, caption, n, color), so the first five
  // entries must match that order exactly; the added x and y can only follow.
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), original.Table.Records[1].Order);
  // A position added to a row that had none is written as a JSON number, not as a quoted string.
  EXPECT_EQ(again.Table.Records[1].Cells[std::size_t(again.Table.Find("x"))].Kind, TCellKind::Number);
}

TEST(TChartDocumentTest, SavesContentPositionsWhateverTheScroll) {
  TChartDocument document(TSourceText("t.csv", "id,parent,caption,x,y\n1,,A,10,10\n2,1,B,3000,2000\n"), false);
  // The place is made far smaller than B's position of 3000,2000, which leaves room to scroll.
  document.Holder()->SetBounds(0, 0, 400, 300);
  document.Place()->SetBounds(0, 0, 300, 200);
  document.Holder()->Show();
  document.Place()->HorzScrollBar()->SetPosition(500);
  document.Place()->VertScrollBar()->SetPosition(300);
  // Left is relative to the scrolled view: 3000 - 500 = 2500. Asserting it first proves the
  // scrolling took effect; without that the save below would show nothing.
  ASSERT_EQ(Members(document)[1]->Left(), 2500);
  // The save adds the scroll offset back: 2500 + 500 = 3000 across and 1700 + 300 = 2000 down.
  EXPECT_EQ(document.SaveText(), "id,parent,caption,x,y\n1,,A,10,10\n2,1,B,3000,2000\n");
}

// Rows without a position are arranged; rows with one keep it; --arrange (positions ignored) arranges them all.
TEST(TChartDocumentTest, ArrangesOnlyTheRowsWithoutPositions) {
  const std::string text = "id,parent,caption,x,y\nr,,Root,,\na,r,A,500,300\nb,r,B,,\n";
  TChartDocument document(TSourceText("t.csv", text), false);
  ASSERT_TRUE(document.NeedsArrangement());
  // Building the document only reports that an arrangement is needed; this call carries it out.
  ArrangeChart(document);
  const std::vector<THierarchyMember*> members = Members(document);
  EXPECT_EQ(members[1]->Left(), 500);
  EXPECT_EQ(members[1]->Top(), 300);
  EXPECT_EQ(members[0]->Top(), document.Place()->VertSpacing());  // the root's level
  EXPECT_GT(members[2]->Top(), members[0]->Top() + members[0]->Height());  // a level below its parent
  // The second argument makes the document ignore the positions in the text, so a loses its
  // 500,300.
  TChartDocument ignoring(TSourceText("t.csv", text), true);
  ArrangeChart(ignoring);
  const std::vector<THierarchyMember*> all = Members(ignoring);
  EXPECT_EQ(all[1]->Top(), all[2]->Top());  // a and b side by side under the root
  EXPECT_NE(all[1]->Left(), 500);
}

TEST(TChartDocumentTest, SizesBoxesToTheirCaptions) {
  const std::string longCaption = "Head of research and development for the northern region and its laboratories";
  TChartDocument document(TSourceText("t.csv", "id,parent,caption,width,height\n1,,Short,,\n2,1," + longCaption +
                                                   ",,\n3,1,Given,77,33\n4,1,,,\n"),
                          false);
  const std::vector<THierarchyMember*> members = Members(document);
  // Measuring with the place's font lets the expected widths follow the fonts of the machine
  // instead of fixed numbers.
  vcl::TBitmap bitmap;
  bitmap.SetSize(1, 1);
  bitmap.Canvas()->SetFont(document.Place()->Font());
  // One line: wider than the text, at most 200; its caption on one line.
  EXPECT_TRUE(members[0]->SimpleCaption());
  EXPECT_GT(members[0]->Width(), bitmap.Canvas()->TextWidth("Short"));
  EXPECT_LE(members[0]->Width(), MaxOneLineWidth);
  EXPECT_EQ(members[0]->Height(), 24);
  // Too long for one line: 200 wide, wrapped, as tall as the wrapped lines.
  EXPECT_GT(bitmap.Canvas()->TextWidth(longCaption), MaxOneLineWidth);
  EXPECT_FALSE(members[1]->SimpleCaption());
  EXPECT_EQ(members[1]->Width(), MaxOneLineWidth);
  // Division rounded up: with a limit of 200, a text 450 wide gives (450 + 199) / 200 = 3 lines.
  // Breaking between words can need more lines than that, so the height is only checked from
  // below.
  const int lines = (bitmap.Canvas()->TextWidth(longCaption) + MaxOneLineWidth - 1) / MaxOneLineWidth;
  EXPECT_GE(members[1]->Height(), lines * bitmap.Canvas()->TextHeight("Hg"));
  EXPECT_EQ(members[2]->Width(), 77);
  EXPECT_EQ(members[2]->Height(), 33);
  EXPECT_TRUE(members[3]->SimpleCaption());
  // An empty caption must still give a box with some width.
  EXPECT_GT(members[3]->Width(), 0);
}

TEST(TChartDocumentTest, CountsMembersAndRootsALoopGivingOne) {
  TChartDocument document(TSourceText("t.csv", "id,parent,caption\nr,,R\na,r,A\nb,c,B\nc,b,C\ns,s,S\n"), false);
  EXPECT_EQ(document.MemberCount(), 5);
  EXPECT_EQ(document.RootCount(), 3);  // r, the loop b-c, and s
  EXPECT_EQ(document.Warnings(), (std::vector<std::string>{
                                     "t.csv:4:3: the parents form a loop: b -> c -> b; \"b\" is taken as a root",
                                     "t.csv:6:3: the parents form a loop: s -> s; \"s\" is taken as a root"}));
}

// Each member has a position, so the form needs no arranging. Research alone turns SimpleCaption
// off, and Sales alone has a colour, so a save that dropped either would show.
const char* const kOrgForm = R"(object OrgForm: TOrgForm
  Left = 100
  Top = 100
  Width = 400
  Height = 300
  Caption = 'Organisation'
  object Place: THierarchyPlace
    Left = 8
    Top = 8
    Width = 376
    Height = 250
    VertexesPosition = vpTopBottom
    object Board: THierarchyMember
      Left = 138
      Top = 10
      Width = 100
      Height = 24
      Caption = 'Board'
    end
    object Sales: THierarchyMember
      Left = 40
      Top = 80
      Width = 100
      Height = 24
      ParentMember = Board
      Caption = 'Sales'
      Color = clYellow
    end
    object Research: THierarchyMember
      Left = 236
      Top = 80
      Width = 100
      Height = 41
      ParentMember = Board
      SimpleCaption = False
      Caption = 'Research and development'
    end
  end
end
)";

TEST(TChartDocumentTest, FormDescriptionSavedAsOne) {
  TChartDocument document(TSourceText("org.dfm", kOrgForm), false);
  EXPECT_EQ(document.Format(), TChartFormat::Form);
  EXPECT_FALSE(document.NeedsArrangement());
  EXPECT_EQ(document.MemberCount(), 3);
  EXPECT_EQ(document.RootCount(), 1);
  // Only the position changes; the size is the one in the text.
  Members(document)[2]->SetBounds(250, 150, 100, 41);
  // The window's drag aids are the program's, not the chart's: saved as read.
  document.Place()->SetDragAutoScroll(true);
  document.Place()->SetDragOutline(true);
  const std::string saved = document.SaveText();
  EXPECT_TRUE(saved.starts_with("object OrgForm: TOrgForm\n")) << saved;
  EXPECT_EQ(saved.find("Drag"), std::string::npos) << saved;
  // Leaving the drag aids out of the text must not switch them off in the open document.
  EXPECT_TRUE(document.Place()->DragAutoScroll());
  TChartDocument reopened(TSourceText("org.dfm", saved), false);
  const std::vector<THierarchyMember*> members = Members(reopened);
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[2]->Left(), 250);
  EXPECT_EQ(members[2]->Top(), 150);
  EXPECT_FALSE(members[2]->SimpleCaption());
  EXPECT_EQ(members[1]->Color(), vcl::clYellow);
  EXPECT_EQ(members[1]->ParentMember(), members[0]);
  EXPECT_EQ(reopened.Place()->VertexesPosition(), Velmorin::vpTopBottom);
}

TEST(TChartDocumentTest, FormDescriptionFaultsNameTheFile) {
  const struct {
    std::string Text;
    std::string Message;
  } cases[] = {
      {"object F: TForm\n  Left = \nend\n", "f.dfm:4:1: 'end' expected on line 4"},
      {"object F: TForm\n  object M: THierarchyMember\n  end\nend\n",
       "f.dfm:1:1: the form description holds no hierarchy place (THierarchyPlace)"},
      {"object F: TForm\n  object P: TNoSuchClass\n  end\nend\n", "f.dfm:1:1: Class TNoSuchClass not found"},
  };
  for (const auto& c : cases) {
    // Stays empty when the constructor does not throw, and then fails the check below, so a faulty
    // form that is accepted is caught too.
    std::string message;
    try {
      TChartDocument document(TSourceText("f.dfm", c.Text), false);
    } catch (const EChartInput& e) {
      message = e.Message();
    }
    EXPECT_TRUE(message.starts_with(c.Message)) << message;
  }
}

}  // namespace
}  // namespace Chart::test
