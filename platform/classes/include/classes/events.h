// Events: a closure bound to a method of some object, as the platform's event properties hold them. It remembers
// the object and the method's published name, so a form description can name the handler it is bound to.
#pragma once

#include <functional>
#include <type_traits>
#include <string>
#include <utility>

namespace vcl {

class TObject;

template <class... Args>
class TEvent {
 public:
  using Signature = void(Args...);

  TEvent() = default;
  // A closure that a form description cannot name (MethodName empty): bound by code.
  TEvent(std::function<void(Args...)> code) : FCode(std::move(code)) {}  // NOLINT: implicit on purpose
  TEvent(TObject* data, std::string methodName, std::function<void(Args...)> code)
      : FCode(std::move(code)), FData(data), FMethodName(std::move(methodName)) {}

  // Binds a method of `object`: `TEvent<TObject*>::Bind(this, &TForm1::Button2Click, "Button2Click")`.
  template <class T, class R>
  static TEvent Bind(T* object, R (T::*method)(Args...), std::string methodName = {}) {
    return TEvent(object, std::move(methodName),
                  [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); });
  }

  explicit operator bool() const { return bool(FCode); }
  bool Assigned() const { return bool(FCode); }
  // Calls the handler when one is bound; an unbound event does nothing, so callers need no test.
  void operator()(Args... args) const {
    if (FCode) FCode(std::forward<Args>(args)...);
  }

  TObject* Data() const { return FData; }
  const std::string& MethodName() const { return FMethodName; }
  const std::function<void(Args...)>& Code() const { return FCode; }

 private:
  std::function<void(Args...)> FCode;
  TObject* FData = nullptr;
  std::string FMethodName;
};

template <class T>
struct IsTEvent : std::false_type {};
template <class... Args>
struct IsTEvent<TEvent<Args...>> : std::true_type {};

using TNotifyEvent = TEvent<TObject* /*Sender*/>;

}  // namespace vcl
