// The place's whole content saved as vector drawings: the demo's place as a PDF (every caption's words found once
// by poppler, the fonts embedded), as an SVG (well formed, the captions as text) and as PostScript; and the
// captions of 10,000 members in one PDF.
#include <map>
#include <sstream>

#include "content_fixture.h"
#include "errors.h"

namespace Velmorin::test {
namespace {

// The words of the demo's 13 captions, each as often as the captions hold it.
std::map<std::string, int> CaptionWords(const TForm1& Form) {
  std::map<std::string, int> words;
  for (const THierarchyMember* m : {Form.HierarchyMember1, Form.HierarchyMember2, Form.HierarchyMember3,
                                    Form.HierarchyMember4, Form.HierarchyMember5, Form.HierarchyMember6,
                                    Form.HierarchyMember7, Form.HierarchyMember8, Form.HierarchyMember9,
                                    Form.HierarchyMember10, Form.HierarchyMember11, Form.HierarchyMember12,
                                    Form.HierarchyMember13}) {
    std::istringstream caption(m->Caption());
    std::string w;
    while (caption >> w) ++words[w];
  }
  return words;
}

TEST_F(TContentTest, ThePdfHoldsEveryCaptionOnceInEmbeddedFonts) {
  ScrollTo(40, 90);  // wherever the place is scrolled, the whole content
  const std::string pdf = Folder.File("demo.pdf");
  Place->SaveContentToFile(pdf);
  const TCommandOutput text = RunCommand("pdftotext " + Quoted(pdf) + " -");
  ASSERT_EQ(text.Status, 0);
  EXPECT_EQ(Words(text.Text), CaptionWords(*Form)) << text.Text;
  const TCommandOutput fonts = RunCommand("pdffonts " + Quoted(pdf));
  ASSERT_EQ(fonts.Status, 0);
  // Past the two heading lines, one row per font; its "emb" column (the third from the end of the fixed columns)
  // says yes.
  std::istringstream rows(fonts.Text);
  std::string row;
  int fontRows = 0, embedded = 0;
  for (int line = 0; std::getline(rows, row); ++line) {
    if (line < 2 || row.empty()) continue;
    ++fontRows;
    std::istringstream cells(row);
    std::vector<std::string> c;
    std::string cell;
    while (cells >> cell) c.push_back(cell);
    // name type [encoding words...] emb sub uni object ID: "emb" is the fifth from the end.
    if (c.size() >= 5 && c[c.size() - 5] == "yes") ++embedded;
  }
  EXPECT_GT(fontRows, 0) << fonts.Text;
  EXPECT_EQ(embedded, fontRows) << fonts.Text;
  // A page of the content's size: 508 x 425 screen pixels at 72/96 pt each.
  const TCommandOutput info = RunCommand("pdfinfo " + Quoted(pdf));
  EXPECT_NE(info.Text.find("Page size:       381 x 318.75 pts"), std::string::npos) << info.Text;
}

TEST_F(TContentTest, TheSvgIsWellFormedAndHoldsTheCaptionsAsText) {
  const std::string svg = Folder.File("demo.SVG");
  Place->SaveContentToFile(svg);
  EXPECT_EQ(RunCommand("xmllint --noout " + Quoted(svg) + " 2>&1").Status, 0);
  const TCommandOutput text =
      RunCommand("xmllint --xpath \"//*[local-name()='text']//text()\" " + Quoted(svg) + " 2>/dev/null");
  EXPECT_EQ(Words(text.Text), CaptionWords(*Form)) << text.Text;
}

TEST_F(TContentTest, ThePostScriptIsADocumentOfOnePage) {
  const std::string ps = Folder.File("demo.ps");
  Place->SaveContentToFile(ps);
  const std::string bytes = FileBytes(ps);
  EXPECT_EQ(bytes.rfind("%!PS-Adobe", 0), 0u);
  EXPECT_NE(bytes.find("%%Pages: 1"), std::string::npos);
}

TEST_F(TLargeContentTest, ThePdfOfTenThousandMembersHoldsEveryCaptionOnce) {
  const std::string pdf = Folder.File("large.pdf");
  Place->SaveContentToFile(pdf);
  ExpectEveryCaptionOnce(Words(RunCommand("pdftotext " + Quoted(pdf) + " -").Text));
}

}  // namespace
}  // namespace Velmorin::test
