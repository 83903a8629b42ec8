// Cursors: the standard shapes by id, the class library's own drawn ones (cursor_shapes.cpp), and the cursor that
// shows.
#include <map>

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

HCURSOR LoadCursorA(HINSTANCE, int id) {
  static std::map<int, TCursorObject> cursors;
  auto it = cursors.find(id);
  if (it != cursors.end()) return &it->second;
  TCursorObject c;
  if (Standard(id)) c.Image.Id = id;
  else if (IsOwnCursorShape(id)) c.Image = OwnCursorShape(id);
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
