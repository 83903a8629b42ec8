// Cursors: the standard shapes by id, the class library's own drag images, and the cursor that shows.
#include <map>

#include "service.h"

namespace vcl {

struct TCursorObject {
  TCursorImage Image;
};

namespace {

// An arrow with a small box (or a stack of boxes) under its tip's right: what a drag shows where a drop is taken.
// 'X' black, '.' white, ' ' transparent.
const char* const kArrow[] = {
    "X",           "XX",          "X.X",         "X..X",       "X...X",       "X....X",     "X.....X",
    "X......X",    "X.......X",   "X........X",  "X.....XXXXX", "X..X..X",    "X.X X..X",   "XX  X..X",
    "X    X..X",   "     X..X",   "      XX",
};

void Plot(TCursorImage& img, int x, int y, char c) {
  if (x < 0 || y < 0 || x >= img.Width || y >= img.Height) return;
  if (c == 'X') img.Pixels[std::size_t(y * img.Width + x)] = 0xFF000000u;
  if (c == '.') img.Pixels[std::size_t(y * img.Width + x)] = 0xFFFFFFFFu;
}

void Box(TCursorImage& img, int left, int top, int w, int h) {
  for (int y = top; y < top + h; ++y)
    for (int x = left; x < left + w; ++x) {
      const bool edge = x == left || y == top || x == left + w - 1 || y == top + h - 1;
      Plot(img, x, y, edge ? 'X' : '.');
    }
}

TCursorImage DragImage(int id) {
  TCursorImage img;
  img.Id = id;
  img.Width = img.Height = 32;
  img.Pixels.assign(32 * 32, 0);
  int row = 0;
  for (const char* line : kArrow) {
    for (int x = 0; line[x]; ++x) Plot(img, x, row, line[x]);
    ++row;
  }
  if (id == IDC_MULTIDRAG) {
    Box(img, 12, 16, 11, 8);
    Box(img, 9, 19, 11, 8);
    Box(img, 6, 22, 11, 8);
  } else {
    Box(img, 7, 19, 12, 9);
  }
  return img;
}

bool Standard(int id) {
  switch (id) {
    case IDC_ARROW: case IDC_IBEAM: case IDC_WAIT: case IDC_CROSS: case IDC_UPARROW: case IDC_SIZENWSE:
    case IDC_SIZENESW: case IDC_SIZEWE: case IDC_SIZENS: case IDC_SIZEALL: case IDC_NO: case IDC_HAND:
    case IDC_APPSTARTING: case IDC_HELP:
      return true;
    default:
      return false;
  }
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE, int id) {
  static std::map<int, TCursorObject> cursors;
  auto it = cursors.find(id);
  if (it != cursors.end()) return &it->second;
  TCursorObject c;
  if (Standard(id)) c.Image.Id = id;
  else if (id == IDC_DRAG || id == IDC_MULTIDRAG) c.Image = DragImage(id);
  else return nullptr;
  return &cursors.emplace(id, std::move(c)).first->second;
}

void ApplyCursor(HCURSOR c) { Service().Display.SetCursor(c ? &c->Image : nullptr); }

HCURSOR SetCursor(HCURSOR cursor) {
  TWindowService& s = Service();
  HCURSOR old = s.Cursor;
  if (cursor != old) {
    s.Cursor = cursor;
    ApplyCursor(cursor);
  }
  return old;
}

HCURSOR GetCursor() { return Service().Cursor; }

int CursorId(HCURSOR cursor) { return cursor ? cursor->Image.Id : 0; }

bool GetCursorPos(TPoint* p) {
  if (!p) return false;
  *p = Service().CursorPos;
  return true;
}

bool SetCursorPos(int x, int y) {
  TWindowService& s = Service();
  s.CursorPos = {x, y};
  s.Display.SetCursorPos({x, y});
  return true;
}

}  // namespace vcl
