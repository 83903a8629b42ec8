// Scope types of the canvas: a canvas locked, or locked and bound to a device context, for the length of a scope.
#pragma once

#include "graphics/canvas.h"

namespace vcl {

// Lock on entry, Unlock on exit on every path. A locked control canvas keeps its device context when the
// application frees unlocked ones after a message.
class TCanvasLock {
 public:
  explicit TCanvasLock(TCanvas& Canvas) : FCanvas(Canvas) { FCanvas.Lock(); }
  ~TCanvasLock() { FCanvas.Unlock(); }
  TCanvasLock(const TCanvasLock&) = delete;
  TCanvasLock& operator=(const TCanvasLock&) = delete;

 private:
  TCanvas& FCanvas;
};

// Locks the canvas and binds it to `DC`; on exit, on every path, unbinds first and then unlocks.
class TCanvasBinding {
 public:
  TCanvasBinding(TCanvas& Canvas, HDC DC) : FCanvas(Canvas), FLock(Canvas) { FCanvas.SetHandle(DC); }
  ~TCanvasBinding() { FCanvas.SetHandle(nullptr); }
  TCanvasBinding(const TCanvasBinding&) = delete;
  TCanvasBinding& operator=(const TCanvasBinding&) = delete;

 private:
  TCanvas& FCanvas;
  TCanvasLock FLock;  // constructed before the binding, destroyed after the unbinding
};

}  // namespace vcl
