// The demo's main form with its place's drag aids switched on (scrolling at the edges, the outline), for the
// end-to-end test of dragging a member to the part of the place that does not show at first. The demo itself
// keeps the defaults.
#include "Unit1.h"
#include "controls/application.h"

int main() {
  Velmorin::Register();
  vcl::Application->Initialize();
  vcl::Application->CreateForm(Form1);
  Form1->HierarchyPlace1->SetDragAutoScroll(true);
  Form1->HierarchyPlace1->SetDragOutline(true);
  vcl::Application->Run();
  return 0;
}
