// Shared by the hostile-description tests and the form fuzz target: a form description taken through a form's
// whole life on the headless display (read, shown, painted, scrolled, freed).
#pragma once

#include <string>
#include <string_view>

namespace Velmorin::test {

// Reads Text into a new TForm (the hierarchy classes registered), shows it, paints it whole, scrolls every
// scrolling control of it to both ends and back by position and by scroll messages, then frees it. Gives "" when
// all of it worked, else the message of the first platform error (an EXxx of the platform) that stopped it or that
// reached the application's error report meanwhile. Any other exception passes on: it is a fault.
std::string ExerciseFormDescription(std::string_view Text);

}  // namespace Velmorin::test
