// THierarchyPlace: the options of the drag aids and what the place tells them.
#include "Velmorin.h"
#include "drag_aids.h"

namespace Velmorin {

using namespace vcl;

void THierarchyPlace::SetDragAutoScroll(bool Value) {
  FDragAutoScroll = Value;
  if (!Value) FDragAids->StopScrolling();
}

void THierarchyPlace::SetDragOutline(bool Value) {
  FDragOutline = Value;
  if (!Value) FDragAids->RemoveOutline();
}

void THierarchyPlace::DragTracked(TObject* Source, TPoint At, TDragState State, bool Accepted) {
  FDragAids->Tracked(Source, At, State, Accepted, FDragAutoScroll, FDragOutline);
}

void THierarchyPlace::WMTimer(TMessage& Message) {
  if (Message.WParam == TDragAids::kScrollTimer) {
    FDragAids->ScrollTimer();
    return;
  }
  inherited::Dispatch(Message);
}

}  // namespace Velmorin
