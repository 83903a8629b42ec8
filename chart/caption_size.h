// Box sizes for members without a width or height: the caption on one line when it fits in MaxOneLineWidth,
// word-wrapped (SimpleCaption False) in a box of that width otherwise, so every caption can be read whole.
#pragma once

#include <memory>
#include <string>

#include "base/types.h"
#include "graphics/bitmap.h"
#include "graphics/font.h"

namespace Chart {

inline constexpr int MaxOneLineWidth = 200;

struct TBoxSize {
  int Width = 0;
  int Height = 0;
  bool SimpleCaption = true;
};

// Measures with the caption layout the member paints with, on a canvas of its own (a bitmap), so it works the
// same with or without a display.
class TCaptionSizer {
 public:
  explicit TCaptionSizer(vcl::TFont* Font);
  TBoxSize Size(const std::string& Caption);

 private:
  std::unique_ptr<vcl::TBitmap> FBitmap;
};

}  // namespace Chart
