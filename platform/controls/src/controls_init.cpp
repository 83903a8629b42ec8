// The controls layer's set-up: the value names and cursor identifiers of its property tables, the control
// canvases' way to window DCs, the release of cached DCs after every message, the class registrations, and the
// freeing of the application object at exit.
#include "controls_init.h"

#include <cstdlib>

#include "base/sysutils.h"
#include "classes/registry.h"
#include "controls/application.h"
#include "controls/button.h"
#include "controls/canvas_count.h"
#include "controls/label.h"
#include "controls/scroll_box.h"
#include "drag_manager.h"
#include "graphics/control_canvas.h"
#include "window/window_system.h"

namespace vcl {

const char* const AlignNames[7] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"};
const char* const AnchorNames[4] = {"akLeft", "akTop", "akRight", "akBottom"};
const char* const DragModeNames[2] = {"dmManual", "dmAutomatic"};
const char* const DragKindNames[2] = {"dkDrag", "dkDock"};
const char* const BiDiModeNames[4] = {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign",
                                      "bdRightToLeftReadingOnly"};
const char* const AlignmentNames[3] = {"taLeftJustify", "taRightJustify", "taCenter"};
const char* const TextLayoutNames[3] = {"tlTop", "tlCenter", "tlBottom"};
const char* const FormBorderStyleNames[6] = {"bsNone",   "bsSingle",     "bsSizeable",
                                             "bsDialog", "bsToolWindow", "bsSizeToolWin"};

TIdentMap CursorIdents() {
  static const TIdentMapEntry kCursors[] = {
      {crDefault, "crDefault"},   {crNone, "crNone"},         {crArrow, "crArrow"},
      {crCross, "crCross"},       {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
      {crSizeNS, "crSizeNS"},     {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
      {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
      {crNoDrop, "crNoDrop"},     {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
      {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"}, {crNo, "crNo"},
      {crAppStart, "crAppStart"}, {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
      {crSizeAll, "crSizeAll"},
  };
  return kCursors;
}

HDC TControl::GetCanvasDC() {
  const bool designing = ComponentState().Contains(csDesigning);
  auto windowDC = [designing](HWND wnd) {
    return designing ? GetDCEx(wnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS) : GetDC(wnd);
  };
  if (auto* window = dynamic_cast<TWinControl*>(this)) return windowDC(window->Handle());
  if (!FParent) throw EInvalidOperation(Format(strings::SParentRequired, Name().c_str()));
  const HDC dc = windowDC(FParent->Handle());
  if (!dc) return nullptr;
  SetViewportOrgEx(dc, FLeft, FTop, nullptr);
  IntersectClipRect(dc, 0, 0, FWidth, FHeight);
  return dc;
}

void TControl::ReleaseCanvasDC(HDC DC) { ReleaseDC(WindowFromDC(DC), DC); }

TControlCanvasList& TControl::CanvasList() { return TWindowSystem::Current().RunState<TControlCanvasList>(); }

void FreeDeviceContexts() {
  if (TWindowSystem* system = TWindowSystem::CurrentIfMade()) system->RunState<TControlCanvasList>().FreeDeviceContexts();
}

int DeviceContextCount() {
  TWindowSystem* system = TWindowSystem::CurrentIfMade();
  return system ? system->RunState<TControlCanvasList>().Count() : 0;
}

namespace {

// What the controls layer hooks into each window system once it has windows: the release of cached canvas DCs
// after every message.
struct TWindowHooks {
  TWindowHooks() { AddAfterMessageHook([] { FreeDeviceContexts(); }); }
};

void RegisterControlClasses() {
  RegisterClasses({TLabel::StaticClass(), TButton::StaticClass(), TScrollBox::StaticClass(),
                   TForm::StaticClass()});
}

// Forms owned by the application go with it; their windows go before the window service does.
void FreeApplication() {
  delete Application;
  Application = nullptr;
}

// Registered with the other static objects of the layer, so that form descriptions can name the classes as soon
// as the program runs.
const bool kRegistered = (RegisterControlClasses(), true);

}  // namespace

void EnsureControlsInitialized() {
  static const bool done = [] {
    (void)kRegistered;
    RegisterControlClasses();
    InstallDragManager();
    return true;
  }();
  (void)done;
}

void EnsureWindowHooks() {
  TWindowSystem::Current().RunState<TWindowHooks>();
  static const bool done = [] {
    // Registered now that the window service is running, so that this runs before the service goes.
    std::atexit(FreeApplication);
    return true;
  }();
  (void)done;
}

}  // namespace vcl
