// TObject, the root of every class of the platform, with run-time class information; TPersistent, an object
// whose state can be copied (Assign) and published for form descriptions.
//
// Teardown and C++ destructors: a classic destructor runs while the whole object is still alive, so its
// notifications reach the derived overrides and other objects can still recognise it (dynamic_cast). A C++
// destructor cannot: inside ~TComponent the object is only a TComponent. So teardown is two-phase:
//   1. `delete p` (or p->Free()) goes through TObject's destroying operator delete, which first calls the virtual
//      BeforeDestruction() on the whole object. Every class puts the steps of its classic destructor that must see
//      the whole object (telling others, leaving its parent and its owner, freeing what it owns) into an override
//      of BeforeDestruction() and calls the inherited one LAST, exactly like `inherited Destroy` at the end of a
//      classic destructor.
//   2. Then the C++ destructors run, most derived first; they only release what each class holds.
// An object that is not deleted through operator delete (a stack or member object) has no phase 1 of its own: so
// every class that overrides BeforeDestruction calls BeforeDestructionOnce() first in its destructor. For a deleted
// object that does nothing; for a stack object it runs the teardown from the most derived class that still exists
// (TComponent's destructor does it too, as the last resort).
#pragma once

#include <cstddef>
#include <new>
#include <string>

namespace vcl {

struct TClassInfo;
// The class reference of the platform (`class of TObject`): the class's run-time information.
using TClass = const TClassInfo*;

// Declares a class's run-time information; put it first in the class body. `inherited` names the parent class.
// Define the information in one source file with VCL_CLASS_TABLE (classes/classbuilder.h). Leaves access private.
#define VCL_CLASS(ThisClass, ParentClass)                                   \
 public:                                                                    \
  using inherited = ParentClass;                                            \
  static constexpr const char* StaticClassName = #ThisClass;                \
  static ::vcl::TClass StaticClass();                                       \
  ::vcl::TClass ClassType() const override { return StaticClass(); }       \
                                                                            \
 private:

class TObject {
 public:
  static constexpr const char* StaticClassName = "TObject";
  static TClass StaticClass();

  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();

  virtual TClass ClassType() const { return StaticClass(); }
  const std::string& ClassName() const;
  bool InheritsFrom(TClass AClass) const;

  // Phase 1 of teardown (see the header comment): runs on the whole object before any destructor.
  virtual void BeforeDestruction() {}
  // Frees the object the classic way; the same as `delete this`.
  void Free() { delete this; }

  // `delete p` calls BeforeDestruction() on the whole object, then the virtual destructor, then frees the memory.
  void operator delete(TObject* p, std::destroying_delete_t);

 protected:
  // Runs BeforeDestruction unless it ran already; see the header comment.
  void BeforeDestructionOnce() {
    if (FBeforeDestructionDone) return;
    FBeforeDestructionDone = true;
    BeforeDestruction();
  }

 private:
  bool FBeforeDestructionDone = false;
};

// The deleter of a std::unique_ptr that holds an object for the length of a scope: frees it with Free, so the
// whole teardown runs, on every path.
struct TFreeObject {
  void operator()(TObject* Object) const { Object->Free(); }
};

// Frees the object and clears the reference first, so nothing reaches the object while it goes.
template <class T>
void FreeAndNil(T*& object) {
  T* old = object;
  object = nullptr;
  delete old;
}

class TPersistent : public TObject {
  VCL_CLASS(TPersistent, TObject)
 public:
  // Copies Source into this object; raises EConvertError "Cannot assign a X to a Y" when neither side knows how.
  virtual void Assign(TPersistent* Source);
  // The path by which the designer names this object, e.g. "Form1.Button2.Font".
  virtual std::string GetNamePath() const;
  // The object that this one belongs to (a font's control, a component's owner), or nullptr.
  virtual TPersistent* GetOwner() const { return nullptr; }

 protected:
  // Copies this object into Dest; the default knows no target and raises the assign error.
  virtual void AssignTo(TPersistent* Dest);
  [[noreturn]] void AssignError(TPersistent* Source);
};

}  // namespace vcl
