// Scope types of the hierarchy place: an update of the place held for the length of a scope.
#pragma once

#include "Velmorin.h"

namespace Velmorin {

// BeginUpdate on entry, EndUpdate on exit on every path: the members' refreshes are held and done once at the end.
class TPlaceUpdate {
 public:
  explicit TPlaceUpdate(THierarchyPlace& Place) : FPlace(Place) { FPlace.BeginUpdate(); }
  ~TPlaceUpdate() { FPlace.EndUpdate(); }
  TPlaceUpdate(const TPlaceUpdate&) = delete;
  TPlaceUpdate& operator=(const TPlaceUpdate&) = delete;

 private:
  THierarchyPlace& FPlace;
};

}  // namespace Velmorin
