#include "graphics/control_canvas.h"
#include "graphics/control_canvas_count.h"

#include <algorithm>
#include <vector>

#include "base/sysutils.h"
#include "classes/classbuilder.h"

namespace vcl {

VCL_CLASS_TABLE(TControlCanvas)
    .Factory(nullptr)  // nothing published, and not made from form descriptions
VCL_END_CLASS_TABLE

namespace {

// The canvases holding a window DC, oldest first.
std::vector<TControlCanvas*>& CanvasList() {
  static std::vector<TControlCanvas*> list;
  return list;
}

// More canvases than this holding a DC at once makes the oldest unlocked one give its DC back first.
constexpr std::size_t kCanvasListCacheSize = 4;

void FreeOldestDeviceContext() {
  for (TControlCanvas* canvas : CanvasList()) {
    if (canvas->TryLock()) {
      canvas->FreeHandle();
      canvas->Unlock();
      return;
    }
  }
}

}  // namespace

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
    if (CanvasList().size() >= kCanvasListCacheSize) FreeOldestDeviceContext();
    HDC dc = FControl->GetCanvasDC();
    if (dc == nullptr) throw EOutOfResources(strings::SWindowDCError);
    FDeviceContext = dc;
    CanvasList().push_back(this);
  }
  SetHandle(FDeviceContext);
  UpdateTextFlags();
}

void TControlCanvas::FreeHandle() {
  if (FDeviceContext == nullptr) return;
  if (BoundHandle() == FDeviceContext) SetHandle(nullptr);
  auto& list = CanvasList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  HDC dc = FDeviceContext;
  FDeviceContext = nullptr;
  FControl->ReleaseCanvasDC(dc);
}

void TControlCanvas::UpdateTextFlags() {
  if (FControl == nullptr) return;
  const bool rtl = FControl->CanvasReadsRightToLeft();
  SetTextFlags(rtl ? TextFlags() | ETO_RTLREADING : TextFlags() & ~ETO_RTLREADING);
}

void FreeDeviceContexts() {
  auto& list = CanvasList();
  // FreeHandle takes the canvas out of the list; walking backwards keeps the indexes of the rest.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (i >= list.size()) continue;
    TControlCanvas* canvas = list[i];
    if (canvas->TryLock()) {
      canvas->FreeHandle();
      canvas->Unlock();
    }
  }
}

void FreeDeviceContextsOf(TCanvasDCOwner* control) {
  auto& list = CanvasList();
  for (std::size_t i = list.size(); i-- > 0;) {
    if (i >= list.size()) continue;
    if (list[i]->Control() == control) list[i]->FreeHandle();
  }
}

int DeviceContextCount() { return int(CanvasList().size()); }

}  // namespace vcl
