// The fixtures of the tests of a place's whole content: the demo's place with a scratch folder, and a shown place of
// 10,000 small members in rows (a content larger than the screen and than a page, small enough for a raster image).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/sysutils.h"
#include "content_support.h"
#include "demo_form_fixture.h"

namespace Velmorin::test {

class TContentTest : public TDemoFormFixture {
 protected:
  void SetUp() override {
    TDemoFormFixture::SetUp();
    Place = Form->HierarchyPlace1;
  }
  void ScrollTo(int X, int Y) {
    Place->HorzScrollBar()->SetPosition(X);
    Place->VertScrollBar()->SetPosition(Y);
    Pump();
  }
  // The demo's members span (16, 16) to (524, 441) of the unscrolled place: TWinControl's box at the left,
  // TObject's at the top, HierarchyMember3's at the right and HierarchyMember6's at the bottom.
  static constexpr TRect kDemoContent{16, 16, 524, 441};

  // Saves the content as a PNG and compares it with the client area where the content shows there; gives the
  // number of differing pixels and how many were compared.
  std::pair<int, int> PngAgainstTheScreen(const std::string& FileName) {
    Place->SaveContentToFile(FileName);
    const TPageImage png = ReadPng(FileName);
    const TRect content = Place->ContentRect();
    EXPECT_EQ(png.Width, content.Width());
    EXPECT_EQ(png.Height, content.Height());
    int differences = 0, compared = 0;
    for (int y = std::max(content.Top, 0); y < std::min(content.Bottom, Place->ClientHeight()); ++y)
      for (int x = std::max(content.Left, 0); x < std::min(content.Right, Place->ClientWidth()); ++x) {
        ++compared;
        if (png.Width > 0 && png.At(x - content.Left, y - content.Top) != ColorToPixel(PlacePixel(x, y))) ++differences;
      }
    return {differences, compared};
  }
  THierarchyPlace* Place = nullptr;
  TScratchFolder Folder;
};

// The place of TPlaceFixture (a 500 x 400 place on a shown form) with kMembers members of 64 x 20 in rows of
// kColumns, 80 and 32 px apart from (8, 8); every member below the first row is the child of the member above it
// or above its left neighbour. Each caption is "M" and the member's index.
class TLargeContentTest : public TPlaceFixture {
 protected:
  static constexpr int kMembers = 10000, kColumns = 100;
  void SetUp() override {
    TPlaceFixture::SetUp();
    Place->BeginUpdate();
    Place->DisableAlign();
    std::vector<THierarchyMember*> members;
    for (int i = 0; i < kMembers; ++i) {
      auto* m = new THierarchyMember(Form);
      m->SetParent(Place);
      m->SetBounds(8 + 80 * (i % kColumns), 8 + 32 * (i / kColumns), 64, 20);
      m->SetCaption(Caption(i));
      const int row = i / kColumns, column = i % kColumns;
      if (row > 0) m->SetParentMember(members[std::size_t((row - 1) * kColumns + column - column % 2)]);
      members.push_back(m);
    }
    Place->EnableAlign();
    Place->EndUpdate();
    Pump();
  }
  static std::string Caption(int I) { return Format("M%d", I); }
  // The words of a document's text are the members' captions, each once.
  static void ExpectEveryCaptionOnce(const std::map<std::string, int>& Words) {
    int once = 0;
    for (int i = 0; i < kMembers; ++i) {
      const auto it = Words.find(Caption(i));
      once += it != Words.end() && it->second == 1 ? 1 : 0;
    }
    EXPECT_EQ(once, kMembers);
    EXPECT_EQ(Words.size(), std::size_t(kMembers));
  }
  TScratchFolder Folder;
};

}  // namespace Velmorin::test
