// TComponentWatch: a component reference kept valid through free notification.
#include "classes/component_watch.h"

namespace vcl {

TComponentWatch::TComponentWatch(TComponent* Component, std::function<void()> OnGone) {
  FWatcher.OnGone = std::move(OnGone);
  Watch(Component);
}

// Withdrawn first, so that the watched component is not told about the watcher going.
TComponentWatch::~TComponentWatch() { Watch(nullptr); }

void TComponentWatch::Watch(TComponent* Component) {
  if (Component == FWatcher.Watched) return;
  if (FWatcher.Watched) FWatcher.RemoveFreeNotification(FWatcher.Watched);
  FWatcher.Watched = Component;
  if (Component) Component->FreeNotification(&FWatcher);
}

void TComponentWatch::TWatcher::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove || AComponent != Watched) return;
  Watched = nullptr;
  if (OnGone) OnGone();
}

}  // namespace vcl
