// TGraphic: the base of pictures that a canvas can draw (Draw, StretchDraw): a size, an empty state, and a
// change notification for the holder.
#pragma once

#include "base/types.h"
#include "classes/events.h"
#include "classes/persistent.h"

namespace vcl {

class TCanvas;

class TGraphic : public TPersistent {
  VCL_CLASS(TGraphic, TPersistent)
 public:
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int value) = 0;
  virtual void SetHeight(int value) = 0;

  // Set by every change of the picture; the holder may clear it.
  bool Modified() const { return FModified; }
  void SetModified(bool value);

  // Called with the graphic after every change of its picture or size.
  TNotifyEvent OnChange;

 protected:
  friend class TCanvas;
  // Draws the picture scaled into r of canvas (r of the graphic's own size: unscaled).
  virtual void Draw(TCanvas* canvas, const TRect& r) = 0;
  virtual void Changed();

 private:
  bool FModified = false;
};

}  // namespace vcl
