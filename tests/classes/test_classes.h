// Component classes for the class-layer tests and the reader fuzzer: a form-like root holding a place-like
// container with member boxes, a label and a button, shaped like the demo's form. They keep a log of
// notifications, teardown and Loaded calls so tests can check order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "classes/component.h"
#include "classes/events.h"

namespace vcltest {

using vcl::TColor;
using vcl::TComponent;
using vcl::TObject;

std::vector<std::string>& Log();
// Names of test controls whose Loaded raises an EComponentError "Loaded <name>" after logging (empty by default).
std::vector<std::string>& LoadedRaisesFor();
void RegisterTestClasses();

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = vcl::TSet<TFontStyle>;
enum TVertexesPosition : unsigned char { vpTopBottom, vpCenter };
enum class TDragMode { dmManual, dmAutomatic };

constexpr int ANSI_CHARSET = 0, DEFAULT_CHARSET = 1;
constexpr int crDefault = 0, crArrow = -2, crDrag = -12, crNoDrop = -13;

class TTestControl;

// A font-like sub-object: every change is reported to the owning control, which then stops following its
// parent's font (as a classic control does).
class TTestFont : public vcl::TPersistent {
  VCL_CLASS(TTestFont, vcl::TPersistent)
 public:
  explicit TTestFont(TTestControl* owner = nullptr) : FOwner(owner) {}
  void Assign(vcl::TPersistent* Source) override;
  vcl::TPersistent* GetOwner() const override;

  int Charset() const { return FCharset; }
  void SetCharset(int v) { FCharset = v; Changed(); }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; Changed(); }
  int Height() const { return FHeight; }
  void SetHeight(int v) { FHeight = v; Changed(); }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& v) { FName = v; Changed(); }
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles v) { FStyle = v; Changed(); }

 private:
  void Changed();
  TTestControl* FOwner;
  int FCharset = DEFAULT_CHARSET;
  TColor FColor = vcl::clWindowText;
  int FHeight = -11;
  std::string FName = "MS Sans Serif";
  TFontStyles FStyle;
};

class TTestContainer;

// A visual component: lives in a container (its parent), with bounds, colour and font that may follow the parent's.
class TTestControl : public TComponent {
  VCL_CLASS(TTestControl, TComponent)
 public:
  explicit TTestControl(TComponent* AOwner);
  ~TTestControl() override;
  void BeforeDestruction() override;

  TTestContainer* Parent() const { return FParent; }
  void SetParent(TTestContainer* Value);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void Loaded() override;

  int Left() const { return FLeft; }
  void SetLeft(int v) { FLeft = v; }
  int Top() const { return FTop; }
  void SetTop(int v) { FTop = v; }
  int Width() const { return FWidth; }
  void SetWidth(int v) { FWidth = v; }
  int Height() const { return FHeight; }
  void SetHeight(int v) { FHeight = v; }
  int Cursor() const { return FCursor; }
  void SetCursor(int v) { FCursor = v; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& v) { FHint = v; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }
  TColor Color() const { return FColor; }
  void SetColor(TColor v);  // clears ParentColor
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v);
  TTestFont* Font() const { return FFont.get(); }
  void SetFont(TTestFont* v) { FFont->Assign(v); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v);
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int v) { FTabOrder = v; }

  bool IsColorStored() const { return !FParentColor; }
  bool IsFontStored() const { return !FParentFont; }
  void FontChanged();

  vcl::TNotifyEvent OnClick;
  vcl::TEvent<TObject*, int, int> OnMouseDown;
  void Click() { OnClick(this); }

  // What Loaded saw; tests read it.
  bool LoadedCalled = false;
  bool LoadingDuringLoaded = false;

 protected:
  TTestContainer* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  int FCursor = crDefault;
  std::string FHint, FCaption;
  TColor FColor = vcl::clWindow;
  bool FParentColor = true;
  std::unique_ptr<TTestFont> FFont;
  bool FParentFont = true;
  bool FAdoptingFont = false;
  int FTabOrder = -1;
};

// A container: shows child controls, lists them for the writer, and frees them when it goes (as windowed
// controls do), before its owner would.
class TTestContainer : public TTestControl {
  VCL_CLASS(TTestContainer, TTestControl)
 public:
  explicit TTestContainer(TComponent* AOwner);
  ~TTestContainer() override;
  void BeforeDestruction() override;
  void Notification(TComponent* AComponent, vcl::TOperation Operation) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  int ControlCount() const { return int(FControls.size()); }
  TTestControl* Controls(int i) const { return FControls[std::size_t(i)]; }
  void InsertControl(TTestControl* c);
  void RemoveControl(TTestControl* c);

  TVertexesPosition VertexesPosition() const { return FVertexesPosition; }
  void SetVertexesPosition(TVertexesPosition v) { FVertexesPosition = v; }

  bool LogNotifications = false;

 protected:
  std::vector<TTestControl*> FControls;
  TVertexesPosition FVertexesPosition = vpCenter;
};

// The place: a container whose colour is declared again with the default its constructor gives.
class TTestPlace : public TTestContainer {
  VCL_CLASS(TTestPlace, TTestContainer)
 public:
  explicit TTestPlace(TComponent* AOwner);
};

// A member box: names another member as its parent member (a plain reference, resolved after reading).
class TTestMember : public TTestControl {
  VCL_CLASS(TTestMember, TTestControl)
 public:
  explicit TTestMember(TComponent* AOwner);
  void Loaded() override;

  TTestMember* ParentMember() const { return FParentMember; }
  void SetParentMember(TTestMember* v) {
    if (v != this) FParentMember = v;
  }
  bool SimpleCaption() const { return FSimpleCaption; }
  void SetSimpleCaption(bool v) { FSimpleCaption = v; }
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode v) { FDragMode = v; }

  std::string ParentMemberAtLoaded;

 private:
  TTestMember* FParentMember = nullptr;
  bool FSimpleCaption = true;
  TDragMode FDragMode = TDragMode::dmAutomatic;
};

class TTestLabel : public TTestControl {
  VCL_CLASS(TTestLabel, TTestControl)
 public:
  using TTestControl::TTestControl;
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v) { FWordWrap = v; }

 private:
  bool FWordWrap = false;
};

class TTestButton : public TTestControl {
  VCL_CLASS(TTestButton, TTestControl)
 public:
  using TTestControl::TTestControl;
};

// A non-visual component: written at the root's level, not inside a container.
class TTestTimer : public TComponent {
  VCL_CLASS(TTestTimer, TComponent)
 public:
  using TComponent::TComponent;
  void Notification(TComponent* AComponent, vcl::TOperation Operation) override;
  int Interval() const { return FInterval; }
  void SetInterval(int v) { FInterval = v; }
  bool IsIntervalStored() const {
    SawWritingState = ComponentState().Contains(vcl::csWriting);
    return true;
  }
  mutable bool SawWritingState = false;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v) { FEnabled = v; }
  // A referenced component of any class; subscribes to the target's going, so the reference never dangles.
  TComponent* Target() const { return FTarget; }
  void SetTarget(TComponent* v);

 private:
  int FInterval = 1000;
  bool FEnabled = true;
  TComponent* FTarget = nullptr;
};

// The root: a form-like container with a published field per component of the demo's shape and two handlers.
class TTestForm : public TTestContainer {
  VCL_CLASS(TTestForm, TTestContainer)
 public:
  explicit TTestForm(TComponent* AOwner);

  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int v) { FPixelsPerInch = v; }
  int TextHeight() const { return FTextHeight; }
  void SetTextHeight(int v) { FTextHeight = v; }
  bool OldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool v) { FOldCreateOrder = v; }

  void Button2Click(TObject* Sender);
  void MemberMouseDown(TObject* Sender, int X, int Y);

  TTestPlace* HierarchyPlace1 = nullptr;
  TTestMember* HierarchyMember1 = nullptr;
  TTestMember* HierarchyMember2 = nullptr;
  TTestMember* HierarchyMember3 = nullptr;
  TTestMember* HierarchyMember4 = nullptr;
  TTestMember* HierarchyMember5 = nullptr;
  TTestMember* HierarchyMember6 = nullptr;
  TTestButton* Button2 = nullptr;
  TTestMember* HierarchyMember7 = nullptr;
  TTestMember* HierarchyMember8 = nullptr;
  TTestMember* HierarchyMember9 = nullptr;
  TTestMember* HierarchyMember10 = nullptr;
  TTestMember* HierarchyMember11 = nullptr;
  TTestMember* HierarchyMember12 = nullptr;
  TTestLabel* Label1 = nullptr;
  TTestMember* HierarchyMember13 = nullptr;

  TObject* LastClickSender = nullptr;
  int ClickCount = 0;

 private:
  int FPixelsPerInch = 96;
  int FTextHeight = 13;
  bool FOldCreateOrder = true;
};

// A form that loads itself from the built-in resource TESTFORM in its constructor, as an application's forms do.
class TTestResourceForm : public TTestForm {
  VCL_CLASS(TTestResourceForm, TTestForm)
 public:
  explicit TTestResourceForm(TComponent* AOwner);
};

// The demo-shaped description (the built-in resource TESTFORM, from testform.dfm), in the writer's canonical form.
std::string DemoFormText();

}  // namespace vcltest
