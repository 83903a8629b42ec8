// The arithmetic of printing a place's whole content: the one scale that fits it on a page, and the pages it takes
// at its actual size, in reading order, each with the footer that says where it lies.
#pragma once

#include <string>

#include "base/types.h"

namespace Velmorin {

// The band at the bottom of every page printed at actual size that holds its footer, in screen pixels.
constexpr int kContentFooterBand = 20;

// The largest scale, at most 1, at which Content fits inside Page (both in the same unit); 1 for an empty content.
double FitScale(vcl::TSize Content, vcl::TSize Page);

// One page of the content at its actual size: its row and column (from 1) and the part of the content it shows,
// from the content's top-left corner.
struct TContentTile {
  int Row = 0;
  int Column = 0;
  vcl::TRect Area;
};

// The content cut into pages of Page (its size in content pixels, each side at least 1) from its top-left corner:
// as many columns and rows as it takes, the last ones holding what is left.
class TContentTiling {
 public:
  TContentTiling(vcl::TSize Content, vcl::TSize Page);

  int Columns() const { return FColumns; }
  int Rows() const { return FRows; }
  // In 64 bits: a content spread over the int range takes more pages than an int counts.
  long long Count() const { return static_cast<long long>(FColumns) * FRows; }
  // The page of Index (from 0) in reading order: the rows from the top, each from the left.
  TContentTile Tile(int Index) const;
  // The footer of that page: "Page 2 of 6 (row 1, column 2)".
  std::string Footer(int Index) const;

 private:
  vcl::TSize FContent, FPage;
  int FColumns = 0, FRows = 0;
};

}  // namespace Velmorin
