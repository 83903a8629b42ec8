#include "graphics/graphics_object.h"

#include "classes/classbuilder.h"
namespace vcl {

VCL_CLASS_TABLE(TGraphicsObject)
    .Factory(nullptr)  // nothing published, and not made from form descriptions
VCL_END_CLASS_TABLE

void TGraphicsObject::Changed() { OnChange(this); }

}  // namespace vcl
