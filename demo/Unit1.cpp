/*
 * Ties the main form's fields and click handler to the names in its form description, which the
 * constructor loads through InitInheritedComponent.
 */
#include "Unit1.h"

#include "classes/classbuilder.h"

// Null until main passes it to CreateForm, so code running earlier must not use it.
TForm1* Form1 = nullptr;

// The strings are the lookup keys for the form description: renaming a component or handler means
// changing both together.
VCL_CLASS_TABLE(TForm1)
    .Field("HierarchyPlace1", &TForm1::HierarchyPlace1)
    .Field("HierarchyMember1", &TForm1::HierarchyMember1)
    .Field("HierarchyMember2", &TForm1::HierarchyMember2)
    .Field("HierarchyMember3", &TForm1::HierarchyMember3)
    .Field("HierarchyMember4", &TForm1::HierarchyMember4)
    .Field("HierarchyMember5", &TForm1::HierarchyMember5)
    .Field("HierarchyMember6", &TForm1::HierarchyMember6)
    .Field("Button2", &TForm1::Button2)
    .Field("HierarchyMember7", &TForm1::HierarchyMember7)
    .Field("HierarchyMember8", &TForm1::HierarchyMember8)
    .Field("HierarchyMember9", &TForm1::HierarchyMember9)
    .Field("HierarchyMember10", &TForm1::HierarchyMember10)
    .Field("HierarchyMember11", &TForm1::HierarchyMember11)
    .Field("HierarchyMember12", &TForm1::HierarchyMember12)
    .Field("Label1", &TForm1::Label1)
    .Field("HierarchyMember13", &TForm1::HierarchyMember13)
    .Method("Button2Click", &TForm1::Button2Click)
VCL_END_CLASS_TABLE

TForm1::TForm1(vcl::TComponent* AOwner) : vcl::TForm(AOwner) { InitInheritedComponent(); }

// Relies on HierarchyPlace1 having been filled in from the form description; the sender plays no
// part.
void TForm1::Button2Click(vcl::TObject* /*Sender*/) { HierarchyPlace1->Print(); }
