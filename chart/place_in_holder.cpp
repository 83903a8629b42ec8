/*
 * Moves a place under Holder with its scrolling at zero while the object lives, then restores the
 * saved parent and positions.
 */
#include "place_in_holder.h"

namespace Chart {

TPlaceInHolder::TPlaceInHolder(Velmorin::THierarchyPlace* Place, vcl::TWinControl* Holder)
    : FPlace(Place), FOldParent(Place->Parent()), FOldHorz(Place->HorzScrollBar()->Position()),
      FOldVert(Place->VertScrollBar()->Position()) {
  FPlace->HorzScrollBar()->SetPosition(0);
  FPlace->VertScrollBar()->SetPosition(0);
  if (FOldParent != Holder) FPlace->SetParent(Holder);
}

// The place and its old parent must still exist here, since only bare pointers are kept.
TPlaceInHolder::~TPlaceInHolder() {
  if (FPlace->Parent() != FOldParent) FPlace->SetParent(FOldParent);
  FPlace->HorzScrollBar()->SetPosition(FOldHorz);
  FPlace->VertScrollBar()->SetPosition(FOldVert);
}

}  // namespace Chart
