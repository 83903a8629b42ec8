/*
 * Saves a place's parent, scroll positions and drag settings on construction, before changing
 * them, and puts them back on destruction.
 */
#include "place_as_read.h"

namespace Chart {

TPlaceAsRead::TPlaceAsRead(Velmorin::THierarchyPlace* Place, vcl::TWinControl* Holder, bool DragAutoScroll,
                           bool DragOutline)
    : FPlace(Place), FOldParent(Place->Parent()), FOldHorz(Place->HorzScrollBar()->Position()),
      FOldVert(Place->VertScrollBar()->Position()), FOldAutoScroll(Place->DragAutoScroll()),
      FOldOutline(Place->DragOutline()) {
  FPlace->HorzScrollBar()->SetPosition(0);
  FPlace->VertScrollBar()->SetPosition(0);
  if (FOldParent != Holder) FPlace->SetParent(Holder);
  FPlace->SetDragAutoScroll(DragAutoScroll);
  FPlace->SetDragOutline(DragOutline);
}

TPlaceAsRead::~TPlaceAsRead() {
  FPlace->SetDragOutline(FOldOutline);
  FPlace->SetDragAutoScroll(FOldAutoScroll);
  // The parent goes back before the scroll positions, so these are set with the place under its
  // old parent; both objects must outlive this scope.
  if (FPlace->Parent() != FOldParent) FPlace->SetParent(FOldParent);
  FPlace->HorzScrollBar()->SetPosition(FOldHorz);
  FPlace->VertScrollBar()->SetPosition(FOldVert);
}

}  // namespace Chart
