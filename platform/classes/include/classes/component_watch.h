// TComponentWatch: a reference to a component that follows it through free notification, so that code which must
// go on after calling out (an event handler may free anything) can tell whether the component still exists. The
// subscription is withdrawn when the watch follows another component or goes out of scope.
#pragma once

#include <functional>

#include "classes/component.h"

namespace vcl {

class TComponentWatch {
 public:
  // OnGone runs once the watched component is being destroyed (after Get() has turned to nullptr).
  explicit TComponentWatch(TComponent* Component = nullptr, std::function<void()> OnGone = {});
  ~TComponentWatch();
  TComponentWatch(const TComponentWatch&) = delete;
  TComponentWatch& operator=(const TComponentWatch&) = delete;

  // Follows Component from now on (nullptr: nothing).
  void Watch(TComponent* Component);
  // The component while it lives; nullptr once it is being destroyed, or when nothing is watched.
  TComponent* Get() const { return FWatcher.Watched; }
  template <class T>
  T* As() const {
    return static_cast<T*>(FWatcher.Watched);
  }

 private:
  // The subscriber: a component of no owner that hears of the watched component going.
  class TWatcher : public TComponent {
   public:
    TWatcher() : TComponent(nullptr) {}
    void Notification(TComponent* AComponent, TOperation Operation) override;
    TComponent* Watched = nullptr;
    std::function<void()> OnGone;
  };
  TWatcher FWatcher;
};

}  // namespace vcl
