// TGraphicsObject: the base of the drawing tools (font, pen, brush) that a canvas or a control holds; it tells
// its holder through OnChange whenever one of its settings changes, so the holder can reselect or repaint.
#pragma once

#include "classes/events.h"
#include "classes/persistent.h"

namespace vcl {

class TGraphicsObject : public TPersistent {
  VCL_CLASS(TGraphicsObject, TPersistent)
 public:
  // Called with the object itself after every change of a setting.
  TNotifyEvent OnChange;

 protected:
  virtual void Changed();
};

}  // namespace vcl
