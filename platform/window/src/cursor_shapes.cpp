// The class library's own cursor pictures in the classic shapes: the arrow with a small page under its tail (a
// drag that a drop would end here), with a stack of pages (several things dragged), and the circle with a bar (no
// drop here). Drawn here rather than taken from the desktop's theme, whose "no" cursor differs between desktops
// (X's own is a skull and crossbones).
#include "cursor_shapes.h"

#include "window/winapi.h"

namespace vcl {

namespace {

constexpr int kSize = 32;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// The classic arrow, its tip at (0, 0). 'X' black, '.' white, ' ' transparent.
const char* const kArrow[] = {
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.........X",
    "X..........X",
    "X......XXXXX",
    "X...X..X",
    "X..XX..X",
    "X.X  X..X",
    "XX   X..X",
    "X     X..X",
    "      X..X",
    "       XX",
};

// A small page with its top-right corner folded over.
const char* const kPage[] = {
    "XXXXXXX",
    "X.....XX",
    "X.....X.X",
    "X.....XXXX",
    "X........X",
    "X........X",
    "X........X",
    "X........X",
    "X........X",
    "X........X",
    "XXXXXXXXXX",
};

void Plot(TCursorImage& Image, int X, int Y, std::uint32_t Pixel) {
  if (X < 0 || Y < 0 || X >= Image.Width || Y >= Image.Height) return;
  Image.Pixels[std::size_t(Y * Image.Width + X)] = Pixel;
}

template <std::size_t N>
void Stamp(TCursorImage& Image, const char* const (&Rows)[N], int Left, int Top) {
  for (std::size_t row = 0; row < N; ++row)
    for (int x = 0; Rows[row][x]; ++x) {
      const char c = Rows[row][x];
      if (c != ' ') Plot(Image, Left + x, Top + int(row), c == 'X' ? kBlack : kWhite);
    }
}

TCursorImage Blank(int Id) {
  TCursorImage image;
  image.Id = Id;
  image.Width = image.Height = kSize;
  image.Pixels.assign(std::size_t(kSize * kSize), 0);
  return image;
}

// A black ring with a black bar from its top left to its bottom right, outlined in white so that it shows on any
// background; the hot spot is its centre.
TCursorImage NoDropShape() {
  TCursorImage image = Blank(IDC_NO);
  constexpr int kCentre = 15;
  constexpr int kOuter = 10, kInner = 7;  // radii of the black ring
  image.HotX = image.HotY = kCentre;
  auto black = [](int x, int y) {
    const int dx = x - kCentre, dy = y - kCentre;
    const int d2 = dx * dx + dy * dy;
    const bool ring = d2 <= kOuter * kOuter && d2 >= kInner * kInner;
    const bool bar = d2 < kInner * kInner && dx - dy >= -2 && dx - dy <= 2;
    return ring || bar;
  };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      bool nearBlack = false;
      for (int ny = y - 1; ny <= y + 1; ++ny)
        for (int nx = x - 1; nx <= x + 1; ++nx) nearBlack = nearBlack || black(nx, ny);
      if (black(x, y)) {
        Plot(image, x, y, kBlack);
      } else if (nearBlack) {
        Plot(image, x, y, kWhite);
      }
    }
  return image;
}

}  // namespace

bool IsOwnCursorShape(int id) { return id == IDC_DRAG || id == IDC_MULTIDRAG || id == IDC_NO; }

TCursorImage OwnCursorShape(int id) {
  if (id == IDC_NO) return NoDropShape();
  TCursorImage image = Blank(id);
  Stamp(image, kArrow, 0, 0);
  if (id == IDC_MULTIDRAG) {
    Stamp(image, kPage, 18, 12);
    Stamp(image, kPage, 15, 15);
  }
  Stamp(image, kPage, 12, 18);
  return image;
}

}  // namespace vcl
