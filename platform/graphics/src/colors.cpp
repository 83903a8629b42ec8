/*
 * Resolves system colours to their current RGB values, passes other colours through unchanged, and
 * enumerates the known colour names.
 */
#include "graphics/colors.h"

#include "gdi/gdi.h"

namespace vcl {

TColor ColorToRGB(TColor color) {
  if (IsSystemColor(color)) return TColor(GetSysColor(SystemColorIndex(color)));
  return color;
}

void GetColorValues(const std::function<void(const std::string&)>& proc) {
  for (const TIdentMapEntry& entry : ColorIdents()) proc(entry.Name);
}

}  // namespace vcl
