// TGraphicsObject: the base of the drawing tools (font, pen, brush) that a canvas or a control holds. It tells its
// holder through OnChange whenever one of its settings changes, so the holder can reselect or repaint, and it owns
// the tool's gdi object: made from the settings when first asked for, dropped when a setting it depends on changes.
#pragma once

#include "classes/events.h"
#include "classes/persistent.h"
#include "gdi/gdi.h"

namespace vcl {

class TGraphicsObject : public TPersistent {
  VCL_CLASS(TGraphicsObject, TPersistent)
 public:
  ~TGraphicsObject() override;

  // Called with the object itself after every change of a setting.
  TNotifyEvent OnChange;

  bool HandleAllocated() const { return FHandle != nullptr; }

 protected:
  // The gdi object for the current settings: made by CreateHandle on first use and again after a change; raises
  // EOutOfResources when it cannot be made. Owned by this object.
  HGDIOBJ ToolHandle();
  // Makes the gdi object for the current settings (nullptr when the drawing service refuses).
  virtual HGDIOBJ CreateHandle() const = 0;
  // A setting the gdi object is made from changed. The holder is told first, so a canvas takes the old object
  // out of its DC before it is deleted.
  virtual void Changed();
  // A setting the gdi object does not depend on changed (a font's colour): only the holder is told. Every change
  // of a setting comes through here, so a holder that makes a derived tool may hear of changes by overriding it.
  virtual void SettingChanged() { OnChange(this); }

 private:
  HGDIOBJ FHandle = nullptr;
};

}  // namespace vcl
