// Events: a closure bound to a method of some object, as the platform's event properties hold them. It remembers
// the object and the method's published name, so a form description can name the handler it is bound to.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <utility>

namespace vcl {

class TObject;

// An unbound event is one null pointer: a control has a score of events and most of them are never bound, so the
// closure, its object and its method's name live in a block of their own only once something is bound.
template <class... Args>
class TEvent {
 public:
  using Signature = void(Args...);

  TEvent() = default;
  // A closure that a form description cannot name (MethodName empty): bound by code.
  TEvent(std::function<void(Args...)> code) : TEvent(nullptr, {}, std::move(code)) {}  // NOLINT: implicit on purpose
  TEvent(TObject* data, std::string methodName, std::function<void(Args...)> code) {
    if (code || data || !methodName.empty()) FBound = std::make_unique<TBound>(TBound{std::move(code), data, std::move(methodName)});
  }
  TEvent(const TEvent& other) : FBound(other.FBound ? std::make_unique<TBound>(*other.FBound) : nullptr) {}
  TEvent(TEvent&&) noexcept = default;
  TEvent& operator=(const TEvent& other) {
    if (this != &other) FBound = other.FBound ? std::make_unique<TBound>(*other.FBound) : nullptr;
    return *this;
  }
  TEvent& operator=(TEvent&&) noexcept = default;

  // Binds a method of `object`: `TEvent<TObject*>::Bind(this, &TForm1::Button2Click, "Button2Click")`.
  template <class T, class R>
  static TEvent Bind(T* object, R (T::*method)(Args...), std::string methodName = {}) {
    return TEvent(object, std::move(methodName),
                  [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); });
  }

  explicit operator bool() const { return Assigned(); }
  bool Assigned() const { return FBound && FBound->Code; }
  // Calls the handler when one is bound; an unbound event does nothing, so callers need no test.
  void operator()(Args... args) const {
    if (Assigned()) FBound->Code(std::forward<Args>(args)...);
  }

  TObject* Data() const { return FBound ? FBound->Data : nullptr; }
  const std::string& MethodName() const { return FBound ? FBound->MethodName : Unbound().MethodName; }
  const std::function<void(Args...)>& Code() const { return FBound ? FBound->Code : Unbound().Code; }

 private:
  struct TBound {
    std::function<void(Args...)> Code;
    TObject* Data = nullptr;
    std::string MethodName;
  };
  static const TBound& Unbound() {
    static const TBound unbound;
    return unbound;
  }
  std::unique_ptr<TBound> FBound;
};

template <class T>
struct IsTEvent : std::false_type {};
template <class... Args>
struct IsTEvent<TEvent<Args...>> : std::true_type {};

using TNotifyEvent = TEvent<TObject* /*Sender*/>;

}  // namespace vcl
