// A plug-in that shows a hierarchy in a form of its own: the whole Velmorin package is linked into it, so the
// program that loads it needs nothing of Velmorin.
#include <cstdio>
#include <exception>

#include "Velmorin.h"
#include "controls/application.h"
#include "controls/forms.h"

using Velmorin::THierarchyMember;
using Velmorin::THierarchyPlace;

// Shows the form until it is closed; 0 then, 1 when something failed.
extern "C" int hierarchy_plugin_show() {
  try {
    Velmorin::Register();
    vcl::Application->Initialize();
    vcl::TForm* form = nullptr;
    vcl::Application->CreateForm(form);
    form->SetBounds(100, 100, 400, 300);
    form->SetCaption("Plug-in hierarchy");
    auto* place = new THierarchyPlace(form);
    place->SetParent(form);
    place->SetBounds(8, 8, 376, 250);
    auto* root = new THierarchyMember(form);
    root->SetParent(place);
    root->SetBounds(130, 10, 100, 24);
    root->SetCaption("Plug-in");
    auto* child = new THierarchyMember(form);
    child->SetParent(place);
    child->SetBounds(40, 80, 100, 24);
    child->SetCaption("Child");
    child->SetParentMember(root);
    vcl::Application->Run();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hierarchy_plugin: %s\n", e.what());
    return 1;
  }
}
