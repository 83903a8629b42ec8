// A program whose main form's built-in description is broken (a misspelt property): it must report the reading
// error once, in the error box and on stderr, and end with exit status 1 instead of running or aborting.
#include "classes/classbuilder.h"
#include "controls/application.h"
#include "controls/forms.h"

class TBrokenForm : public vcl::TForm {
  VCL_CLASS(TBrokenForm, vcl::TForm)
 public:
  explicit TBrokenForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) { InitInheritedComponent(); }
};

VCL_CLASS_TABLE(TBrokenForm)
VCL_END_CLASS_TABLE

TBrokenForm* BrokenForm = nullptr;

int main() {
  vcl::Application->Initialize();
  vcl::Application->CreateForm(BrokenForm);
  vcl::Application->Run();
  return 0;
}
