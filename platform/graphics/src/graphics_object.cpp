/*
 * Creates a GDI handle on the first ToolHandle call and keeps it until Changed or the destructor
 * deletes it.
 */
#include "graphics/graphics_object.h"

#include "base/sysutils.h"
#include "classes/classbuilder.h"

namespace vcl {

VCL_CLASS_TABLE(TGraphicsObject)
    .Factory(nullptr)  // nothing published, and not made from form descriptions
VCL_END_CLASS_TABLE

TGraphicsObject::~TGraphicsObject() {
  if (FHandle != nullptr) DeleteObject(FHandle);
}

HGDIOBJ TGraphicsObject::ToolHandle() {
  if (FHandle == nullptr) {
    FHandle = CreateHandle();
    if (FHandle == nullptr) throw EOutOfResources(strings::SOutOfResources);
  }
  return FHandle;
}

void TGraphicsObject::Changed() {
  // The old handle outlives the notification, while ToolHandle called during it already builds a
  // new one.
  HGDIOBJ old = FHandle;
  FHandle = nullptr;
  SettingChanged();
  if (old != nullptr) DeleteObject(old);
}

}  // namespace vcl
