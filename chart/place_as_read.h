// The place as the form description had it, for the length of writing it back: scrolled to its origin (so its
// members' Left and Top are content positions), inside its holder (the writer lists a form's own controls) and
// with the drag aids it was read with (the window turns them on, which is no change to the chart). Everything is
// given back at the end of the scope.
#pragma once

#include "Velmorin.h"
#include "controls/win_control.h"

namespace Chart {

class TPlaceAsRead {
 public:
  TPlaceAsRead(Velmorin::THierarchyPlace* Place, vcl::TWinControl* Holder, bool DragAutoScroll, bool DragOutline);
  ~TPlaceAsRead();
  TPlaceAsRead(const TPlaceAsRead&) = delete;
  TPlaceAsRead& operator=(const TPlaceAsRead&) = delete;

 private:
  Velmorin::THierarchyPlace* FPlace;
  vcl::TWinControl* FOldParent;
  int FOldHorz, FOldVert;
  bool FOldAutoScroll, FOldOutline;
};

}  // namespace Chart
