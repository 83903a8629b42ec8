// TControlCanvas: the canvas of a control. Outside painting it draws on a device context of the control's window,
// got on first use from the control through TCanvasDCOwner (graphics knows nothing of windows or controls) and
// released after every message unless the canvas is locked (FreeDeviceContexts).
#pragma once

#include "graphics/canvas.h"

namespace vcl {

// What a control canvas draws for: something that lends device contexts of its client area on the screen. The
// controls layer's controls are such owners.
class TCanvasDCOwner {
 public:
  // A DC of the client area, nullptr when the window gives none; raises when there can be none at all.
  virtual HDC GetCanvasDC() = 0;
  // Gives back a DC that GetCanvasDC gave.
  virtual void ReleaseCanvasDC(HDC DC) = 0;
  // Whether text reads right to left (ETO_RTLREADING in the canvas's text flags).
  virtual bool CanvasReadsRightToLeft() const = 0;

 protected:
  ~TCanvasDCOwner() = default;
};

class TControlCanvas : public TCanvas {
  VCL_CLASS(TControlCanvas, TCanvas)
 public:
  TControlCanvas();
  ~TControlCanvas() override;

  TCanvasDCOwner* Control() const { return FControl; }
  // Releases the DC of the previous control first.
  void SetControl(TCanvasDCOwner* control);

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
  TCanvasDCOwner* FControl = nullptr;
  HDC FDeviceContext = nullptr;
};

// Releases the DCs of every control canvas that is not locked. The window service calls it after every message.
void FreeDeviceContexts();
// Releases the DCs that canvases hold for control, locked or not: its window is going away.
void FreeDeviceContextsOf(TCanvasDCOwner* control);

}  // namespace vcl
