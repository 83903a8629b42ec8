// TComponentLink: a weak reference kept in a list of the component's own.
#include "classes/component_link.h"

#include "classes/component.h"

namespace vcl {

void TComponentLink::Link(TComponent* Component) {
  if (Component == FComponent) return;
  if (FComponent) {
    (FPrev ? FPrev->FNext : FComponent->FLinks) = FNext;
    if (FNext) FNext->FPrev = FPrev;
    FPrev = FNext = nullptr;
  }
  FComponent = Component;
  if (!Component) return;
  FNext = Component->FLinks;
  if (FNext) FNext->FPrev = this;
  Component->FLinks = this;
}

void TComponentLink::Gone() {
  TComponent* gone = FComponent;
  Link(nullptr);
  if (FOnGone) FOnGone(FContext, gone);
}

}  // namespace vcl
