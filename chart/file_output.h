// Writing a whole file so that a failure leaves none behind: the text goes to a file beside it that is renamed
// over it at the end, so the old file stays as it was until the new one is complete.
#pragma once

#include <string>

namespace Chart {

// Raises vcl::EOSError "cannot write PATH: REASON".
void WriteWholeFile(const std::string& Path, const std::string& Text);

}  // namespace Chart
