// TControlCanvas: the canvas of a control. Outside painting it draws on a device context of the control's window,
// got on first use from the control through TCanvasDCOwner (graphics knows nothing of windows or controls) and
// released after every message unless the canvas is locked (TControlCanvasList::FreeDeviceContexts).
#pragma once

#include <vector>

#include "graphics/canvas.h"

namespace vcl {

class TControlCanvas;
class TControlCanvasList;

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
  // The list of the run the DCs belong to.
  virtual TControlCanvasList& CanvasList() = 0;

 protected:
  ~TCanvasDCOwner() = default;
};

// The control canvases of one run that hold a device context, oldest first. Whoever keeps the run owns it (the
// controls layer keeps one with each window system) and its owners name it; a canvas holding a DC is in the list
// it got the DC through.
class TControlCanvasList {
 public:
  TControlCanvasList() = default;
  // The canvases still holding a DC give it back, locked or not: the run is over.
  ~TControlCanvasList();
  TControlCanvasList(const TControlCanvasList&) = delete;
  TControlCanvasList& operator=(const TControlCanvasList&) = delete;

  // Releases the DCs of every canvas that is not locked: after every message.
  void FreeDeviceContexts();
  // Releases the DCs that canvases hold for Control, locked or not: its window is going away.
  void FreeDeviceContextsOf(const TCanvasDCOwner* Control);
  // How many canvases hold a DC at the moment.
  int Count() const { return int(FCanvases.size()); }

 private:
  friend class TControlCanvas;
  std::vector<TControlCanvas*> FCanvases;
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
  TControlCanvasList* FList = nullptr;  // the list it is in while it holds a DC
};

// Releases the DCs that canvases hold for control, locked or not: its window is going away.
void FreeDeviceContextsOf(TCanvasDCOwner* control);

}  // namespace vcl
