// What the printing and the exports of a place's whole content share (place_content.cpp): the export formats by
// the file name's extension, and laying the content on pages, on one made to fit or tiled at actual size, for a
// printer's job and for a paged document alike.
#pragma once

#include <string>

#include "Velmorin.h"
#include "gdi/vector_document.h"

namespace Velmorin {

// An export format: the raster image, or a vector document's format.
struct TExportFormat {
  const char* Extension;
  bool Raster;
  vcl::TVectorFormat Vector;
};

// The format FileName's extension names, whatever its case; EInvalidGraphic for any other.
const TExportFormat& ExportFormatOf(const std::string& FileName);

// Where the pages of the content go: a print job or a paged document. Its DC draws a screen pixel at its actual
// size until SetFit.
class TContentPageTarget {
 public:
  virtual ~TContentPageTarget() = default;
  virtual vcl::HDC DC() const = 0;
  // From now on a screen pixel is drawn at Fit times its actual size.
  virtual void SetFit(double Fit) = 0;
  // Ends the page and starts the next one.
  virtual void NewPage() = 0;
  // Raises the target's error: the content takes Count pages, more than the target counts.
  [[noreturn]] virtual void TooManyPages(long long Count) = 0;
};

// Lays the content of Place (Content: its content rectangle, not empty) on pages of Page screen pixels (at actual
// size) by Mode: on the first page made smaller to fit, never larger; or tiled at actual size in reading order,
// each page with its footer in the place's font in a band of kContentFooterBand at its bottom.
void LayContentOnPages(THierarchyPlace& Place, const vcl::TRect& Content, TContentPrintMode Mode, vcl::TSize Page,
                       TContentPageTarget& Target);

}  // namespace Velmorin
