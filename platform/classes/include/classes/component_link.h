// TComponentLink: a light weak reference to a component. It reads nullptr once the component is being destroyed,
// and may run a callback then, like TComponentWatch, but it is a few pointers linked into the component's own list
// rather than a subscriber component of its own: what a component that holds many references (a hierarchy member
// naming its parent) or code that makes one per message can afford.
#pragma once

namespace vcl {

class TComponent;

class TComponentLink {
 public:
  // OnGone(Context, Gone) runs once the component Gone is being destroyed (after Get() has turned to nullptr).
  using TGoneProc = void (*)(void* Context, TComponent* Gone);
  explicit TComponentLink(TComponent* Component = nullptr, TGoneProc OnGone = nullptr, void* Context = nullptr)
      : FOnGone(OnGone), FContext(Context) {
    Link(Component);
  }
  ~TComponentLink() { Link(nullptr); }
  TComponentLink(const TComponentLink&) = delete;
  TComponentLink& operator=(const TComponentLink&) = delete;

  // Follows Component from now on (nullptr: nothing).
  void Link(TComponent* Component);
  TComponent* Get() const { return FComponent; }
  template <class T>
  T* As() const {
    return static_cast<T*>(FComponent);
  }

 private:
  friend class TComponent;
  // Called by the component going: unlinks this reference, clears it and runs the callback.
  void Gone();

  TComponent* FComponent = nullptr;
  TComponentLink* FPrev = nullptr;  // the component's list of links
  TComponentLink* FNext = nullptr;
  TGoneProc FOnGone;
  void* FContext;
};

}  // namespace vcl
