#include "content_pages.h"

#include <algorithm>

#include "base/sysutils.h"

namespace Velmorin {

namespace {
// Pages needed for Length in pieces of Piece: at least one, so an empty content still prints its page.
int PiecesFor(int Length, int Piece) { return std::max(1, int((static_cast<long long>(Length) + Piece - 1) / Piece)); }
}  // namespace

double FitScale(vcl::TSize Content, vcl::TSize Page) {
  double scale = 1.0;
  if (Content.cx > 0) scale = std::min(scale, double(Page.cx) / Content.cx);
  if (Content.cy > 0) scale = std::min(scale, double(Page.cy) / Content.cy);
  return std::max(scale, 0.0);
}

TContentTiling::TContentTiling(vcl::TSize Content, vcl::TSize Page)
    : FContent{std::max(Content.cx, 0), std::max(Content.cy, 0)}, FPage{std::max(Page.cx, 1), std::max(Page.cy, 1)} {
  FColumns = PiecesFor(FContent.cx, FPage.cx);
  FRows = PiecesFor(FContent.cy, FPage.cy);
}

TContentTile TContentTiling::Tile(int Index) const {
  const int row = Index / FColumns, column = Index % FColumns;
  // In 64 bits: the last page's far edge may lie past the int range before it is cut to the content.
  const long long left = static_cast<long long>(column) * FPage.cx, top = static_cast<long long>(row) * FPage.cy;
  const auto edge = [](long long Start, int Piece, int Length) {
    return int(std::min(Start + Piece, std::max<long long>(Length, Start)));
  };
  return {row + 1, column + 1, vcl::Rect(int(left), int(top), edge(left, FPage.cx, FContent.cx),
                                         edge(top, FPage.cy, FContent.cy))};
}

std::string TContentTiling::Footer(int Index) const {
  const TContentTile tile = Tile(Index);
  return vcl::Format("Page %d of %lld (row %d, column %d)", Index + 1, Count(), tile.Row, tile.Column);
}

}  // namespace Velmorin
