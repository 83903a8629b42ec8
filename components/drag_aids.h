// What a scrolling container shows and does for a drag over it besides answering it: scrolling while the pointer
// rests near an edge (the drag's tracking step taken again after each scroll), and the dragged box's outline
// following the pointer, drawn by inverting the window's pixels so that inverting them again restores them
// exactly. The container tells it where every drag step over it (or over one of its children) is, and hides the
// outline around its own paints and scrolls.
#pragma once

#include <cstdint>
#include <optional>

#include "base/types.h"
#include "classes/component_watch.h"
#include "controls/control.h"
#include "controls/control_types.h"
#include "controls/scrolling.h"

namespace Velmorin {

// The control a drag asks and the drag's source, followed for the length of the query while the control has an
// OnDragOver handler, which may free either; without one nothing can free them, and nothing is followed (a watch
// allocates, and a tracking step allocates nothing).
class TDragQueryWatch {
 public:
  TDragQueryWatch(vcl::TControl& Control, vcl::TObject* Source) : FSource(Source) {
    if (!Control.OnDragOver) return;
    FControlWatch.emplace(&Control);
    FSourceWatch.emplace(dynamic_cast<vcl::TComponent*>(Source));
  }
  TDragQueryWatch(const TDragQueryWatch&) = delete;
  TDragQueryWatch& operator=(const TDragQueryWatch&) = delete;

  bool ControlGone() const { return FControlWatch && !FControlWatch->Get(); }
  // The source, or nullptr once it is gone.
  vcl::TObject* Source() const { return FSourceWatch ? FSourceWatch->Get() : FSource; }

 private:
  vcl::TObject* FSource;
  std::optional<vcl::TComponentWatch> FControlWatch, FSourceWatch;
};

class TDragAids {
 public:
  explicit TDragAids(vcl::TScrollingWinControl& Container) : FContainer(Container) {}
  TDragAids(const TDragAids&) = delete;
  TDragAids& operator=(const TDragAids&) = delete;

  // The timer the container's window gets WM_TIMER from while it scrolls for a drag.
  static constexpr std::uintptr_t kScrollTimer = 0x56444153;  // "VDAS"
  // How near the edge a resting pointer scrolls, how often, and by how much a step, from the zone's inner end to
  // the edge itself (and beyond it: the frame and the scroll bars).
  static constexpr int kScrollZone = 24;
  static constexpr unsigned kScrollInterval = 40;
  static constexpr int kSlowestStep = 4;
  static constexpr int kFastestStep = 32;

  // A drag step of Source is at At, in the container's client coordinates, over the container (Accepted: it takes
  // the drop there) or over one of its children (never Accepted). AutoScroll and Outline are the container's
  // options now.
  void Tracked(vcl::TObject* Source, vcl::TPoint At, vcl::TDragState State, bool Accepted, bool AutoScroll,
               bool Outline);
  // The scroll timer fired: one scroll toward the edge the pointer rests at, then the drag's step again.
  void ScrollTimer();
  void StopScrolling();
  // The outline comes off the window (before the container paints or scrolls), and back where it was (after the
  // paint).
  void HideOutline();
  void ShowOutlineAgain();
  // The outline comes off for good (until a step shows it again).
  void RemoveOutline();

  // The scroll one timer step makes along one axis for a pointer at Pos of a client extent Extent: toward the
  // near edge, faster the closer, 0 outside the zones.
  static int Step(int Pos, int Extent);

 private:
  void ShowOutline(const vcl::TRect& Box);
  void Invert(const vcl::TRect& Box);

  vcl::TScrollingWinControl& FContainer;
  vcl::TComponentWatch FSource;
  vcl::TPoint FAt{0, 0};
  bool FScrolling = false;
  bool FOutlineShown = false;  // FOutline is on the window
  bool FOutlineHidden = false;  // taken off for a paint, to come back after it
  vcl::TRect FOutline{0, 0, 0, 0};
};

}  // namespace Velmorin
