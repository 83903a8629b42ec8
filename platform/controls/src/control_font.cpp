// TControl's font, made on first use. Most controls (a form's many boxes) never get a font different from the
// classic default one, so a control keeps none until it is asked for its font or is handed one that differs. A
// control without one behaves in every respect as a control whose font still holds the default: copying the
// default font into it changes nothing and tells nobody, copying another one makes the font first and then copies,
// which fires OnChange (ParentFont False, CM_FONTCHANGED) as always.
#include <vector>

#include "controls/control.h"

namespace vcl {

namespace {

// Whether two fonts hold the same settings: what TFont::Assign compares before it tells of a change.
bool SameSettings(const TFont& A, const TFont& B) {
  return A.Name() == B.Name() && A.Height() == B.Height() && A.Charset() == B.Charset() && A.Style() == B.Style() &&
         A.Pitch() == B.Pitch() && A.Color() == B.Color() && A.PixelsPerInch() == B.PixelsPerInch();
}

// The default font at a resolution, one shared (and never changed) font for each resolution asked for.
const TFont& DefaultFont(int PixelsPerInch) {
  static std::vector<std::unique_ptr<TFont>> fonts;
  for (const auto& font : fonts)
    if (font->PixelsPerInch() == PixelsPerInch) return *font;
  fonts.push_back(std::make_unique<TFont>());
  fonts.back()->SetPixelsPerInch(PixelsPerInch);
  return *fonts.back();
}

}  // namespace

class TControl::TOwnFont : public TFont {
 public:
  explicit TOwnFont(TControl& Control) : FControl(Control) {}

 protected:
  // After OnChange, as a handler bound there by the control ran last.
  void SettingChanged() override {
    TFont::SettingChanged();
    FControl.FontChanged();
  }

 private:
  TControl& FControl;
};

TFont* TControl::Font() const {
  if (!FFont) {
    FFont = std::make_unique<TOwnFont>(const_cast<TControl&>(*this));
    FFont->SetPixelsPerInch(FFontPixelsPerInch);
  }
  return FFont.get();
}

const TFont& TControl::ShownFont() const { return FFont ? *FFont : DefaultFont(FFontPixelsPerInch); }

void TControl::SetFont(TFont* Value) {
  if (!FFont && Value && SameSettings(*Value, ShownFont())) return;
  Font()->Assign(Value);
}

void TControl::FontChanged() {
  FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

}  // namespace vcl
