// Shared by the tests of every layer: the message of the platform exception a piece of code raises.
#pragma once

#include <string>

#include "base/sysutils.h"

namespace vcl::test {

// The Message() of the exception of type E (the platform's base class by default) that f raises, or
// "(no exception)" when it raises none.
template <class E = Exception, class F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.Message();
  }
  return "(no exception)";
}

}  // namespace vcl::test
