// Internal: where a straight path through a clip region is, rectangle or gap, at a cost in the bands and
// rectangles the path really passes rather than in the size of the region. Used to clip lines.
#pragma once

#include <pixman.h>

#include <algorithm>
#include <cstdint>

namespace vcl {

// The first index in [lo, hi) at which pred turns false, pred holding on a prefix of [lo, hi) (hi when it holds
// throughout). Searched outward from `guess` with doubling steps: a good guess costs a look or two, a bad one
// the logarithm of how far off it was.
template <class Pred>
int FirstFalseNear(const pixman_box32_t* boxes, int lo, int hi, int guess, Pred pred) {
  guess = std::clamp(guess, lo, hi);
  int a, b;  // the answer lies in [a, b]
  if (guess < hi && pred(boxes[guess])) {
    a = guess + 1;  // pred holds before a
    int step = 1;
    for (; a + step - 1 < hi && pred(boxes[a + step - 1]); step *= 2) a += step;
    b = std::min(a + step - 1, hi);
  } else {
    b = guess;  // pred fails at b, or b is hi
    int step = 1;
    for (; b - step >= lo && !pred(boxes[b - step]); step *= 2) b -= step;
    a = std::max(b - step + 1, lo);
  }
  return int(std::partition_point(boxes + a, boxes + b, pred) - boxes);
}

// pixman keeps a region as bands: runs of rectangles that share y1 and y2, the bands top to bottom without
// overlap, the rectangles of a band left to right without overlap. A line runs one way in y and one way in x, so
// the band it is in only ever moves one way through the band list, and within a band the rectangle only moves
// one way through the band's rectangles.
//
// Invariant between calls: [FBandBegin, FBandEnd) is the band holding the last row asked for, or the first band
// ahead of it along the path (empty when no band lies ahead); when FRectKnown, FRect is the rectangle of that band
// holding the last column asked for or the first one ahead of it (one past the band's end in the path's
// direction when none is). A binary search finds the first band; a band entered later is measured, and searched
// for the rectangle, outward from where the band before ended and had its rectangle, so that similar neighbouring
// bands cost a look or two each; within a band the rectangle moves by single steps. A line pays for what it
// crosses, not for the size of the region.
class TClipCursor {
 public:
  using i64 = std::int64_t;

  // Stands for "no boundary ahead on this axis": further than any coordinate of a region or a surface.
  static constexpr i64 kFar = i64(1) << 40;

  // The part of the region a point is in, with the first column and the first row along the path that lie
  // outside that part (kFar times the direction when the part reaches past every rectangle that way).
  struct TCell {
    bool Inside;  // in a rectangle of the region, else in a gap between rectangles
    i64 ExitX, ExitY;
  };

  // dirX, dirY: +1 or -1, the way the path runs along each axis.
  TClipCursor(const pixman_region32_t* region, int dirX, int dirY) : FDirX(dirX), FDirY(dirY) {
    FBoxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(region), &FCount);
  }

  // The cell of (x, y), or false when no rectangle lies ahead of it at all. Each point asked for must lie no
  // further back along the path, on either axis, than the one before.
  bool Locate(i64 x, i64 y, TCell& cell) {
    if (!SeekBand(y)) return false;
    const pixman_box32_t& band = FBoxes[FBandBegin];
    if (FDirY > 0 ? y < band.y1 : y >= band.y2) {
      cell = {false, FDirX * kFar, FDirY > 0 ? band.y1 : band.y2 - 1};  // between bands
      return true;
    }
    const i64 bandExit = FDirY > 0 ? band.y2 : band.y1 - 1;
    SeekRect(x);
    if (FRect < FBandBegin || FRect >= FBandEnd) {
      cell = {false, FDirX * kFar, bandExit};  // past the band's last rectangle
      return true;
    }
    const pixman_box32_t& r = FBoxes[FRect];
    if (FDirX > 0 ? x >= r.x1 : x < r.x2) cell = {true, FDirX > 0 ? r.x2 : r.x1 - 1, bandExit};
    else cell = {false, FDirX > 0 ? r.x1 : r.x2 - 1, bandExit};
    return true;
  }

 private:
  bool SeekBand(i64 y) {
    if (!FStarted) {
      FStarted = true;
      if (FDirY > 0) {
        FBandBegin = int(std::partition_point(FBoxes, FBoxes + FCount, [&](const pixman_box32_t& b) {
                           return b.y2 <= y;
                         }) - FBoxes);
        FBandEnd = BandEndFrom(FBandBegin);
      } else {
        FBandEnd = int(std::partition_point(FBoxes, FBoxes + FCount, [&](const pixman_box32_t& b) {
                         return b.y1 <= y;
                       }) - FBoxes);
        FBandBegin = BandBeginBefore(FBandEnd);
      }
      FBandSize = std::max(FBandEnd - FBandBegin, 1);
      FRectKnown = false;
    } else if (FDirY > 0) {
      while (FBandBegin < FCount && FBoxes[FBandBegin].y2 <= y) {
        FBandBegin = FBandEnd;
        FBandEnd = BandEndFrom(FBandBegin);
        FBandSize = std::max(FBandEnd - FBandBegin, 1);
        FRectKnown = false;
      }
    } else {
      while (FBandEnd > 0 && FBoxes[FBandBegin].y1 > y) {
        FBandEnd = FBandBegin;
        FBandBegin = BandBeginBefore(FBandEnd);
        FBandSize = std::max(FBandEnd - FBandBegin, 1);
        FRectKnown = false;
      }
    }
    return FBandBegin < FBandEnd;
  }

  // On entering a band the rectangle is searched from the place it had in the band before: neighbouring bands
  // of a region tend to differ in a rectangle or two.
  void SeekRect(i64 x) {
    if (FDirX > 0) {
      // The first rectangle that ends right of x.
      if (FRectKnown) {
        while (FRect < FBandEnd && FBoxes[FRect].x2 <= x) ++FRect;
      } else {
        FRect = FirstFalseNear(FBoxes, FBandBegin, FBandEnd, FBandBegin + FRectInBand,
                               [x](const pixman_box32_t& b) { return b.x2 <= x; });
      }
    } else {
      // The last rectangle that starts at or left of x.
      if (FRectKnown) {
        while (FRect >= FBandBegin && FBoxes[FRect].x1 > x) --FRect;
      } else {
        FRect = FirstFalseNear(FBoxes, FBandBegin, FBandEnd, FBandBegin + FRectInBand + 1,
                               [x](const pixman_box32_t& b) { return b.x1 <= x; }) - 1;
      }
    }
    FRectKnown = true;
    FRectInBand = FRect - FBandBegin;
  }

  // One past the last rectangle of the band that starts at `begin`, guessed to be as long as the band before.
  int BandEndFrom(int begin) const {
    if (begin >= FCount) return FCount;
    const int y1 = FBoxes[begin].y1;
    return FirstFalseNear(FBoxes, begin + 1, FCount, begin + FBandSize,
                          [y1](const pixman_box32_t& b) { return b.y1 == y1; });
  }

  // The first rectangle of the band that ends just before `end`, guessed the same way.
  int BandBeginBefore(int end) const {
    if (end <= 0) return 0;
    const int y1 = FBoxes[end - 1].y1;
    return FirstFalseNear(FBoxes, 0, end - 1, end - FBandSize,
                          [y1](const pixman_box32_t& b) { return b.y1 != y1; });
  }

  const pixman_box32_t* FBoxes = nullptr;
  int FCount = 0;
  int FDirX, FDirY;
  bool FStarted = false;
  int FBandBegin = 0, FBandEnd = 0;
  int FBandSize = 1;     // of the band before: the guess for the next one's
  bool FRectKnown = false;
  int FRect = 0;
  int FRectInBand = 0;   // FRect's place in its band: the guess for the next band's
};

}  // namespace vcl
