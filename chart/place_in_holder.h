// A scope over a place that the chart program holds for the length of a save and gives back on every path.
#pragma once

#include "Velmorin.h"
#include "controls/win_control.h"

namespace Chart {

// The place scrolled to its origin and shown in Holder, so that its members' Left and Top are content positions
// and a writer of Holder lists it; at the end it goes back to its parent and its scroll position.
class TPlaceInHolder {
 public:
  TPlaceInHolder(Velmorin::THierarchyPlace* Place, vcl::TWinControl* Holder);
  ~TPlaceInHolder();
  TPlaceInHolder(const TPlaceInHolder&) = delete;
  TPlaceInHolder& operator=(const TPlaceInHolder&) = delete;

 private:
  Velmorin::THierarchyPlace* FPlace;
  vcl::TWinControl* FOldParent;
  int FOldHorz, FOldVert;
};

}  // namespace Chart
