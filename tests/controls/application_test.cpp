// TApplication: the default error report (a modal box of our own, answered by injected input while the loop
// waits), the main form, and Run ending when the main form closes.
#include <functional>
#include <memory>

#include "base/sysutils.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/message_box.h"
#include "controls_test_support.h"

namespace vcl::test {
namespace {

// What the error box showed, read while it was up.
struct TBoxSeen {
  // Outlives the box it names: once the box is closed, IsWindow on this value shows whether the
  // window is really gone.
  HWND Wnd = nullptr;
  std::string Title;
  std::string Text;
  std::vector<std::string> Buttons;
  TColor IconPixel = clNone;
  // Starts as true, the value the tests do not want, so a box that was never read cannot pass the
  // check that its owner was disabled.
  bool OwnerEnabled = true;
};

// The visible top-level window titled `title` other than `except`, or nullptr.
HWND FindBox(const std::string& title, HWND except) {
  // Hidden windows are passed over and the first match in the display's order wins.
  for (const auto& w : Display().TopLevelWindows())
    if (w.Visible && w.Title == title && w.Wnd != except) return w.Wnd;
  return nullptr;
}

// Must run while the box is still up. Texts and the pixel are copied out, so the tests can check
// them after the box has closed.
TBoxSeen ReadBox(HWND box, HWND owner) {
  TBoxSeen seen;
  seen.Wnd = box;
  seen.Title = GetWindowText(box);
  // Takes the text of each child window, whatever its kind; returning true keeps the enumeration
  // going.
  EnumChildWindows(box, [&](HWND child) {
    seen.Buttons.push_back(GetWindowText(child));
    return true;
  });
  // The message is found through the form's control list. If the window does not belong to a
  // TCustomForm, Text stays empty; with several labels the last one wins.
  if (auto* form = dynamic_cast<TCustomForm*>(TWinControl::FindControl(box))) {
    for (int i = 0; i < form->ControlCount(); ++i)
      if (auto* label = dynamic_cast<TLabel*>(form->Controls(i))) seen.Text = label->Caption();
  }
  // The stop icon's red disc, above its white cross: 16 px right and 6 px down inside the 32-px icon at (12, 12).
  const TPoint client = ClientOriginOnSurface(box);
  seen.IconPixel = Display().SurfaceColor(box, client.X + 12 + 16, client.Y + 12 + 6);
  // A null owner is recorded as not enabled, without asking the window functions about it.
  seen.OwnerEnabled = owner && IsWindowEnabled(owner);
  return seen;
}

// Provides a form with a button whose handler throws, and a way to answer the resulting box.
// AnswerWith has to come before the click: the box opens inside the Pump of ClickButton, and its
// own loop must find the idle handler in place when it waits. The handler reads the box into Seen
// and injects the answer; only then does the box close and Pump return to the test.
class ErrorBox : public TFormFixture {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Button = new TButton(Form);
    Button->SetCaption("Print");
    Button->SetBounds(16, 304, 75, 25);
    Button->SetParent(Form);
    Button->OnClick = TNotifyEvent(std::function<void(TObject*)>([this](TObject*) {
      // Counted before the throw, so a click that fails is counted too. With FailClicks at 1, the
      // first click throws and the second returns normally, leaving Clicks at 2.
      ++Clicks;
      if (FailClicks > 0) {
        --FailClicks;
        throw EPrinter("There is no default printer currently selected");
      }
    }));
    Pump();
  }
  void TearDown() override {
    // The idle handler holds a pointer to this fixture, so it goes before the form and the fixture
    // do. Application is shared between tests, and a Terminate from a failed wait must not carry
    // over into the next one.
    Display().SetIdleHandler(nullptr);
    TFormFixture::TearDown();
    Application->ResetTerminated();
  }

  // Answers the box titled `title` with `answer` the first time the loop waits while it shows.
  void AnswerWith(std::function<void(HWND)> answer, std::string title = Application->Title()) {
    // The answer and title are captured by value because the handler runs long after this call has
    // returned.
    Display().SetIdleHandler([this, answer, title] {
      const HWND box = FindBox(title, Form->Handle());
      // A wait without the box, or a second wait after the answer, means that nothing more will
      // happen by itself. The test is failed and the application terminated rather than left
      // waiting for input.
      if (!box || Answered) {
        ADD_FAILURE() << "the loop waits with no box to answer";
        Application->Terminate();
        return;
      }
      // Read first, since the answer may close the box. Answered is set before the answer is
      // given, so a further wait is reported instead of being answered twice.
      Seen = ReadBox(box, Form->Handle());
      Answered = true;
      answer(box);
    });
  }

  void ClickButton() {
    const TPoint p = Button->ClientToScreen({10, 10});
    // Two clicks at the same spot could count as a double-click if they were close in time, so the
    // clock moves on before each.
    Display().AdvanceClock(1000);
    Display().Click(p.X, p.Y);
    Pump();
  }

  TButton* Button = nullptr;
  int Clicks = 0;
  int FailClicks = 1;
  bool Answered = false;
  // Holds only the defaults until Answered is true, which is why the tests assert Answered before
  // looking at it.
  TBoxSeen Seen;
};

// Name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. Act gets the window of the box to answer.
struct TAnswer {
  const char* Name;
  std::function<void(HWND)> Act;
};

class ErrorBoxAnswers : public ErrorBox, public ::testing::WithParamInterface<TAnswer> {};

TEST_P(ErrorBoxAnswers, TheBoxShowsTheMessageAndTheLoopGoesOn) {
  AnswerWith(GetParam().Act);
  ClickButton();
  ASSERT_TRUE(Answered) << "the box never waited for an answer";
  EXPECT_EQ(Seen.Title, Application->Title());
  EXPECT_EQ(Seen.Text, "There is no default printer currently selected");
  EXPECT_EQ(Seen.Buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(Seen.IconPixel, clRed) << "the stop icon";
  EXPECT_FALSE(Seen.OwnerEnabled) << "the main form takes no input while the box shows";
  EXPECT_FALSE(IsWindow(Seen.Wnd)) << "the box is gone";
  EXPECT_TRUE(IsWindowEnabled(Form->Handle()));
  EXPECT_EQ(Clicks, 1);
  // The loop goes on: the next click works, without a box.
  Display().SetIdleHandler(nullptr);
  // FailClicks went down to 0 on the first click, so this time the handler does not throw.
  ClickButton();
  EXPECT_EQ(Clicks, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ErrorBoxAnswers,
    ::testing::Values(TAnswer{"Enter", [](HWND) { Display().KeyPress(VK_RETURN); }},
                      TAnswer{"Space", [](HWND) { Display().KeyPress(VK_SPACE, " "); }},
                      TAnswer{"Escape", [](HWND) { Display().KeyPress(VK_ESCAPE); }},
                      TAnswer{"OkButton",
                              [](HWND box) {
                                // GW_CHILD gives the first child window, here the OK button. Its
                                // rectangle is in screen coordinates, as the injected click needs.
                                HWND ok = GetWindow(box, GW_CHILD);
                                TRect r;
                                GetWindowRect(ok, &r);
                                Display().Click(r.Left + 10, r.Top + 10);
                              }},
                      TAnswer{"CloseButton", [](HWND box) { Display().CloseRequest(box); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ErrorBox, AFormTooLargeForASurfaceReachesTheBoxAsOutOfSystemResources) {
  // The click shows a 40000 x 40000 form: its window is refused before any surface is made, and the error goes to
  // the box like any other raised by a handler.
  std::unique_ptr<TForm> huge;
  // Replaces the fixture's handler, so FailClicks plays no part here. The form is stored in huge
  // before Show raises, which leaves it for the checks below and for the unique_ptr to free.
  Button->OnClick = TNotifyEvent(std::function<void(TObject*)>([&](TObject*) {
    huge.reset(new TForm(nullptr));
    huge->SetBounds(0, 0, 40000, 40000);
    huge->Show();
  }));
  // Taken before the click and compared after the box has closed, so neither the box nor the huge
  // form may have left a window behind.
  const std::size_t windows = Display().TopLevelWindows().size();
  AnswerWith([](HWND) { Display().KeyPress(VK_RETURN); });
  ClickButton();
  ASSERT_TRUE(Answered) << "the box never waited for an answer";
  EXPECT_EQ(Seen.Text, "Out of system resources");
  ASSERT_NE(huge, nullptr);
  EXPECT_FALSE(huge->HandleAllocated()) << "the window was not created";
  EXPECT_EQ(Display().TopLevelWindows().size(), windows) << "no display window was made for it";
  // A form already shown cannot be sized there either: the same error, and it keeps its size.
  EXPECT_THROW(Form->SetBounds(0, 0, 20000, 20000), EOutOfResources);
  EXPECT_EQ(Form->Width(), 538);
  TRect r;
  // The form's own Width and the window's rectangle are checked separately, since a refused resize
  // must change neither.
  GetWindowRect(Form->Handle(), &r);
  EXPECT_EQ(r.Width(), 538);
}

TEST_F(ErrorBox, OnExceptionReplacesTheBox) {
  std::string reported;
  TObject* sender = nullptr;
  Application->OnException = TExceptionEvent(std::function<void(TObject*, const std::exception&)>(
      [&](TObject* s, const std::exception& e) {
        sender = s;
        reported = e.what();
      }));
  ClickButton();
  // The handler refers to locals of this test, while Application lives on, so it is cleared before
  // they go out of scope.
  Application->OnException = TExceptionEvent();
  EXPECT_EQ(reported, "There is no default printer currently selected");
  EXPECT_EQ(sender, Button) << "the control whose message handler raised";
}

TEST_F(ErrorBox, MessageBoxGivesTheButtonsAnswer) {
  struct TCase {
    UINT Type;
    int Key;
    int Expected;
  };
  for (const TCase& c : {TCase{MB_OKCANCEL, VK_RETURN, IDOK}, TCase{MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
                         TCase{MB_YESNO | MB_ICONQUESTION, VK_RETURN, IDYES}, TCase{MB_OK, VK_ESCAPE, IDOK}}) {
    // The fixture answers one box only; without this reset the second case would be reported as a
    // wait with no box to answer.
    Answered = false;
    AnswerWith([&](HWND) { Display().KeyPress(c.Key); }, "Question");
    // Does not return until the box is answered, so the idle handler is set first. Enter gives the
    // first button's answer; Escape gives IDCANCEL where there is a Cancel button, and IDOK where
    // OK is the only one.
    EXPECT_EQ(MessageBoxA(Form->Handle(), "Go on?", "Question", c.Type), c.Expected);
    EXPECT_TRUE(Answered);
    EXPECT_EQ(Seen.Title, "Question");
  }
}

TEST(ApplicationRun, TheFirstFormIsTheMainFormAndClosingItEndsRun) {
  Display();
  // Holds only if earlier tests deleted their main form, because the first form created while
  // there is none takes that place.
  ASSERT_EQ(Application->MainForm(), nullptr);
  TForm* main = nullptr;
  Application->CreateForm(main);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Application->MainForm(), main);
  EXPECT_EQ(main->Owner(), Application);
  EXPECT_TRUE(main->HandleAllocated()) << "the main form's window exists after CreateForm";
  EXPECT_FALSE(IsWindowVisible(main->Handle())) << "but is shown only by Run";
  TForm* second = nullptr;
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), main);

  int waits = 0;
  bool shownWhenRunning = false;
  Display().SetIdleHandler([&] {
    // The first wait asks the form to close. A second one means Run is still going, so it is ended
    // by force to keep the test from hanging.
    if (++waits == 1) {
      shownWhenRunning = IsWindowVisible(main->Handle());
      Display().CloseRequest(main->Handle());
      return;
    }
    ADD_FAILURE() << "Run did not end when the main form closed";
    Application->Terminate();
  });
  Application->Run();
  Display().SetIdleHandler(nullptr);
  EXPECT_TRUE(shownWhenRunning);
  EXPECT_TRUE(Application->Terminated());
  Application->ResetTerminated();
  delete second;
  delete main;
  EXPECT_EQ(Application->MainForm(), nullptr);
  Pump();
}

TEST(ApplicationRun, OnCloseCanKeepTheMainFormOpen) {
  Display();
  TForm* main = nullptr;
  Application->CreateForm(main);
  int asks = 0;
  main->OnClose = TCloseEvent(std::function<void(TObject*, TCloseAction&)>([&](TObject*, TCloseAction& action) {
    // The first request is refused and the loop waits again; the second leaves the action as it
    // came, and the form closes. That makes two asks and two waits, with no third wait.
    if (++asks == 1) action = caNone;
  }));
  int waits = 0;
  Display().SetIdleHandler([&] {
    ++waits;
    if (waits <= 2) {
      Display().CloseRequest(main->Handle());
    } else {
      ADD_FAILURE() << "the second close did not end Run";
      Application->Terminate();
    }
  });
  Application->Run();
  Display().SetIdleHandler(nullptr);
  EXPECT_EQ(asks, 2);
  EXPECT_EQ(waits, 2);
  Application->ResetTerminated();
  delete main;
  Pump();
}

TEST(ApplicationRun, ASecondaryFormClosedWithCaFreeIsFreedAfterItsMessages) {
  Display();
  // Made with new rather than CreateForm, so it does not become the main form. Nothing deletes it
  // here: caFree hands that to the form itself, during the Pump after the close request.
  auto* form = new TForm(nullptr);
  form->Show();
  Pump();
  bool destroyed = false;
  form->OnDestroy = TNotifyEvent(std::function<void(TObject*)>([&](TObject*) { destroyed = true; }));
  form->OnClose = TCloseEvent(std::function<void(TObject*, TCloseAction&)>(
      [](TObject*, TCloseAction& action) { action = caFree; }));
  const HWND wnd = form->Handle();
  Display().CloseRequest(wnd);
  Pump();
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(Application->Terminated()) << "only the main form ends the application";
}

TEST(ApplicationRun, QuitAfterFirstPresentEndsRunOnceTheFirstPictureIsComplete) {
  TForm* main = nullptr;
  Application->CreateForm(main);
  main->SetBounds(40, 40, 200, 150);
  main->SetColor(clRed);
  auto* box = new TSpyBox(main, nullptr, "Box", clBlue);
  box->SetParent(main);
  box->SetBounds(10, 10, 30, 20);
  // The display counts presents across tests, so only the growth from this point says anything
  // about this Run.
  const int presentsBefore = Display().PresentCount();
  Application->SetQuitAfterFirstPresent(true);
  int waits = 0;
  Display().SetIdleHandler([&] {
    ++waits;
    Application->Terminate();
  });
  Application->Run();
  Display().SetIdleHandler(nullptr);
  EXPECT_EQ(waits, 0) << "Run ended before it would have waited for input";
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(Application->QuitAfterFirstPresent()) << "once only";
  EXPECT_GT(Display().PresentCount(), presentsBefore);
  EXPECT_FALSE(GetUpdateRect(main->Handle(), nullptr, false)) << "no paint was left";
  const TPoint client = ClientOriginOnSurface(main->Handle());
  // The box covers x 10 to 39 and y 10 to 29 of the client area: (5, 5) lies outside it and shows
  // the form's red, (20, 15) lies inside and shows blue.
  EXPECT_EQ(Display().PresentedColor(main->Handle(), client.X + 5, client.Y + 5), clRed);
  EXPECT_EQ(Display().PresentedColor(main->Handle(), client.X + 20, client.Y + 15), clBlue)
      << "the children's paint is in the first picture too";
  Application->ResetTerminated();
  delete main;
  Pump();
}

TEST(ApplicationRun, WithoutQuitAfterFirstPresentRunGoesOnAfterThePicture) {
  TForm* main = nullptr;
  Application->CreateForm(main);
  // The setting belongs to the shared Application, so this makes sure no earlier test left it on.
  ASSERT_FALSE(Application->QuitAfterFirstPresent());
  int waits = 0;
  Display().SetIdleHandler([&] {
    // The first wait is fed a message (a display with nothing at all to wait for would end the program).
    if (++waits == 2) Application->Terminate();
    else PostMessageA(main->Handle(), WM_NULL, 0, 0);
  });
  Application->Run();
  Display().SetIdleHandler(nullptr);
  EXPECT_EQ(waits, 2) << "Run waited for input after the picture";
  Application->ResetTerminated();
  delete main;
  Pump();
}

TEST(ApplicationRun, InitializeRunsTheStartUpHookOnce) {
  int runs = 0;
  TApplication::SetInitProc([&] { ++runs; });
  Application->Initialize();
  // The hook was used up by the first call, so runs stays at 1.
  Application->Initialize();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace vcl::test
