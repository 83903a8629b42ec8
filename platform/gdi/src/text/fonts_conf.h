// The font substitution rules (fonts/velmorin-fonts.conf), built into the library as text.
#pragma once

namespace vcl {

extern const char kVelmorinFontsConf[];

}  // namespace vcl
