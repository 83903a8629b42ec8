/*
 * Keeps the list of classes that can be found by name, ignoring case; GetClass does the search
 * that registration and FindClass both rely on.
 */
#include "classes/registry.h"

#include <algorithm>
#include <vector>

#include "base/sysutils.h"
#include "classes/consts.h"

namespace vcl {

namespace {
// Built on first use, so a registration made during static initialization finds it ready.
std::vector<TClass>& Registered() {
  static std::vector<TClass> classes;
  return classes;
}
}  // namespace

void RegisterClass(TClass AClass) {
  if (!AClass) return;
  TClass existing = GetClass(AClass->Name);
  // Registering a class again does nothing; a different class with the same name throws.
  if (existing == AClass) return;
  if (existing) throw EFilerError(Format(strings::SDuplicateClass, AClass->Name.c_str()));
  Registered().push_back(AClass);
}

void RegisterClasses(std::initializer_list<TClass> Classes) {
  for (TClass c : Classes) RegisterClass(c);
}

void UnRegisterClass(TClass AClass) {
  auto& list = Registered();
  // A class that is not in the list leaves it unchanged.
  list.erase(std::remove(list.begin(), list.end(), AClass), list.end());
}

TClass GetClass(std::string_view ClassName) {
  for (TClass c : Registered()) {
    if (SameText(c->Name, ClassName)) return c;
  }
  return nullptr;
}

TClass FindClass(std::string_view ClassName) {
  TClass c = GetClass(ClassName);
  if (!c) throw EClassNotFound(Format(strings::SClassNotFound, std::string(ClassName).c_str()));
  return c;
}

}  // namespace vcl
