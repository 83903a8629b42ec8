// libFuzzer target for the form-description reader: any text must either read or fail with one of the platform's
// exceptions, leaving the root clean, and what was read must write back to text that reads back to itself.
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

namespace {
std::string ReadAndWrite(const std::string& text) {
  TTestForm form(nullptr);
  try {
    ReadRootComponent(text, &form);
  } catch (const Exception&) {
    std::abort();  // the writer produced text its own reader refuses
  }
  return WriteComponent(&form);
}
}  // namespace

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
  // What the writer gives must read back. One pass may still normalise a value whose declared default differs
  // from its constructor value (a member's ParentColor = True is not written, and the constructor makes it False
  // again), so the text must be stable from the second writing on.
  const std::string first = WriteComponent(&form);
  const std::string second = ReadAndWrite(first);
  if (ReadAndWrite(second) != second) std::abort();
  return 0;
}
