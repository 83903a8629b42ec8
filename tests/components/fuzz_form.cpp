// libFuzzer target for whole forms: any text is read into a form with the hierarchy classes registered, which is
// then shown, painted, scrolled and freed on the headless display. Stopping at a platform error is fine; a crash,
// a sanitizer report, a leak, any other exception or running out of memory is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "form_exercise.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("VELMORIN_DISPLAY", "headless", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Velmorin::test::ExerciseFormDescription(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
