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
[[gnu::always_inline]] inline int FirstFalseNear(const pixman_box32_t* boxes, int lo, int hi, int guess, Pred pred) {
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
// overlap, the rectangles of a band left to right without overlap. A line runs one way in y (DY) and one way in
// x (DX), so the band it is in only ever moves one way through the band list, and within a band the rectangle
// only moves one way through the band's rectangles. The directions are template arguments: the cursor sits in
// the innermost loop of line drawing, and each direction compiles to straight code.
//
// Invariant between calls: [FBandBegin, FBandEnd) is the band holding the last row asked for, or the first band
// ahead of it along the path (empty when no band lies ahead). When FRectKnown, FRect splits that band at the last
// column asked for: the rectangles wholly left of the column (DX > 0), or starting at or left of it (DX < 0), lie
// before FRect, the others from FRect on. So the rectangle holding the column or the next one ahead along the
// path is FRect for DX > 0 and FRect - 1 for DX < 0.
//
// A binary search finds the first band. A band entered later is measured from the end the path enters it by,
// and split at the path's column in the same pass: one pass without branches over its first few rectangles,
// which is all most bands have; a long band is searched outward from a guess instead (its length like the last
// band's, its split at the same place). Within a band the split moves by single steps. So a line pays for the
// bands and rectangles it crosses, not for the size of the region.
template <int DX, int DY>
class TClipCursor {
  static_assert((DX == 1 || DX == -1) && (DY == 1 || DY == -1));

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

  // (x, y): where the path starts.
  TClipCursor(const pixman_region32_t* region, i64 x, i64 y) {
    FBoxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(region), &FCount);
    if constexpr (DY > 0) {
      FBandBegin = int(std::partition_point(FBoxes, FBoxes + FCount, [y](const pixman_box32_t& b) {
                         return b.y2 <= y;
                       }) - FBoxes);
      FBandEnd = FBandBegin;
      if (FBandBegin < FCount) EnterBand(x, y);
    } else {
      FBandEnd = int(std::partition_point(FBoxes, FBoxes + FCount, [y](const pixman_box32_t& b) {
                       return b.y1 <= y;
                     }) - FBoxes);
      FBandBegin = FBandEnd;
      if (FBandEnd > 0) EnterBand(x, y);
    }
  }

  // The cell of (x, y), or false when no rectangle lies ahead of it at all. Each point asked for must lie no
  // further back along the path, on either axis, than the one before.
  [[gnu::always_inline]] bool Locate(i64 x, i64 y, TCell& cell) {
    if (FBandBegin == FBandEnd || !SeekBand(x, y)) return false;
    const pixman_box32_t& band = FBoxes[FBandBegin];
    if (DY > 0 ? y < band.y1 : y >= band.y2) {
      cell = {false, DX * kFar, DY > 0 ? band.y1 : band.y2 - 1};  // between bands
      return true;
    }
    const i64 bandExit = DY > 0 ? band.y2 : band.y1 - 1;
    SeekRect(x);
    if (FRect == (DX > 0 ? FBandEnd : FBandBegin)) {
      cell = {false, DX * kFar, bandExit};  // past the band's last rectangle
      return true;
    }
    const pixman_box32_t& r = FBoxes[DX > 0 ? FRect : FRect - 1];
    if (DX > 0 ? x >= r.x1 : x < r.x2) cell = {true, DX > 0 ? r.x2 : r.x1 - 1, bandExit};
    else cell = {false, DX > 0 ? r.x1 : r.x2 - 1, bandExit};
    return true;
  }

 private:
  // How many rectangles a band entered is measured over in one pass; most bands have fewer.
  static constexpr int kScan = 8;

  // Whether a rectangle of a band lies before the split at column x: wholly left of x for DX > 0, starting at or
  // left of x for DX < 0.
  static bool BeforeSplit(const pixman_box32_t& b, i64 x) { return DX > 0 ? b.x2 <= x : b.x1 <= x; }

  // Moves on to the band holding row y or the first one ahead of it; false when none is left.
  [[gnu::always_inline]] bool SeekBand(i64 x, i64 y) {
    if constexpr (DY > 0) {
      while (FBoxes[FBandBegin].y2 <= y) {
        if (FBandEnd == FCount) return false;
        FBandBegin = FBandEnd;
        EnterBand(x, y);
      }
    } else {
      while (FBoxes[FBandBegin].y1 > y) {
        if (FBandBegin == 0) return false;
        FBandEnd = FBandBegin;
        EnterBand(x, y);
      }
    }
    return true;
  }

  // Makes the band that starts at FBandBegin (DY > 0) or ends at FBandEnd (DY < 0) the current one: finds its
  // other end and, when row y lies in it, splits it at column x.
  [[gnu::always_inline]] void EnterBand(i64 x, i64 y) {
    const int entry = DY > 0 ? FBandBegin : FBandEnd - 1;  // the band's rectangle the path meets first
    const pixman_box32_t* p = FBoxes + entry;
    const int y1 = p->y1;
    const bool rowIn = y >= p->y1 && y < p->y2;
    if (DY > 0 ? FCount - entry >= kScan : entry + 1 >= kScan) {
      // Counted from the entry end: rectangles in the band, and those of them on the entry side of the split.
      int size = 0, entrySide = 0;
#pragma GCC unroll 8
      for (int i = 0; i < kScan; ++i) {
        const pixman_box32_t& b = p[DY * i];
        const bool in = b.y1 == y1;
        size += int(in);
        entrySide += int(in & (BeforeSplit(b, x) == (DY > 0)));
      }
      if (size < kScan) {
        if constexpr (DY > 0) {
          FBandEnd = FBandBegin + size;
          FRect = FBandBegin + entrySide;
        } else {
          FBandBegin = FBandEnd - size;
          FRect = FBandEnd - entrySide;
        }
        FRectKnown = rowIn;
        FBandSize = size;
        FRectInBand = FRect - FBandBegin;
        return;
      }
    }
    // A long band, or the list ends within a few rectangles.
    if constexpr (DY > 0) FBandEnd = BandEndFrom(FBandBegin);
    else FBandBegin = BandBeginBefore(FBandEnd);
    FBandSize = FBandEnd - FBandBegin;
    FRectKnown = false;
  }

  // Moves the split on to column x: by single steps within a band, by a search on entering a long band.
  [[gnu::always_inline]] void SeekRect(i64 x) {
    if (FRectKnown) {
      if constexpr (DX > 0)
        while (FRect < FBandEnd && BeforeSplit(FBoxes[FRect], x)) ++FRect;
      else
        while (FRect > FBandBegin && !BeforeSplit(FBoxes[FRect - 1], x)) --FRect;
    } else {
      FRect = FirstFalseNear(FBoxes, FBandBegin, FBandEnd, FBandBegin + FRectInBand,
                             [x](const pixman_box32_t& b) { return BeforeSplit(b, x); });
      FRectKnown = true;
    }
    FRectInBand = FRect - FBandBegin;
  }

  // One past the last rectangle of the band that starts at `begin` (< FCount), searched for from a guess that it
  // is as long as the last band.
  int BandEndFrom(int begin) const {
    const int y1 = FBoxes[begin].y1;
    return FirstFalseNear(FBoxes, begin + 1, FCount, begin + FBandSize,
                          [y1](const pixman_box32_t& b) { return b.y1 == y1; });
  }

  // The first rectangle of the band that ends just before `end` (> 0), found the same way.
  int BandBeginBefore(int end) const {
    const int y1 = FBoxes[end - 1].y1;
    return FirstFalseNear(FBoxes, 0, end - 1, end - FBandSize,
                          [y1](const pixman_box32_t& b) { return b.y1 != y1; });
  }

  const pixman_box32_t* FBoxes = nullptr;
  int FCount = 0;
  int FBandBegin = 0, FBandEnd = 0;
  int FBandSize = 1;     // of the last band entered: the guess for the next one's
  bool FRectKnown = false;
  int FRect = 0;
  int FRectInBand = 0;   // FRect's place in its band: the guess for the next band's
};

}  // namespace vcl
