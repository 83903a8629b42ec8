// The class registry: the classes a form description may name, found by class name (case-insensitive).
#pragma once

#include <initializer_list>
#include <string_view>

#include "classes/typinfo.h"

namespace vcl {

// Registering the same class twice is harmless; another class under a registered name raises EFilerError.
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
template <class T>
void RegisterClass() {
  RegisterClass(T::StaticClass());
}
void UnRegisterClass(TClass AClass);

// The registered class of that name, or nullptr.
TClass GetClass(std::string_view ClassName);
// The registered class of that name; raises EClassNotFound "Class %s not found".
TClass FindClass(std::string_view ClassName);

}  // namespace vcl
