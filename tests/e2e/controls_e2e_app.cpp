// A small program of the control classes for the end-to-end test: a form like the demo's, with a scroll box whose
// children reach beyond its client area (so both bars show), a word-wrapped label and a button. It prints what
// happens to it on stdout ("click", "scrolled <position>") and ends when its window is closed.
#include <cstdio>

#include "classes/classbuilder.h"
#include "controls/application.h"
#include "controls/button.h"
#include "controls/graphic_control.h"
#include "controls/label.h"
#include "controls/scroll_box.h"

using namespace vcl;

namespace {

// A box that fills itself with its colour inside a black frame.
class TFaceBox : public TGraphicControl {
  VCL_CLASS(TFaceBox, TGraphicControl)
 public:
  explicit TFaceBox(TComponent* AOwner) : TGraphicControl(AOwner) { SetControlStyle(ControlStyle() + csOpaque); }

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
    Canvas()->Brush()->SetColor(clBlack);
    Canvas()->FrameRect(ClientRect());
  }
};

// Reports every scroll of its content.
class TReportingBox : public TScrollBox {
  VCL_CLASS(TReportingBox, TScrollBox)
 public:
  explicit TReportingBox(TComponent* AOwner) : TScrollBox(AOwner) {}
  void ScrollBy(int DeltaX, int DeltaY) override {
    TScrollBox::ScrollBy(DeltaX, DeltaY);
    std::printf("scrolled %d %d\n", HorzScrollBar()->Position(), VertScrollBar()->Position());
    std::fflush(stdout);
  }
};

class TE2EForm : public TForm {
  VCL_CLASS(TE2EForm, TForm)
 public:
  explicit TE2EForm(TComponent* AOwner) : TForm(AOwner) {
    SetBounds(100, 80, 538, 379);
    SetCaption("ControlsE2E");
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);

    auto* place = new TReportingBox(this);
    place->SetBounds(16, 16, 497, 273);
    place->SetColor(clWhite);
    place->SetParent(this);
    struct TBox {
      TRect Bounds;
      TColor Face;
    };
    for (const TBox& b : {TBox{Bounds(20, 20, 100, 24), clYellow}, TBox{Bounds(424, 312, 100, 24), clRed},
                          TBox{Bounds(384, 400, 100, 41), clAqua}, TBox{Bounds(152, 56, 100, 24), clLime}}) {
      auto* box = new TFaceBox(this);
      box->SetBoundsRect(b.Bounds);
      box->SetColor(b.Face);
      box->SetParent(place);
    }

    auto* label = new TLabel(this);
    label->SetBounds(112, 304, 406, 39);
    label->SetWordWrap(true);
    label->SetParent(this);
    label->SetCaption(
        "Velmorin package can be used to build the Hierarchy trees or other hierachies. \r\nYou can build such a "
        "structure visually easily. Features include drag-and-drop,\r\nscrolling and ability to print the "
        "hierachy.");

    auto* button = new TButton(this);
    button->SetBounds(16, 304, 75, 25);
    button->SetCaption("Print");
    button->SetParent(this);
    button->OnClick = TNotifyEvent(std::function<void(TObject*)>([](TObject*) {
      std::printf("click\n");
      std::fflush(stdout);
    }));
  }
};

}  // namespace

VCL_CLASS_TABLE(TFaceBox)
VCL_END_CLASS_TABLE
VCL_CLASS_TABLE(TReportingBox)
VCL_END_CLASS_TABLE
VCL_CLASS_TABLE(TE2EForm)
VCL_END_CLASS_TABLE

int main() {
  Application->Initialize();
  TE2EForm* form = nullptr;
  Application->CreateForm(form);
  Application->Run();
  std::printf("ended\n");
  return 0;
}
