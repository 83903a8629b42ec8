// TControlCanvas: the canvas of a control. Outside painting it draws on a device context of the control's window,
// got on first use through hooks that the controls layer installs (graphics knows nothing of windows) and
// released after every message unless the canvas is locked (FreeDeviceContexts).
#pragma once

#include <functional>

#include "graphics/canvas.h"

namespace vcl {

class TControl;

// How control canvases reach windows. GetDC gives a DC of the control's client area (nullptr when it has none);
// ReleaseDC gives one back; UseRightToLeftReading tells the control's reading order (empty: left to right).
struct TControlCanvasDCProvider {
  std::function<HDC(TControl*)> GetDC;
  std::function<void(TControl*, HDC)> ReleaseDC;
  std::function<bool(TControl*)> UseRightToLeftReading;
};

// Installed once by the controls layer; canvases that hold a DC keep releasing it through the provider that gave it.
void SetControlCanvasDCProvider(TControlCanvasDCProvider provider);
const TControlCanvasDCProvider& ControlCanvasDCProvider();

class TControlCanvas : public TCanvas {
  VCL_CLASS(TControlCanvas, TCanvas)
 public:
  TControlCanvas();
  ~TControlCanvas() override;

  TControl* Control() const { return FControl; }
  // Releases the DC of the previous control first.
  void SetControl(TControl* control);

  // Releases the DC got through the provider; a DC bound with SetHandle is not the canvas's to release, and
  // stays bound.
  void FreeHandle();
  // Whether the canvas holds a DC of its control's window.
  bool HasDeviceContext() const { return FDeviceContext != nullptr; }

  // Sets or clears ETO_RTLREADING in TextFlags after the control's reading order.
  void UpdateTextFlags();

 protected:
  // Gets a DC for the control's client area and binds it. Raises EOutOfResources "Error creating window device
  // context" when the control's window gives none; without a control the canvas cannot draw.
  void CreateHandle() override;

 private:
  TControl* FControl = nullptr;
  HDC FDeviceContext = nullptr;
  std::function<void(TControl*, HDC)> FReleaseDC;
};

// Releases the DCs of every control canvas that is not locked. The window service calls it after every message.
void FreeDeviceContexts();
// Releases the DCs that canvases hold for control, locked or not: its window is going away.
void FreeDeviceContextsOf(TControl* control);
// How many control canvases hold a DC of a window at the moment.
int DeviceContextCount();

}  // namespace vcl
