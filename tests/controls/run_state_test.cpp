// What the controls layer keeps per run lives with the window system: a second system starts without the first's
// windows, canvases or drag, runs its own, and the first finds its own again afterwards.
#include <memory>

#include "controls/canvas_count.h"
#include "controls/control.h"
#include "controls/win_control.h"
#include "controls_test_support.h"
#include "window/window_system.h"

namespace vcl::test {
namespace {

// A message through the loop: what the loop does after every message follows.
void OneMessage(TForm* Form) {
  PostMessageA(Form->Handle(), WM_NULL, 0, 0);
  Pump();
}

// A shown form with a box on it, in whatever system is current.
struct TBoxedForm {
  TForm* Form = new TForm(nullptr);
  TSpyBox* Box = new TSpyBox(Form, nullptr, "B", clYellow);
  TBoxedForm() {
    Form->SetBounds(100, 100, 300, 200);
    Box->SetBounds(20, 20, 50, 30);
    Box->SetParent(Form);
    Form->Show();
    Pump();
  }
  ~TBoxedForm() {
    delete Form;
    Pump();
  }
};

class RunState : public TFormFixture {};

TEST_F(RunState, ASecondSystemStartsWithoutTheFirstsWindowsCanvasesOrDragAndTheFirstFindsThemAgain) {
  TSpyBox* box = new TSpyBox(Form, nullptr, "A", clRed);
  box->SetBounds(10, 10, 40, 20);
  box->SetParent(Form);
  Pump();
  const HWND formWnd = Form->Handle();
  ASSERT_EQ(TWinControl::FindControl(formWnd), Form);
  box->Canvas()->Lock();  // keeps its window DC past the messages
  box->Canvas()->FillRect(Rect(0, 0, 4, 4));
  ASSERT_EQ(DeviceContextCount(), 1);
  box->BeginDrag(false);
  ASSERT_TRUE(box->Dragging());

  {
    TWindowSystem second(std::make_unique<THeadlessDisplay>());
    EXPECT_EQ(TWinControl::FindControl(formWnd), nullptr) << "no control behind a window of another run";
    EXPECT_EQ(DeviceContextCount(), 0) << "no canvas of another run holds a DC here";
    EXPECT_FALSE(box->Dragging()) << "no drag of another run in progress";

    TBoxedForm other;
    EXPECT_EQ(TWinControl::FindControl(other.Form->Handle()), other.Form);
    other.Box->BeginDrag(false);
    EXPECT_TRUE(other.Box->Dragging()) << "this run's drag starts: none runs here";
    EXPECT_FALSE(box->Dragging());
    other.Box->Canvas()->FillRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(DeviceContextCount(), 1);
    OneMessage(other.Form);
    EXPECT_EQ(DeviceContextCount(), 0) << "this system's loop gives back the unlocked canvas's DC";
    CancelMouseCapture();
    EXPECT_FALSE(other.Box->Dragging());
  }

  EXPECT_EQ(TWinControl::FindControl(formWnd), Form) << "the first run's controls are found again";
  EXPECT_EQ(DeviceContextCount(), 1);
  EXPECT_TRUE(box->Canvas()->HasDeviceContext());
  EXPECT_TRUE(box->Dragging()) << "the first run's drag is still there";
  CancelMouseCapture();
  EXPECT_FALSE(box->Dragging());
  box->Canvas()->Unlock();
  OneMessage(Form);
  EXPECT_EQ(DeviceContextCount(), 0);
}

}  // namespace
}  // namespace vcl::test
