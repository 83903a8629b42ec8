// Cursors: the standard shapes by id, the class library's own drawn ones (cursor_shapes.cpp), and the cursor that
// shows.
#include <map>
#include <utility>

#include "cursor_shapes.h"
#include "service.h"

namespace vcl {

struct TCursorObject {
  TCursorImage Image;
};

namespace {

bool Standard(int id) {
  switch (id) {
    case IDC_ARROW: case IDC_IBEAM: case IDC_WAIT: case IDC_CROSS: case IDC_UPARROW: case IDC_SIZEWE:
    case IDC_SIZENS: case IDC_SIZEALL: case IDC_HAND: case IDC_APPSTARTING: case IDC_HELP:
      return true;
    default:
      return false;
  }
}

}  // namespace

// One cursor object per shape and size, kept for the program (a run may change resolution between window systems).
HCURSOR LoadCursorA(HINSTANCE, int id) {
  static std::map<std::pair<int, int>, TCursorObject> cursors;
  const int times = IsOwnCursorShape(id) ? DisplayLineScale() : 1;
  auto it = cursors.find({id, times});
  if (it != cursors.end()) return &it->second;
  TCursorObject c;
  if (Standard(id)) c.Image.Id = id;
  else if (IsOwnCursorShape(id)) c.Image = OwnCursorShape(id, times);
  else return nullptr;
  return &cursors.emplace(std::make_pair(id, times), std::move(c)).first->second;
}

void ApplyCursor(HCURSOR c) { Service().Display.SetCursor(c ? &c->Image : nullptr); }

HCURSOR SetCursor(HCURSOR cursor) {
  TWindowService& s = Service();
  HCURSOR old = s.Router.Cursor();
  if (cursor != old) {
    s.Router.SetCursorShape(cursor);
    ApplyCursor(cursor);
  }
  return old;
}

HCURSOR GetCursor() { return Service().Router.Cursor(); }

int CursorId(HCURSOR cursor) { return cursor ? cursor->Image.Id : 0; }

bool GetCursorPos(TPoint* p) {
  if (!p) return false;
  *p = Service().Router.CursorPos();
  return true;
}

bool SetCursorPos(int x, int y) {
  TWindowService& s = Service();
  s.Router.SetCursorPos({x, y});
  s.Display.SetCursorPos({x, y});
  return true;
}

}  // namespace vcl
