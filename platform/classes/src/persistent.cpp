#include "classes/persistent.h"

#include "base/sysutils.h"
#include "classes/classbuilder.h"
#include "classes/consts.h"
#include "classes/typinfo.h"

namespace vcl {

TObject::~TObject() = default;

TClass TObject::StaticClass() {
  static const TClassInfo info("TObject", nullptr);
  return &info;
}

const std::string& TObject::ClassName() const { return ClassType()->Name; }

bool TObject::InheritsFrom(TClass AClass) const { return ClassType()->InheritsFrom(AClass); }

void TObject::operator delete(TObject* p, std::destroying_delete_t) {
  // The allocation starts at the most derived object, which need not be where the TObject part lies.
  void* memory = dynamic_cast<void*>(p);
  p->BeforeDestructionOnce();
  p->~TObject();
  ::operator delete(memory);
}

VCL_CLASS_TABLE(TPersistent)
VCL_END_CLASS_TABLE

void TPersistent::Assign(TPersistent* Source) {
  if (Source) {
    Source->AssignTo(this);
  } else {
    AssignError(nullptr);
  }
}

void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* Source) {
  const std::string sourceName = Source ? Source->ClassName() : std::string("nil");
  throw EConvertError(Format(strings::SAssignError, sourceName.c_str(), ClassName().c_str()));
}

std::string TPersistent::GetNamePath() const {
  // Without an owner to name it, a persistent object is known by its class.
  return ClassName();
}

}  // namespace vcl
