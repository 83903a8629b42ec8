// Internal: the window objects of one service and the order of its top-level windows, and the window classes.
// Every window object is owned here, alive or destroyed; a destroyed one is freed once no call that may send it
// messages is under way, so a procedure that destroys its own window returns into valid memory. The geometry of the
// tree (rectangles, coordinates, finding windows at points) is in window_tree.cpp too; a child's z-order is its
// parent's Children list.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "window/display.h"
#include "window/winapi.h"

namespace vcl {

struct TWnd;
struct TWindowClass;

class TWindowTree {
 public:
  TWindowTree();
  ~TWindowTree();  // every window object goes, without a message
  TWindowTree(const TWindowTree&) = delete;
  TWindowTree& operator=(const TWindowTree&) = delete;

  // The window behind a handle while it is alive, else nullptr.
  TWnd* Wnd(HWND h) const;
  TWnd* Adopt(std::unique_ptr<TWnd> w);
  // The window is destroyed: freed when the outermost call under way ends.
  void Bury(TWnd* w);
  void EnterCall() { ++FCallDepth; }
  void LeaveCall();

  // The top-level windows, topmost first.
  const std::vector<TWnd*>& TopLevels() const { return FTopLevels; }
  // The z-order list a window is in: its parent's children, or the top-level windows.
  std::vector<TWnd*>& SiblingsOf(TWnd* w);
  void AddTopLevel(TWnd* w);    // on top
  bool RaiseTopLevel(TWnd* w);  // to the top; false when it is there already (or no top-level window)
  void Unlink(TWnd* w);         // out of its z-order list

  // Window classes by name; a class registered again under a name keeps its atom.
  ATOM RegisterClass(std::shared_ptr<TWindowClass> cls);
  bool UnregisterClass(const std::string& name) { return FClasses.erase(name) > 0; }
  std::shared_ptr<TWindowClass> FindClass(const std::string& name) const;

  // Where the next top-level window at CW_USEDEFAULT goes: one of eight cascading steps.
  int NextCascadeStep();

 private:
  void FreeDead();

  std::unordered_map<TWnd*, std::unique_ptr<TWnd>> FOwned;
  std::vector<TWnd*> FDead;
  std::vector<TWnd*> FTopLevels;
  int FCallDepth = 0;
  std::map<std::string, std::shared_ptr<TWindowClass>> FClasses;
  ATOM FNextAtom = 0xC000;
  int FCascade = 0;
};

// ---- The tree's geometry (window_tree.cpp) and finding windows at points
TPoint ScreenOriginOfClient(TWnd* w);
TPoint ScreenOriginOfWindow(TWnd* w);
TRect ScreenWindowRect(TWnd* w);
TRect ScreenClientRect(TWnd* w);
TRect SurfaceWindowRect(TWnd* w);
TRect SurfaceClientRect(TWnd* w);
bool ReallyVisible(TWnd* w);
TWnd* TopLevelAt(TPoint screen);
TWnd* ChildAt(TWnd* parent, TPoint screen, bool skipDisabled);  // the innermost visible descendant, or parent
void RecalcClientRect(TWnd* w, WINDOWPOS* pos);
TWnd* WindowOfDisplay(TDisplayWindowId id);

}  // namespace vcl
