#include "graphics/graphic.h"

#include "classes/classbuilder.h"

namespace vcl {

VCL_CLASS_TABLE(TGraphic)
    .Factory(nullptr)  // nothing published, and not made from form descriptions
VCL_END_CLASS_TABLE

void TGraphic::SetModified(bool value) {
  if (value)
    Changed();
  else
    FModified = false;
}

void TGraphic::Changed() {
  FModified = true;
  OnChange(this);
}

}  // namespace vcl
