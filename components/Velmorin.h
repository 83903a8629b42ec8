// The component unit Velmorin: THierarchyMember, one box of a hierarchy that may name another member as its
// parent, and THierarchyPlace, the scrolling container that draws a connector line from every member to its
// parent member underneath the boxes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "classes/component_link.h"
#include "classes/component_watch.h"
#include "controls/graphic_control.h"
#include "controls/scroll_box.h"
#include "graphics/bitmap.h"
#include "graphics/control_canvas.h"

namespace Velmorin {

// Where a connector meets the two boxes: the middle of the parent's bottom edge and of the child's top edge, or
// the centres of both.
enum TVertexesPosition : std::uint8_t { vpTopBottom, vpCenter };

// A box with a caption on a face of its own colour inside a one-pixel raised frame. Windowless and opaque, so the
// place never draws under it and the box can be repainted on its own. Its ParentMember is a reference that the place
// reads when it draws the connectors; it is forgotten when that member is destroyed, whoever owns either of them.
class THierarchyMember : public vcl::TGraphicControl {
  VCL_CLASS(THierarchyMember, vcl::TGraphicControl)
 public:
  explicit THierarchyMember(vcl::TComponent* AOwner);
  ~THierarchyMember() override;
  // Refreshes the container first (the box still shows) unless the container itself is going.
  void BeforeDestruction() override;

  THierarchyMember* ParentMember() const { return FParentMember.As<THierarchyMember>(); }
  // Refuses the member itself; otherwise stores the value, even an unchanged one, and refreshes the container.
  void SetParentMember(THierarchyMember* Value);
  bool SimpleCaption() const { return FSimpleCaption; }
  // True: one centred line; False: word-wrapped lines from the top. Repaints the member on a change.
  void SetSimpleCaption(bool Value);

  VCL_DECLARE_MESSAGE_MAP

 protected:
  void Paint() override;
  // Insertions into the owner mean nothing to a member, nor removals (its parent member is watched on its own):
  // a form of many members then adds and loses one in constant time.
  bool HearsInsertions() const override { return false; }
  bool HearsRemovals() const override { return false; }
  // In design mode a moved or resized member makes the place redraw the connectors at once.
  void WMWindowPosChanged(vcl::TMessage& Message);
  // The new caption shows at once.
  void WMSetText(vcl::TMessage& Message);

 private:
  // Refreshes the container: through the place's MemberRefresh when it is a place, so an update can hold it.
  void RefreshContainer();
  // The parent member was destroyed (the reference is already clear): the place works out its connectors again.
  void ParentMemberGone();

  // Held through a link of its own rather than through the owner: a member that changes owner (or whose parent
  // member does) still hears of the parent member's destruction, so no destroyed member is ever followed.
  vcl::TComponentLink FParentMember{
      nullptr, [](void* self) { static_cast<THierarchyMember*>(self)->ParentMemberGone(); }, this};
  bool FSimpleCaption = true;
};

// A scroll box of members that draws one straight connector from every member child to its parent member, on its
// own background and under the boxes.
class THierarchyPlace : public vcl::TScrollBox {
  VCL_CLASS(THierarchyPlace, vcl::TScrollBox)
 public:
  explicit THierarchyPlace(vcl::TComponent* AOwner);
  ~THierarchyPlace() override;
  // Frees the place's own canvas, then the inherited teardown (window first, then the members).
  void BeforeDestruction() override;

  TVertexesPosition VertexesPosition() const { return FVertexesPosition; }
  // Only stores the value: the next paint shows the new anchors.
  void SetVertexesPosition(TVertexesPosition Value) {
    FVertexesPosition = Value;
    ConnectorsChanged();
  }

  // Draws every connector once, in Color, on Canvas; neither locks nor binds the canvas.
  void DrawConnections(vcl::TCanvas* Canvas, vcl::TColor Color);
  // Repaints every member at once, in child order, over whatever the window shows.
  void RefreshMembers();
  // The place's own canvas, which it binds for painting and Print locks (read by tests that check it is free).
  vcl::TControlCanvas* PlaceCanvas() const { return FCanvas.get(); }

  // For programs that build or change many members in code: between BeginUpdate and EndUpdate (nestable) the
  // refreshes that members ask of the place are held, and the last EndUpdate does one if any was asked for.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  // A member's request for a refresh of the place: at once, or held while an update is going on.
  void MemberRefresh();
  // The members of the place changed in a way that may touch any connector: the connectors are worked out again at
  // the next paint.
  void ConnectorsChanged();
  // Member got another parent member (or lost it): the kept connectors change for that member only.
  void MemberParentChanged(THierarchyMember& Member);
  // A member of the place moved or was resized: the kept connectors that start or end at it follow, in one pass
  // over the compact list.
  void MemberMoved(const THierarchyMember& Member);
  // Scrolling moves every member: the connectors move with them.
  void ScrollBy(int DeltaX, int DeltaY) override;

  // ---- Moving members by drag and drop ----
  // Any member is taken, wherever it comes from, whatever the OnDragOver handler answered; other objects only
  // when the handler accepts them.
  void DragOver(vcl::TObject* Source, int X, int Y, vcl::TDragState State, bool& Accept) override;
  // After the OnDragDrop handler, a member moves so that its centre lies on X, Y: the connectors are erased, the
  // member moved (Left, then Top), the connectors drawn again straight onto the window and every member repainted
  // over them. A member of another container becomes a child of this place first.
  void DragDrop(vcl::TObject* Source, int X, int Y) override;

  // ---- Printing: the snapshot of the client area and printing it as one page ----
  // A new bitmap of exactly the client area as it shows now, painted from the place and its members (not copied
  // from the screen), from (0, 0): no frame, no scroll bars. The caller owns it. On a failure the bitmap is freed
  // and the error passes on.
  vcl::TBitmap* GetImage();
  // Prints the snapshot on one page of the default printer at the top-left corner of the printable area, scaled
  // by printer over screen resolution. Everything it acquires is released first, in reverse order, when it fails;
  // a job it began is then cancelled, so no partial page is printed. The application's messages go on meanwhile
  // (the printer's abort procedure); a place freed by one of them while the printer is asked for prints nothing.
  void Print();

  VCL_DECLARE_MESSAGE_MAP

 protected:
  void Loaded() override;
  // A member removed from the owner refreshes the place (held during an update).
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  bool HearsInsertions() const override { return false; }
  void CreateParams(vcl::TCreateParams& Params) override;
  void CreateWnd() override;
  // Binds the place's own canvas to the paint DC and draws the connectors on it.
  void PaintWindow(vcl::HDC DC) override;
  // Draws every connector in black on the place's canvas, which PaintWindow has bound to the paint DC.
  virtual void PaintConnections();

  void WMPaint(vcl::TMessage& Message);
  void WMNCCalcSize(vcl::TMessage& Message);
  void WMNCPaint(vcl::TMessage& Message);
  void CMBorderChanged(vcl::TMessage& Message);
  void CMCtl3DChanged(vcl::TMessage& Message);
  void WMNCHitTest(vcl::TMessage& Message);
  // A child came or went: the connectors are worked out again at the next paint.
  void CMControlListChange(vcl::TMessage& Message);

 private:
  // The connectors kept between paints, so a paint reads one compact list instead of every member and its parent;
  // its make-up is the unit's own affair (Velmorin.cpp).
  class TConnectorCache;

  // An anchor in Member's client coordinates, in this place's client coordinates; none when the member has no
  // position on the screen to go by (its container, or this place, has no window).
  std::optional<vcl::TPoint> ToPlaceClient(const THierarchyMember& Member, vcl::TPoint Anchor) const;
  // Where the client area's top-left corner lies in the window, past its frame.
  vcl::TPoint ClientCornerInWindow();

  std::unique_ptr<vcl::TControlCanvas> FCanvas;
  TVertexesPosition FVertexesPosition = vpCenter;
  int FUpdateCount = 0;
  bool FRefreshHeld = false;
  std::unique_ptr<TConnectorCache> FConnectorCache;
};

// Registers the unit's classes with the class registry, so form descriptions can create them. Safe to call twice.
void Register();

}  // namespace Velmorin
