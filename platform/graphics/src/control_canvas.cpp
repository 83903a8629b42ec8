#include "graphics/control_canvas.h"

#include <algorithm>
#include <vector>

#include "base/sysutils.h"
#include "classes/classbuilder.h"

namespace vcl {

VCL_CLASS_TABLE(TControlCanvas)
    .Factory(nullptr)  // nothing published, and not made from form descriptions
VCL_END_CLASS_TABLE

namespace {

// More canvases than this holding a DC at once makes the oldest unlocked one give its DC back first.
constexpr std::size_t kCanvasListCacheSize = 4;

// Gives the canvas's DC back unless someone holds the canvas locked; whether it did.
bool FreeUnlocked(TControlCanvas& canvas) {
  if (!canvas.TryLock()) return false;
  canvas.FreeHandle();
  canvas.Unlock();
  return true;
}

}  // namespace

TControlCanvasList::~TControlCanvasList() {
  while (!FCanvases.empty()) FCanvases.back()->FreeHandle();
}

void TControlCanvasList::FreeDeviceContexts() {
  // FreeHandle takes the canvas out of the list; walking backwards keeps the indexes of the rest.
  for (std::size_t i = FCanvases.size(); i-- > 0;) {
    if (i >= FCanvases.size()) continue;
    FreeUnlocked(*FCanvases[i]);
  }
}

void TControlCanvasList::FreeDeviceContextsOf(const TCanvasDCOwner* Control) {
  for (std::size_t i = FCanvases.size(); i-- > 0;) {
    if (i >= FCanvases.size()) continue;
    if (FCanvases[i]->Control() == Control) FCanvases[i]->FreeHandle();
  }
}

TControlCanvas::TControlCanvas() = default;

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TCanvasDCOwner* control) {
  if (control == FControl) return;
  FreeHandle();
  FControl = control;
}

void TControlCanvas::CreateHandle() {
  if (FControl == nullptr) return;
  if (FDeviceContext == nullptr) {
    TControlCanvasList& list = FControl->CanvasList();
    if (list.FCanvases.size() >= kCanvasListCacheSize) {
      // The oldest unlocked one gives its DC back.
      for (TControlCanvas* canvas : list.FCanvases)
        if (FreeUnlocked(*canvas)) break;
    }
    HDC dc = FControl->GetCanvasDC();
    if (dc == nullptr) throw EOutOfResources(strings::SWindowDCError);
    FDeviceContext = dc;
    FList = &list;
    list.FCanvases.push_back(this);
  }
  SetHandle(FDeviceContext);
  UpdateTextFlags();
}

void TControlCanvas::FreeHandle() {
  if (FDeviceContext == nullptr) return;
  if (BoundHandle() == FDeviceContext) SetHandle(nullptr);
  std::vector<TControlCanvas*>& list = FList->FCanvases;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  FList = nullptr;
  HDC dc = FDeviceContext;
  FDeviceContext = nullptr;
  FControl->ReleaseCanvasDC(dc);
}

void TControlCanvas::UpdateTextFlags() {
  if (FControl == nullptr) return;
  const bool rtl = FControl->CanvasReadsRightToLeft();
  SetTextFlags(rtl ? TextFlags() | ETO_RTLREADING : TextFlags() & ~ETO_RTLREADING);
}

void FreeDeviceContextsOf(TCanvasDCOwner* control) { control->CanvasList().FreeDeviceContextsOf(control); }

}  // namespace vcl
