// The demo's main form: one hierarchy place holding two sample trees, a label that describes the package and a
// Print button. Everything it shows comes from its built-in form description (resource TFORM1).
#pragma once

#include "Velmorin.h"
#include "controls/button.h"
#include "controls/forms.h"
#include "controls/label.h"

class TForm1 : public vcl::TForm {
  VCL_CLASS(TForm1, vcl::TForm)
 public:
  explicit TForm1(vcl::TComponent* AOwner);

  // Set by the form description, one per component, in declaration order.
  Velmorin::THierarchyPlace* HierarchyPlace1 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember1 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember2 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember3 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember4 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember5 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember6 = nullptr;
  vcl::TButton* Button2 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember7 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember8 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember9 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember10 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember11 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember12 = nullptr;
  vcl::TLabel* Label1 = nullptr;
  Velmorin::THierarchyMember* HierarchyMember13 = nullptr;

  // The Print button's click handler, bound by name from the form description.
  void Button2Click(vcl::TObject* Sender);
};

// The program-wide reference to the one main form.
extern TForm1* Form1;
