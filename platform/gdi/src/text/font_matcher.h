// Finds the installed font file for a logical font through fontconfig, with the platform's own substitution
// rules loaded into a private configuration.
#pragma once

#include <fontconfig/fontconfig.h>

#include <string>
#include <string_view>

#include "gdi/gdi.h"

namespace vcl {

// What a logical font resolved to: the file and face index to open, and the styling that has to be made up
// because the matched face lacks it.
struct TFontMatch {
  std::string File;
  int Index = 0;
  std::string Family;          // the matched face's first family name
  bool SyntheticBold = false;  // bold asked for, the face is regular
  bool SyntheticItalic = false;
};

class TFontMatcher {
 public:
  // The system's configuration and fonts, plus `rules` (fontconfig XML) parsed after the system's own rules so
  // that its aliases come last and win. Raises EOutOfResources when fontconfig cannot be set up.
  explicit TFontMatcher(std::string_view rules);
  TFontMatcher(const TFontMatcher&) = delete;
  TFontMatcher& operator=(const TFontMatcher&) = delete;
  ~TFontMatcher();

  // The best installed face for `lf`'s face name, weight and italic. An empty face name asks for Tahoma, the
  // platform's user-interface face. Raises EOutOfResources when not a single font is installed.
  TFontMatch Match(const LOGFONTA& lf) const;

 private:
  FcConfig* FConfig = nullptr;
};

// The matcher with the built-in substitution rules, set up at first use.
const TFontMatcher& SystemFontMatcher();

// The face name of a LOGFONTA as a string (the field need not be NUL-terminated).
std::string FaceNameOf(const LOGFONTA& lf);

}  // namespace vcl
