// The form on the desktop: its WindowState follows the window, a new size realigns its children and their scroll
// ranges, a close request of the system or the window's destruction by another program closes the main form,
// and errors that leave nothing to go on with (at
// start-up, or a display that cannot be waited on) end the program with exit status 1 after one report.
#include <functional>

#include "classes/classbuilder.h"
#include "classes/resources.h"
#include "controls/application.h"
#include "controls/scroll_box.h"
#include "controls_test_support.h"

namespace vcl::test {
namespace {

using FormDesktop = TFormFixture;

// The caption buttons of the fixture's form (538 wide, 4-px border): the centres of maximise and minimise.
TPoint MaxButton(TForm* form) { return {form->Left() + form->Width() - 4 - 2 - 16 - 2 - 8, form->Top() + 4 + 2 + 7}; }
TPoint MinButton(TForm* form) { return {form->Left() + form->Width() - 4 - 2 - 16 - 2 - 16 - 8, form->Top() + 13}; }

void ClickAt(TPoint p) {
  Display().AdvanceClock(1000);
  Display().Click(p.X, p.Y);
  Pump();
}

TEST_F(FormDesktop, WindowStateFollowsTheWindow) {
  ClickAt(MaxButton(Form));
  EXPECT_EQ(Form->WindowState(), wsMaximized);
  EXPECT_EQ(Form->BoundsRect(), Rect(0, 0, 1280, 1024));
  EXPECT_EQ(Form->ClientWidth(), 1272);
  EXPECT_EQ(Form->ClientHeight(), 997);

  Form->SetWindowState(wsNormal);
  Pump();
  EXPECT_FALSE(IsZoomed(Form->Handle()));
  EXPECT_EQ(Form->BoundsRect(), Bounds(100, 100, 538, 379));

  ClickAt(MinButton(Form));
  EXPECT_EQ(Form->WindowState(), wsMinimized);
  EXPECT_TRUE(IsIconic(Form->Handle()));
  Display().MapFromOutside(Form->Handle());
  Pump();
  EXPECT_EQ(Form->WindowState(), wsNormal);
  EXPECT_EQ(Form->BoundsRect(), Bounds(100, 100, 538, 379));
}

TEST_F(FormDesktop, ANewSizeRealignsTheChildrenAndTheirScrollRangesFollow) {
  auto* box = new TScrollBox(Form);
  box->SetParent(Form);
  box->SetAlign(alClient);
  auto* far = new TSpyBox(Form);
  far->SetParent(box);
  far->SetBounds(600, 300, 50, 50);  // beyond the box's right edge, inside its height
  Pump();
  ASSERT_EQ(box->Width(), 530);
  EXPECT_TRUE(box->HorzScrollBar()->IsScrollBarVisible()) << "650 px of content in a 526-px box";

  // Sized by its bottom-right corner (no window manager here: the form's own sizing track).
  const TPoint corner{Form->Left() + Form->Width() - 2, Form->Top() + Form->Height() - 2};
  Display().AdvanceClock(1000);
  Display().MouseDown(corner.X, corner.Y);
  Display().MouseMove(corner.X + 200, corner.Y + 50);
  Display().MouseUp(corner.X + 200, corner.Y + 50);
  Pump();
  EXPECT_EQ(Form->Width(), 738);
  EXPECT_EQ(Form->Height(), 429);
  EXPECT_EQ(Form->ClientWidth(), 730);
  EXPECT_EQ(box->BoundsRect(), Rect(0, 0, 730, 402)) << "the aligned box fills the new client area";
  EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible()) << "the content fits now";

  // A window manager's size (as the display reports it) does the same the other way.
  Display().WindowManagerBounds(Form->Handle(), Bounds(100, 100, 400, 300));
  Pump();
  EXPECT_EQ(Form->BoundsRect(), Bounds(100, 100, 400, 300));
  EXPECT_EQ(box->Width(), 392);
  EXPECT_TRUE(box->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(box->HorzScrollBar()->Range(), 650);
}

TEST(ApplicationRun, ACloseRequestClosesTheMainFormAsItsCloseButtonDoes) {
  Display();
  TForm* main = nullptr;
  Application->CreateForm(main);
  int asks = 0;
  main->OnClose = TCloseEvent(std::function<void(TObject*, TCloseAction&)>([&](TObject*, TCloseAction& action) {
    if (++asks == 1) action = caNone;  // the first request is refused, as the form may refuse its close button
  }));
  int waits = 0;
  Display().SetIdleHandler([&] {
    ++waits;
    if (waits <= 2) {
      Display().QuitRequest();  // SIGINT or SIGTERM
    } else {
      ADD_FAILURE() << "the second request did not end Run";
      Application->Terminate();
    }
  });
  Application->Run();
  Display().SetIdleHandler(nullptr);
  EXPECT_EQ(asks, 2);
  EXPECT_EQ(waits, 2);
  EXPECT_TRUE(Application->Terminated());
  Application->ResetTerminated();
  delete main;
  Pump();
}

TEST(ApplicationRun, AMainFormDestroyedByAnotherProgramClosesAndEndsRun) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled, as behind a modal box");
    Display();
    TForm* main = nullptr;
    Application->CreateForm(main);
    int closes = 0;
    main->OnClose = TCloseEvent(
        std::function<void(TObject*, TCloseAction&)>([&](TObject*, TCloseAction&) { ++closes; }));
    int waits = 0;
    Display().SetIdleHandler([&] {
      if (++waits == 1) {
        main->SetEnabled(enabled);
        Display().DestroyFromOutside(main->Handle());  // xdotool windowclose
      } else {
        ADD_FAILURE() << "the destroyed window did not end Run";
        Application->Terminate();
      }
    });
    Application->Run();
    Display().SetIdleHandler(nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(waits, 1);
    EXPECT_TRUE(Application->Terminated());
    Application->ResetTerminated();
    delete main;
    Pump();
  }
}

TEST(ApplicationErrors, WhatTheErrorBoxShowsAlsoGoesToStderrAsOneLine) {
  Display();
  Display().SetIdleHandler([] { Display().KeyPress(VK_ESCAPE); });
  ::testing::internal::CaptureStderr();
  Application->ShowException(EInvalidOperation("first line\nsecond line"));
  const std::string written = ::testing::internal::GetCapturedStderr();
  Display().SetIdleHandler(nullptr);
  Pump();
  EXPECT_EQ(written, Application->Title() + ": first line second line\n");
}

class TBrokenStartForm : public TForm {
  VCL_CLASS(TBrokenStartForm, TForm)
 public:
  explicit TBrokenStartForm(TComponent* AOwner) : TForm(AOwner) { InitInheritedComponent(); }
};

VCL_CLASS_TABLE(TBrokenStartForm)
VCL_END_CLASS_TABLE

const char kBrokenDescription[] = "object BrokenStartForm: TBrokenStartForm\n  Widht = 300\nend\n";
const TResourceRegistration kBrokenResource("TBROKENSTARTFORM",
                                            reinterpret_cast<const unsigned char*>(kBrokenDescription),
                                            sizeof(kBrokenDescription) - 1);

TEST(ApplicationStart, AFormThatCannotBeReadIsReportedAndEndsTheProgramWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Display();
        // The error box is up while the loop waits: answer it.
        Display().SetIdleHandler([] { Display().KeyPress(VK_ESCAPE); });
        TBrokenStartForm* form = nullptr;
        Application->CreateForm(form);
      },
      ::testing::ExitedWithCode(1), ": Error reading BrokenStartForm.Widht: Property Widht does not exist\n$");
}

TEST(ApplicationRun, ADisplayWithNothingToWaitForEndsTheLoopWithOneError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Display();
        TForm* main = nullptr;
        Application->CreateForm(main);
        Application->Run();  // nothing will ever come: no idle handler feeds the headless display
      },
      ::testing::ExitedWithCode(1), "^[^\n]*: The display has no input to wait for\n$");
}

}  // namespace
}  // namespace vcl::test
