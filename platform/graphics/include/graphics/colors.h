// Colour helpers of the graphics layer: resolving system colours to literal RGB. The colour identifiers that
// form descriptions use (ColorToIdent, IdentToColor, ColorToString, StringToColor) live with the property
// tables in classes/typinfo.h and are reachable through this header.
#pragma once

#include <functional>
#include <string>

#include "base/types.h"
#include "classes/typinfo.h"

namespace vcl {

// The literal $00BBGGRR value of a colour: system colours are looked up in the current scheme (GetSysColor);
// every other value, clNone and clDefault included, passes through unchanged.
TColor ColorToRGB(TColor color);

// Calls proc with every colour identifier, in the order of the identifier table.
void GetColorValues(const std::function<void(const std::string&)>& proc);

}  // namespace vcl
