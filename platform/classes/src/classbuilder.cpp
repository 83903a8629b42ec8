/*
 * Collects a class's property rows: AddRow and CopyParentRow append one, and Last returns the
 * newest, so a modifier must follow its row.
 */
#include "classes/classbuilder.h"

#include "classes/consts.h"

namespace vcl {

TPropInfo& TClassBuilderBase::AddRow(std::string name, TTypeKind kind) {
  TPropInfo& r = FRows.emplace_back();
  r.Name = std::move(name);
  r.Kind = kind;
  return r;
}

TPropInfo& TClassBuilderBase::Last() {
  if (FRows.empty()) throw EInvalidOperation(Format("Class %s: a modifier needs a property row", FName.c_str()));
  return FRows.back();
}

void TClassBuilderBase::CopyParentRow(std::string_view name) {
  const TPropInfo* row = FParent ? FParent->FindProperty(name) : nullptr;
  if (!row) {
    throw EInvalidOperation(
        Format(strings::SRedeclareMissing, FName.c_str(), std::string(name).c_str()));
  }
  // Copied by value, so changes made through Last leave the parent's row untouched.
  FRows.push_back(*row);
}

}  // namespace vcl
