/*
 * Builds a form from its text description, shows it, paints it and scrolls it, then returns the
 * first platform error met, or an empty string if there was none. Errors come by two routes, the
 * application's exception handler and a direct throw, and both fill the same string. An error of
 * another type ends in a throw instead of a return.
 */
#include "form_exercise.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Velmorin.h"
#include "base/scope.h"
#include "base/sysutils.h"
#include "classes/reader.h"
#include "controls/application.h"
#include "controls/forms.h"
#include "window/winapi.h"

namespace Velmorin::test {

namespace {

void Pump() { Application->ProcessMessages(); }

void PaintWhole(TWinControl* Control) {
  if (Control->HandleAllocated())
    RedrawWindow(Control->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
}

// Both bars of one scrolling control: to the far end and back by position, then by the bar's own messages.
void Scroll(TScrollingWinControl* Control) {
  for (TControlScrollBar* bar : {Control->HorzScrollBar(), Control->VertScrollBar()}) {
    bar->SetPosition(bar->MaxPosition());
    Pump();
    bar->SetPosition(0);
    Pump();
    if (!Control->HandleAllocated()) continue;
    const UINT msg = bar->Kind() == sbHorizontal ? WM_HSCROLL : WM_VSCROLL;
    // SB_BOTTOM goes first so the line and page up steps have room to move; SB_TOP does the same
    // for the steps down.
    for (WPARAM code : {WPARAM(SB_BOTTOM), WPARAM(SB_LINEUP), WPARAM(SB_PAGEUP), WPARAM(SB_TOP),
                        WPARAM(SB_PAGEDOWN), WPARAM(SB_LINEDOWN)}) {
      SendMessageA(Control->Handle(), msg, code, 0);
      Pump();
    }
  }
}

}  // namespace

std::string ExerciseFormDescription(std::string_view Text) {
  static const bool registered = (Register(), true);
  (void)registered;
  // Declared before the handler that captures them by reference, so they outlive it.
  std::string error, fault;
  // An error raised inside a message handler goes to the application's report; here it is kept instead of shown.
  TTemporaryValue<TExceptionEvent> report(
      Application->OnException,
      TExceptionEvent(std::function<void(TObject*, const std::exception&)>([&](TObject*, const std::exception& e) {
        const auto* platform = dynamic_cast<const Exception*>(&e);
        // Only the first message of each sort is kept; later ones may just follow from it.
        std::string& slot = platform ? error : fault;
        if (slot.empty()) slot = platform ? platform->Message() : std::string(e.what());
      })));
  std::unique_ptr<TForm> form(new TForm(nullptr));
  try {
    ReadRootComponent(Text, form.get());
    form->Show();
    Pump();
    PaintWhole(form.get());
    std::vector<TScrollingWinControl*> scrolling{form.get()};
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (auto* s = dynamic_cast<TScrollingWinControl*>(form->Components(i))) scrolling.push_back(s);
    for (TScrollingWinControl* s : scrolling) Scroll(s);
    PaintWhole(form.get());
  } catch (const Exception& e) {
    // An error the handler already kept came earlier, so it wins.
    if (error.empty()) error = e.Message();
  }
  // Destroyed here, not at scope exit, so errors reported during teardown still count in the
  // checks below.
  form.reset();
  Pump();
  if (!fault.empty()) throw std::runtime_error("not a platform error: " + fault);
  return error;
}

}  // namespace Velmorin::test
