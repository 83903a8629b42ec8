// The class library's own cursor pictures in the classic shapes: the arrow with a small page under its tail (a
// drag that a drop would end here), with a stack of pages (several things dragged), the circle with a bar (no
// drop here), and the two diagonal double arrows of the sizing corners. Drawn here rather than taken from the
// desktop's theme, whose shapes differ between desktops: X's own "no" cursor is a skull and crossbones, and its
// diagonal sizing shapes are the top-left and top-right corner marks, wrong at the bottom corners.
#include "cursor_shapes.h"

#include <cstdlib>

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

// Paints the pixels `Black(x, y)` names black and the ones touching them white, so that the shape shows on any
// background.
template <typename TBlack>
void OutlinedShape(TCursorImage& Image, TBlack Black) {
  for (int y = 0; y < Image.Height; ++y)
    for (int x = 0; x < Image.Width; ++x) {
      bool nearBlack = false;
      for (int ny = y - 1; ny <= y + 1; ++ny)
        for (int nx = x - 1; nx <= x + 1; ++nx) nearBlack = nearBlack || Black(nx, ny);
      if (Black(x, y)) {
        Plot(Image, x, y, kBlack);
      } else if (nearBlack) {
        Plot(Image, x, y, kWhite);
      }
    }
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
  OutlinedShape(image, black);
  return image;
}

// A black double arrow from corner to corner, outlined in white: from the top left to the bottom right (IDC_SIZENWSE)
// or, mirrored, from the top right to the bottom left (IDC_SIZENESW); the hot spot is its centre.
TCursorImage DiagonalSizeShape(int Id) {
  TCursorImage image = Blank(Id);
  constexpr int kCentre = 15;
  constexpr int kTip = 10;   // from the centre to each arrow's tip, along both axes
  constexpr int kHead = 7;   // the length of an arrow head's two sides
  image.HotX = image.HotY = kCentre;
  const bool mirrored = Id == IDC_SIZENESW;
  auto black = [mirrored](int x, int y) {
    const int dx = mirrored ? kCentre - x : x - kCentre, dy = y - kCentre;
    if (std::abs(dx) > kTip || std::abs(dy) > kTip) return false;
    const bool shaft = std::abs(dx - dy) <= 1;
    const bool heads = dx + dy <= -(2 * kTip - kHead) || dx + dy >= 2 * kTip - kHead;
    return shaft || heads;
  };
  OutlinedShape(image, black);
  return image;
}

}  // namespace

bool IsOwnCursorShape(int id) {
  return id == IDC_DRAG || id == IDC_MULTIDRAG || id == IDC_NO || id == IDC_SIZENWSE || id == IDC_SIZENESW;
}

namespace {

TCursorImage OwnCursorShape96(int id) {
  if (id == IDC_NO) return NoDropShape();
  if (id == IDC_SIZENWSE || id == IDC_SIZENESW) return DiagonalSizeShape(id);
  TCursorImage image = Blank(id);
  Stamp(image, kArrow, 0, 0);
  if (id == IDC_MULTIDRAG) {
    Stamp(image, kPage, 18, 12);
    Stamp(image, kPage, 15, 15);
  }
  Stamp(image, kPage, 12, 18);
  return image;
}

// Each pixel repeated, as the cursor grows by whole steps: a sharp picture, the hot spot on the same pixel.
TCursorImage Enlarged(const TCursorImage& image, int times) {
  if (times <= 1) return image;
  TCursorImage big = image;
  big.Width = image.Width * times;
  big.Height = image.Height * times;
  big.HotX = image.HotX * times;
  big.HotY = image.HotY * times;
  big.Pixels.assign(std::size_t(big.Width) * std::size_t(big.Height), 0);
  for (int y = 0; y < big.Height; ++y)
    for (int x = 0; x < big.Width; ++x)
      big.Pixels[std::size_t(y) * std::size_t(big.Width) + std::size_t(x)] =
          image.Pixels[std::size_t(y / times) * std::size_t(image.Width) + std::size_t(x / times)];
  return big;
}

}  // namespace

TCursorImage OwnCursorShape(int id, int times) { return Enlarged(OwnCursorShape96(id), times); }

}  // namespace vcl
