#include "text/font_matcher.h"

#include <cstring>
#include <memory>

#include "base/sysutils.h"
#include "text/fonts_conf.h"

namespace vcl {

namespace {

struct TPatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternDeleter>;

// The weight a face must at least have to count as bold (OpenType scale), halfway between medium and bold.
constexpr int kBoldThreshold = 600;

}  // namespace

std::string FaceNameOf(const LOGFONTA& lf) {
  return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
}

TFontMatcher::TFontMatcher(std::string_view rules) {
  // Configuration first, fonts after: rules such as <selectfont> only take effect on fonts scanned later.
  FConfig = FcInitLoadConfig();
  if (!FConfig) throw EOutOfResources(strings::SOutOfResources);
  const std::string text(rules);
  if (!FcConfigParseAndLoadFromMemory(FConfig, reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue) ||
      !FcConfigBuildFonts(FConfig)) {
    FcConfigDestroy(FConfig);
    throw EOutOfResources(strings::SOutOfResources);
  }
}

TFontMatcher::~TFontMatcher() { FcConfigDestroy(FConfig); }

TFontMatch TFontMatcher::Match(const LOGFONTA& lf) const {
  std::string face = FaceNameOf(lf);
  if (face.empty()) face = "Tahoma";
  const int weight = lf.lfWeight > 0 ? int(lf.lfWeight) : FW_NORMAL;
  const bool italic = lf.lfItalic != 0;

  TPattern pattern(FcPatternCreate());
  if (!pattern) throw EOutOfResources(strings::SOutOfResources);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(FConfig, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  TPattern found(FcFontMatch(FConfig, pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
    throw EOutOfResources(strings::SOutOfResources);

  TFontMatch m;
  m.File = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(found.get(), FC_INDEX, 0, &index) == FcResultMatch) m.Index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(found.get(), FC_FAMILY, 0, &family) == FcResultMatch)
    m.Family = reinterpret_cast<const char*>(family);
  // A face that names several families lists the generic one first ("DejaVu Sans, DejaVu Sans Condensed"):
  // report the one the request was bound to when the face carries it.
  FcChar8* wanted = nullptr;
  for (int i = 0; FcPatternGetString(pattern.get(), FC_FAMILY, i, &wanted) == FcResultMatch; ++i) {
    bool carried = false;
    FcChar8* name = nullptr;
    for (int j = 0; FcPatternGetString(found.get(), FC_FAMILY, j, &name) == FcResultMatch; ++j) {
      if (FcStrCmpIgnoreCase(name, wanted) == 0) {
        m.Family = reinterpret_cast<const char*>(name);
        carried = true;
        break;
      }
    }
    if (carried) break;
  }

  int foundWeight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &foundWeight);
  int foundSlant = FC_SLANT_ROMAN;
  FcPatternGetInteger(found.get(), FC_SLANT, 0, &foundSlant);
  // The system's synthesis rules rewrite weight and slant to what was asked and say what to make up instead.
  FcBool embolden = FcFalse;
  FcPatternGetBool(found.get(), FC_EMBOLDEN, 0, &embolden);
  FcMatrix* matrix = nullptr;
  const bool sheared = FcPatternGetMatrix(found.get(), FC_MATRIX, 0, &matrix) == FcResultMatch && matrix &&
                       matrix->xy != 0;
  m.SyntheticBold = weight >= kBoldThreshold && (embolden || FcWeightToOpenType(foundWeight) < kBoldThreshold);
  m.SyntheticItalic = italic && (sheared || foundSlant == FC_SLANT_ROMAN);
  return m;
}

const TFontMatcher& SystemFontMatcher() {
  static const TFontMatcher matcher(kVelmorinFontsConf);
  return matcher;
}

}  // namespace vcl
