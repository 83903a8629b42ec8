// The component unit Velmorin: THierarchyMember, one box of a hierarchy that may name another member as its
// parent, and THierarchyPlace, the scrolling container that draws a connector line from every member to its
// parent member underneath the boxes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "classes/component_link.h"
#include "classes/component_watch.h"
#include "controls/graphic_control.h"
#include "controls/scroll_box.h"
#include "graphics/bitmap.h"
#include "graphics/control_canvas.h"

namespace Velmorin {

// What a place shows and does for a drag over it besides its own answers (drag_aids.h).
class TDragAids;

// Where a connector meets the two boxes: the middle of the parent's bottom edge and of the child's top edge, or
// the centres of both.
enum TVertexesPosition : std::uint8_t { vpTopBottom, vpCenter };

// How PrintContent lays the whole content on paper: on one page, made smaller where it does not fit (never
// larger than its actual size); or at its actual size (a screen pixel as large as on the screen), over as many
// pages as it takes.
enum TContentPrintMode { cpFitToPage, cpActualSize };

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

  // The place the member lies in hears where a drag over the member is: near the place's edges it scrolls.
  void DragOver(vcl::TObject* Source, int X, int Y, vcl::TDragState State, bool& Accept) override;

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
  // The parent member Gone is being destroyed (the reference is already clear): the member hears of it as a
  // component that asked about it does, and the place works out its connectors again.
  void ParentMemberGone(vcl::TComponent* Gone);

  // Held through a link of its own rather than through the owner: a member that changes owner (or whose parent
  // member does) still hears of the parent member's destruction, so no destroyed member is ever followed. The link
  // lies in the parent member's own list of links: naming a parent allocates nothing.
  vcl::TComponentLink FParentMember{
      nullptr,
      [](void* self, vcl::TComponent* Gone) { static_cast<THierarchyMember*>(self)->ParentMemberGone(Gone); }, this};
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
  // refreshes that members ask of the place are held, and the last EndUpdate does one if any was asked for. The
  // members' moves reach the indexes of their boxes and of the kept connectors together at the end (anything that
  // asks them meanwhile, a paint or ControlAtPos, finds them up to date).
  void BeginUpdate();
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

  // ---- Arranging the members as tidy trees ----
  // Gaps between neighbouring boxes of a level, and between levels (and before the first of either). A negative
  // value is refused with EConvertError; the arrangement takes the values set at the time.
  int HorzSpacing() const { return FHorzSpacing; }
  void SetHorzSpacing(int Value);
  int VertSpacing() const { return FVertSpacing; }
  void SetVertSpacing(int Value);
  // Places every member child (visible or not) as a forest of tidy trees by their parent members (tidy_tree.h
  // has the rules; a parent member in another place, or none, makes a root, and so does the first member in child
  // order of a loop of parents). The place scrolls to its origin first, since positions are content positions,
  // and the whole arrangement is one update: one repaint, the scroll ranges worked out once.
  void ArrangeMembers();

  // ---- Aids while dragging (off by default) ----
  // On: while a drag's pointer rests within 24 px of the client area's edge, or over the frame or a scroll bar,
  // the place scrolls toward that edge every 40 ms, by 4 to 32 px the closer the pointer, until the range ends,
  // and the drag's tracking step is taken again after each scroll.
  bool DragAutoScroll() const { return FDragAutoScroll; }
  void SetDragAutoScroll(bool Value);
  // On: over the place where it takes the drop, the dragged box's outline follows the pointer, centred on it as
  // the drop would place the box; it goes, the pixels under it restored exactly, before a drop or cancel paints.
  bool DragOutline() const { return FDragOutline; }
  void SetDragOutline(bool Value);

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

  // ---- The whole content: every member and connector, wherever the scroll position is (place_content.cpp) ----
  // The bounding box of the visible members grown by the scroll bars' margins (HorzScrollBar's on the left and
  // right, VertScrollBar's above and below), in client coordinates: it moves with the scroll position. Empty when
  // there is no visible member.
  vcl::TRect ContentRect() const;
  // Paints the content rectangle into DC with its top-left corner at X, Y (logical coordinates of DC), through the
  // place's own paint code: its background, its connectors (PaintWindow) and its members (PaintControls), exactly
  // as a paint of the window draws them. Only what lies inside DC's clip is drawn; the DC's state is kept.
  void PaintContentTo(vcl::HDC DC, int X, int Y);
  // Prints the whole content as one job on the printer, from the printable area's corner: see TContentPrintMode.
  // At actual size the pages follow in reading order (rows from the top, each from the left), each with the
  // footer "Page n of N (row r, column c)" in the place's font at its bottom. Raises EPrinter "The place has no
  // member to print" before any job, and what the printer raises (EPrinter, EOSError, EAbort); the job is then
  // cancelled and nothing of it is printed. A place freed while the printer is asked for prints nothing.
  void PrintContent(TContentPrintMode Mode);
  // Writes the whole content to FileName in the format its extension names, whatever its case: .pdf, .svg and
  // .ps as vector drawings (a screen pixel 1/PixelsPerInch of an inch large), .png as the content's screen pixels.
  // Raises EInvalidGraphic for any other extension or an empty place, EOutOfResources when the content is too
  // large for a raster image, EFCreateError when the file cannot be made or written. A failed export leaves no
  // file behind, and an existing file of that name as it was.
  void SaveContentToFile(const std::string& FileName);
  // Writes the whole content to FileName as a paged document (.pdf or .ps, whatever the case) on upright ISO A4
  // pages (595 x 842 points), laid out by Mode as PrintContent lays out a job, from each page's corner: on one
  // page made smaller to fit (never larger), or at actual size (a screen pixel 1/PixelsPerInch of an inch) tiled
  // in reading order with the footer "Page n of N (row r, column c)". Raises EInvalidGraphic for .svg and .png (a
  // single picture each), any other extension or an empty place, EFCreateError when the file cannot be made or
  // written; a failed export leaves no file behind (place_content_pages.cpp).
  void SaveContentToFile(const std::string& FileName, TContentPrintMode Mode);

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
  // The drag aids' scroll timer.
  void WMTimer(vcl::TMessage& Message);
  // A child came or went: the connectors are worked out again at the next paint.
  void CMControlListChange(vcl::TMessage& Message);

 private:
  // The connectors kept between paints, so a paint reads one compact list instead of every member and its parent;
  // its make-up is the unit's own affair (Velmorin.cpp).
  class TConnectorCache;
  // Brings the kept connectors up to the members' moves held by an update.
  void ApplyConnectorMoves();

  // A drag step of Source at At (client coordinates) over the place (Accepted: it takes the drop) or one of its
  // members: the drag aids follow it.
  void DragTracked(vcl::TObject* Source, vcl::TPoint At, vcl::TDragState State, bool Accepted);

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
  int FHorzSpacing = 16;
  int FVertSpacing = 24;
  bool FDragAutoScroll = false;
  bool FDragOutline = false;
  std::unique_ptr<TDragAids> FDragAids;
  friend class THierarchyMember;  // tells the drag aids where a drag over a member is
};

// Registers the unit's classes with the class registry, so form descriptions can create them. Safe to call twice.
void Register();

}  // namespace Velmorin
