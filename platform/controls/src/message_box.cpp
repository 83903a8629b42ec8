// MessageBoxA: a modal dialog form of our own with an icon, the text in a label and its buttons.
#include "controls/message_box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "classes/classbuilder.h"
#include "controls/application.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/screen_mouse.h"

namespace vcl {

namespace {

// Pixels of a 32 x 32 disc: inside, on its 1-px rim, or outside.
enum class TDiscPart { Outside, Rim, Inside };
TDiscPart DiscPart(int x, int y) {
  const double dx = x + 0.5 - 16.0, dy = y + 0.5 - 16.0;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d > 15.5) return TDiscPart::Outside;
  return d > 14.3 ? TDiscPart::Rim : TDiscPart::Inside;
}

void DrawDisc(HDC dc, int x0, int y0, COLORREF face, COLORREF rim) {
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const TDiscPart part = DiscPart(x, y);
      if (part != TDiscPart::Outside) SetPixel(dc, x0 + x, y0 + y, part == TDiscPart::Rim ? rim : face);
    }
  }
}

// The sign of an information, question or warning box: a letter centred on the disc.
void DrawSignLetter(HDC dc, int x0, int y0, const char* letter, COLORREF color) {
  LOGFONTA lf;
  lf.lfHeight = -20;
  lf.lfWeight = FW_BOLD;
  std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", "Times New Roman");
  const HFONT font = CreateFontIndirectA(&lf);
  const HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  TRect r = Bounds(x0, y0, 32, 32);
  DrawTextA(dc, letter, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
}

// The box's icon as a windowless control.
class TMessageIcon : public TGraphicControl {
  VCL_CLASS(TMessageIcon, TGraphicControl)
 public:
  TMessageIcon(TComponent* AOwner, UINT Kind) : TGraphicControl(AOwner), FKind(Kind) {
    SetBounds(0, 0, 32, 32);
  }

 protected:
  void Paint() override {
    const HDC dc = Canvas()->Handle();
    switch (FKind) {
      case MB_ICONSTOP:
        DrawStopIcon(dc, 0, 0);
        break;
      case MB_ICONWARNING:
        DrawDisc(dc, 0, 0, RGB(255, 255, 0), RGB(0, 0, 0));
        DrawSignLetter(dc, 0, 0, "!", RGB(0, 0, 0));
        break;
      case MB_ICONQUESTION:
        DrawDisc(dc, 0, 0, RGB(255, 255, 255), RGB(0, 0, 128));
        DrawSignLetter(dc, 0, 0, "?", RGB(0, 0, 255));
        break;
      default:
        DrawDisc(dc, 0, 0, RGB(255, 255, 255), RGB(0, 0, 128));
        DrawSignLetter(dc, 0, 0, "i", RGB(0, 0, 255));
        break;
    }
  }

 private:
  UINT FKind;
};

class TMessageForm : public TForm {
  VCL_CLASS(TMessageForm, TForm)
 public:
  explicit TMessageForm(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    SetAutoScroll(false);
  }
};

struct TButtonChoice {
  const char* Caption;
  TModalResult Result;
};

}  // namespace

VCL_CLASS_TABLE(TMessageIcon)
    .Factory(nullptr)
VCL_END_CLASS_TABLE

VCL_CLASS_TABLE(TMessageForm)
    .Factory(nullptr)
VCL_END_CLASS_TABLE

void DrawStopIcon(HDC DC, int X, int Y) {
  DrawDisc(DC, X, Y, RGB(255, 0, 0), RGB(128, 0, 0));
  // The white X: two strokes 3 px wide from (9, 9) to (22, 22) and from (22, 9) to (9, 22).
  for (int y = 9; y <= 22; ++y) {
    for (int x = 9; x <= 22; ++x) {
      if (std::abs(x - y) <= 1 || std::abs(x + y - 31) <= 1) SetPixel(DC, X + x, Y + y, RGB(255, 255, 255));
    }
  }
}

int MessageBoxA(HWND Owner, const char* Text, const char* Caption, UINT Type) {
  std::vector<TButtonChoice> buttons;
  switch (Type & 0x0F) {
    case MB_OKCANCEL:
      buttons = {{"OK", mrOk}, {"Cancel", mrCancel}};
      break;
    case MB_YESNO:
      buttons = {{"&Yes", mrYes}, {"&No", mrNo}};
      break;
    default:
      buttons = {{"OK", mrOk}};
      break;
  }
  const UINT iconKind = Type & 0xF0;

  const std::unique_ptr<TMessageForm, TFreeObject> form(new TMessageForm(nullptr));
  form->SetCaption(Caption ? Caption : "Error");

  constexpr int kMargin = 12, kIconSize = 32, kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6;
  int textLeft = kMargin;
  TMessageIcon* icon = nullptr;
  if (iconKind) {
    icon = new TMessageIcon(form.get(), iconKind);
    icon->SetLeft(kMargin);
    icon->SetTop(kMargin);
    icon->SetParent(form.get());
    textLeft = kMargin + kIconSize + kMargin;
  }
  auto* label = new TLabel(form.get());
  label->SetShowAccelChar(false);
  label->SetParent(form.get());
  label->SetCaption(Text ? Text : "");
  // A long text wraps within about half the screen.
  const int maxTextWidth = std::max(200, Screen->Width() / 2);
  if (label->Width() > maxTextWidth) {
    label->SetWidth(maxTextWidth);
    label->SetWordWrap(true);
  }
  const int textTop = icon && label->Height() < kIconSize ? kMargin + (kIconSize - label->Height()) / 2 : kMargin;
  label->SetLeft(textLeft);
  label->SetTop(textTop);

  const int contentBottom = std::max(icon ? kMargin + kIconSize : 0, textTop + label->Height());
  const int buttonsWidth = int(buttons.size()) * kButtonWidth + (int(buttons.size()) - 1) * kButtonGap;
  const int clientWidth = std::max({textLeft + label->Width() + kMargin + 4, buttonsWidth + 2 * kMargin, 160});
  const int buttonTop = contentBottom + 14;
  form->SetClientSize(clientWidth, buttonTop + kButtonHeight + kMargin);

  int x = (clientWidth - buttonsWidth) / 2;
  TButton* first = nullptr;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto* button = new TButton(form.get());
    button->SetCaption(buttons[i].Caption);
    button->SetModalResult(buttons[i].Result);
    button->SetBounds(x, buttonTop, kButtonWidth, kButtonHeight);
    button->SetDefault(i == 0);
    // Escape answers with the cancelling button; a box with one button has that one.
    button->SetCancel(buttons.size() == 1 || buttons[i].Result == mrCancel);
    button->SetParent(form.get());
    if (!first) first = button;
    x += kButtonWidth + kButtonGap;
  }

  // Centred over the owner's window, or on the screen.
  TRect area = Rect(0, 0, Screen->Width(), Screen->Height());
  if (Owner && IsWindow(Owner)) GetWindowRect(GetAncestor(Owner, GA_ROOT), &area);
  form->SetBounds(area.Left + (area.Width() - form->Width()) / 2, area.Top + (area.Height() - form->Height()) / 2,
                  form->Width(), form->Height());
  form->SetActiveControl(first);
  const TModalResult result = form->ShowModal();
  // The window's close button and Escape in a box without a cancelling button give the box's cancel answer.
  if (result == mrCancel && buttons.size() == 1) return IDOK;
  return int(result);
}

}  // namespace vcl
