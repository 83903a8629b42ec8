// Writing a whole file so that a failure leaves none behind: the old file stays as it was until the new one is
// complete (vcl::TFileReplacement).
#pragma once

#include <string>

namespace Chart {

// Raises vcl::EFCreateError "Cannot create file "PATH". REASON" or "Cannot write file "PATH": REASON".
void WriteWholeFile(const std::string& Path, const std::string& Text);

}  // namespace Chart
