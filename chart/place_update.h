// Scopes over a place that the chart program holds for the length of a step and gives back on every path.
#pragma once

#include "Velmorin.h"
#include "controls/win_control.h"

namespace Chart {

// An update of the place (BeginUpdate ... EndUpdate): the members' refreshes are held and done once at the end.
class TPlaceUpdate {
 public:
  explicit TPlaceUpdate(Velmorin::THierarchyPlace* Place) : FPlace(Place) { FPlace->BeginUpdate(); }
  ~TPlaceUpdate() { FPlace->EndUpdate(); }
  TPlaceUpdate(const TPlaceUpdate&) = delete;
  TPlaceUpdate& operator=(const TPlaceUpdate&) = delete;

 private:
  Velmorin::THierarchyPlace* FPlace;
};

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
