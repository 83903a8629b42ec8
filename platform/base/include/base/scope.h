// Scope types of the base layer: a value changed for the length of a scope and put back on every path.
#pragma once

#include <utility>

namespace vcl {

// Sets `Target` to `Value` and gives it back its old value when the scope ends, also when the scope raises.
// For re-entrancy flags ("busy while this runs") and temporary settings.
template <class T>
class TTemporaryValue {
 public:
  TTemporaryValue(T& Target, T Value) : FTarget(Target), FOld(std::exchange(Target, std::move(Value))) {}
  ~TTemporaryValue() { FTarget = std::move(FOld); }
  TTemporaryValue(const TTemporaryValue&) = delete;
  TTemporaryValue& operator=(const TTemporaryValue&) = delete;

 private:
  T& FTarget;
  T FOld;
};

}  // namespace vcl
