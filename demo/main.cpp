// The demo program: initialise the application, create the main form from its built-in description, run the
// message loop until the form is closed.
#include "Unit1.h"
#include "controls/application.h"

int main() {
  Velmorin::Register();
  vcl::Application->Initialize();
  vcl::Application->CreateForm(Form1);
  vcl::Application->Run();
  return 0;
}
