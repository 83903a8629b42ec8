// Internal: the text of an SVG document as text elements. cairo's SVG surface writes glyphs as outlines only, so a
// search or a reader finds no words; each run of glyphs drawn is also written as an invisible <text> element with
// every character at its glyph's place, added to the document before its end.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "gdi/recording.h"

namespace vcl {

class TSvgText {
 public:
  // A run drawn through `Cairo`, whose current matrix maps device pixels to the page.
  void Add(const TGlyphRun& Run, cairo_t* Cairo);
  // Puts the elements before the document's closing tag.
  void InsertInto(std::vector<unsigned char>& Document) const;

 private:
  std::string FElements;
};

}  // namespace vcl
