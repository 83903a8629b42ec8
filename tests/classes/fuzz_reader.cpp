// libFuzzer target for the form-description reader: any text must either read or fail with one of the platform's
// exceptions, leaving the root clean, and what was read must write back to text that reads to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/sysutils.h"
#include "classes/reader.h"
#include "classes/writer.h"
#include "test_classes.h"

using namespace vcl;
using namespace vcltest;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (RegisterTestClasses(), true);
  (void)registered;
  Log().clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TTestForm form(nullptr);
  try {
    ReadRootComponent(text, &form);
  } catch (const Exception&) {
    // A failed read frees everything it created.
    if (form.ComponentCount() != 0) std::abort();
    if (form.ComponentState().Contains(csLoading) || form.ComponentState().Contains(csReading)) std::abort();
    return 0;
  }
  const std::string first = WriteComponent(&form);
  TTestForm again(nullptr);
  try {
    ReadRootComponent(first, &again);
  } catch (const Exception&) {
    std::abort();  // the writer produced text its own reader refuses
  }
  if (WriteComponent(&again) != first) std::abort();
  return 0;
}
