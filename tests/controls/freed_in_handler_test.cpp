// Controls and forms freed by their own event handlers: the message that ran the handler goes no further into
// what was freed (the sanitizers see any read of it), nothing holds the mouse, and the program goes on.
#include <functional>
#include <string>

#include "classes/component_watch.h"
#include "controls/button.h"
#include "controls/forms.h"
#include "controls/scroll_box.h"
#include "controls_test_support.h"

namespace vcl::test {
namespace {

// A scroll box that tells of every scroll after it moved its content, as a derived class overriding ScrollBy may.
class TTellingScrollBox : public TScrollBox {
 public:
  using TScrollBox::TScrollBox;
  void ScrollBy(int DeltaX, int DeltaY) override {
    TScrollBox::ScrollBy(DeltaX, DeltaY);
    if (OnScrolled) OnScrolled();
  }
  std::function<void()> OnScrolled;
};

// A form with two buttons (Other has the focus), a windowless box and a scroll box with a vertical scroll bar (its
// content reaches below), each with room around it.
struct TScene {
  TScene() {
    Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 420, 300);
    Other = new TButton(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 10, 75, 25);
    Button = new TButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(110, 10, 75, 25);
    Box = new TSpyBox(Form, nullptr, "Box", clYellow);
    Box->SetParent(Form);
    Box->SetBounds(10, 60, 80, 40);
    Scroll = new TTellingScrollBox(Form);
    Scroll->SetParent(Form);
    Scroll->SetBounds(200, 60, 150, 120);
    auto* below = new TSpyBox(Form, nullptr, "Below", clRed);
    below->SetParent(Scroll);
    below->SetBounds(10, 300, 50, 20);
    Form->Show();
    Display().FocusWindow(Form->Handle());
    Other->SetFocus();
    Pump();
  }
  TForm* Form;
  TButton *Other, *Button;
  TSpyBox* Box;
  TTellingScrollBox* Scroll;
};

TPoint Centre(TControl* Control) { return Control->ClientToScreen({Control->Width() / 2, Control->Height() / 2}); }
void ClickOn(TControl* Control) {
  Display().AdvanceClock(1000);  // never the second press of a double click
  const TPoint p = Centre(Control);
  Display().MouseMove(p.X, p.Y);
  Display().Click(p.X, p.Y);
}
void KeyTo(TWinControl* Control, int Vk, const std::string& Text = "") {
  Control->SetFocus();
  Display().KeyPress(Vk, Text);
}

// The handler that frees, and the input that runs it. Victim: what the handler frees (a control, or the form).
struct TFreedCase {
  const char* Name;
  std::function<TComponent*(TScene&, std::function<void()> Free)> Hook;  // hooks Free, gives the victim
  std::function<void(TScene&)> Act;
};

template <class... Args>
TEvent<Args...> Freeing(std::function<void()> Free) {
  return TEvent<Args...>(std::function<void(Args...)>([Free](Args...) { Free(); }));
}

const TFreedCase kCases[] = {
    {"ButtonClickedByTheMouse",
     [](TScene& s, auto Free) { s.Button->OnClick = Freeing<TObject*>(Free); return s.Button; },
     [](TScene& s) { ClickOn(s.Button); }},
    {"ButtonClickedBySpace",
     [](TScene& s, auto Free) { s.Button->OnClick = Freeing<TObject*>(Free); return s.Button; },
     [](TScene& s) { KeyTo(s.Button, VK_SPACE, " "); }},
    {"ButtonEnteredByItsPress",
     [](TScene& s, auto Free) { s.Button->OnEnter = Freeing<TObject*>(Free); return s.Button; },
     [](TScene& s) { ClickOn(s.Button); }},
    {"ButtonLeftByAPressElsewhere",
     [](TScene& s, auto Free) {
       s.Button->SetFocus();
       s.Button->OnExit = Freeing<TObject*>(Free);
       return s.Button;
     },
     [](TScene& s) { ClickOn(s.Other); }},
    {"KeyDown",
     [](TScene& s, auto Free) {
       s.Button->OnKeyDown = Freeing<TObject*, std::uint16_t&, TShiftState>(Free);
       return s.Button;
     },
     [](TScene& s) { KeyTo(s.Button, 'A', "a"); }},
    {"KeyUp",
     [](TScene& s, auto Free) {
       s.Button->OnKeyUp = Freeing<TObject*, std::uint16_t&, TShiftState>(Free);
       return s.Button;
     },
     [](TScene& s) { KeyTo(s.Button, 'A', "a"); }},
    {"KeyPress",
     [](TScene& s, auto Free) { s.Button->OnKeyPress = Freeing<TObject*, char&>(Free); return s.Button; },
     [](TScene& s) { KeyTo(s.Button, 'A', "a"); }},
    {"KeyDownPreviewedByTheForm",
     [](TScene& s, auto Free) {
       s.Form->SetKeyPreview(true);
       s.Form->OnKeyDown = Freeing<TObject*, std::uint16_t&, TShiftState>(Free);
       return s.Button;
     },
     [](TScene& s) { KeyTo(s.Button, 'A', "a"); }},
    {"WindowlessClick",
     [](TScene& s, auto Free) { s.Box->OnClick = Freeing<TObject*>(Free); return s.Box; },
     [](TScene& s) { ClickOn(s.Box); }},
    {"WindowlessDoubleClick",
     [](TScene& s, auto Free) { s.Box->OnDblClick = Freeing<TObject*>(Free); return s.Box; },
     [](TScene& s) {
       ClickOn(s.Box);
       const TPoint p = Centre(s.Box);
       Display().Click(p.X, p.Y);
     }},
    {"WindowlessMouseDown",
     [](TScene& s, auto Free) {
       s.Box->OnMouseDown = Freeing<TObject*, TMouseButton, TShiftState, int, int>(Free);
       return s.Box;
     },
     [](TScene& s) { ClickOn(s.Box); }},
    {"WindowlessMouseUp",
     [](TScene& s, auto Free) {
       s.Box->OnMouseUp = Freeing<TObject*, TMouseButton, TShiftState, int, int>(Free);
       return s.Box;
     },
     [](TScene& s) { ClickOn(s.Box); }},
    {"WindowlessMouseMove",
     [](TScene& s, auto Free) { s.Box->OnMouseMove = Freeing<TObject*, TShiftState, int, int>(Free); return s.Box; },
     [](TScene& s) {
       const TPoint p = Centre(s.Box);
       Display().MouseMove(p.X, p.Y);
     }},
    {"WindowlessMouseUpFreesTheForm",
     [](TScene& s, auto Free) {
       s.Box->OnMouseUp = Freeing<TObject*, TMouseButton, TShiftState, int, int>(Free);
       return s.Form;
     },
     [](TScene& s) { ClickOn(s.Box); }},
    {"WheelScrollsAScrollBoxThatGoes",
     [](TScene& s, auto Free) {
       s.Scroll->OnMouseWheel = Freeing<TObject*, TShiftState, int, TPoint, bool&>(Free);
       return s.Scroll;
     },
     [](TScene& s) {
       const TPoint p = Centre(s.Scroll);
       Display().MouseMove(p.X, p.Y);
       Display().Wheel(p.X, p.Y, -1);
     }},
    {"ScrollBarArrowScrollsAScrollBoxThatGoes",
     [](TScene& s, auto Free) {
       s.Scroll->OnScrolled = Free;
       return s.Scroll;
     },
     [](TScene& s) {
       // The bar's down arrow: the bottom square of the bar inside the box's 2-pixel sunken edge.
       TRect r;
       GetWindowRect(s.Scroll->Handle(), &r);
       const int bar = GetSystemMetrics(SM_CXVSCROLL);
       const TPoint arrow{r.Right - 2 - bar / 2, r.Bottom - 2 - bar / 2};
       Display().MouseMove(arrow.X, arrow.Y);
       Display().Click(arrow.X, arrow.Y);
     }},
    {"DragStart",
     [](TScene& s, auto Free) {
       s.Box->SetDragMode(dmAutomatic);
       s.Box->OnStartDrag = Freeing<TObject*, TDragObject*&>(Free);
       return s.Box;
     },
     [](TScene& s) { ClickOn(s.Box); }},
    {"DragEnd",
     [](TScene& s, auto Free) {
       s.Box->SetDragMode(dmAutomatic);
       s.Box->OnEndDrag = Freeing<TObject*, TObject*, int, int>(Free);
       return s.Box;
     },
     [](TScene& s) {
       const TPoint from = Centre(s.Box), to = Centre(s.Scroll);
       Display().MouseMove(from.X, from.Y);
       Display().MouseDown(from.X, from.Y);
       Display().MouseMove(to.X, to.Y);
       Display().MouseUp(to.X, to.Y);
     }},
    {"DragCancelledWhenTheMouseIsTakenAway",  // as a modal form or an error box takes it
     [](TScene& s, auto Free) {
       s.Box->SetDragMode(dmAutomatic);
       s.Box->OnEndDrag = Freeing<TObject*, TObject*, int, int>(Free);
       return s.Box;
     },
     [](TScene& s) {
       const TPoint from = Centre(s.Box);
       Display().MouseMove(from.X, from.Y);
       Display().MouseDown(from.X, from.Y);
       Pump();
       CancelMouseCapture();
     }},
    {"CloseQuery",
     [](TScene& s, auto Free) { s.Form->OnCloseQuery = Freeing<TObject*, bool&>(Free); return s.Form; },
     [](TScene& s) { Display().CloseRequest(s.Form->Handle()); }},
    {"Close",
     [](TScene& s, auto Free) { s.Form->OnClose = Freeing<TObject*, TCloseAction&>(Free); return s.Form; },
     [](TScene& s) { Display().CloseRequest(s.Form->Handle()); }},
};

class FreedInItsHandler : public ::testing::TestWithParam<TFreedCase> {};

TEST_P(FreedInItsHandler, TheMessageGoesNoFurtherAndTheProgramGoesOn) {
  TScene s;
  TComponentWatch victim;
  victim.Watch(GetParam().Hook(s, [&victim] { delete victim.Get(); }));
  TComponentWatch form(s.Form);
  GetParam().Act(s);
  Pump();
  EXPECT_EQ(victim.Get(), nullptr) << "the handler ran and freed it";
  EXPECT_EQ(GetCapture(), nullptr);
  if (form.Get()) {
    // What is left still takes input and paints.
    ClickOn(s.Other);
    Pump();
    EXPECT_TRUE(s.Other->Focused());
    delete s.Form;
  }
  Pump();
}

INSTANTIATE_TEST_SUITE_P(Cases, FreedInItsHandler, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The form closes with caFree while its button's click pumps messages (as printing does): the close request and
// then the release are handled inside the click, so the button and its form are freed before Click returns.
TEST(FreedInItsHandlerPump, AFormReleasedWhileItsButtonsClickPumpsMessages) {
  TScene s;
  TComponentWatch form(s.Form);
  s.Form->OnClose = TCloseEvent(std::function<void(TObject*, TCloseAction&)>(
      [](TObject*, TCloseAction& Action) { Action = caFree; }));
  s.Button->OnClick = TNotifyEvent(std::function<void(TObject*)>([&s](TObject*) {
    PostMessageA(s.Form->Handle(), WM_CLOSE, 0, 0);
    Application->ProcessMessages();
  }));
  ClickOn(s.Button);
  Pump();
  EXPECT_EQ(form.Get(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
}

// A modal form freed by a click on its own button: the modal loop ends as a cancel and touches nothing of it.
TEST(FreedInItsHandlerModal, AModalFormFreedByItsButtonEndsTheLoopAsACancel) {
  TScene s;
  auto* modal = new TForm(nullptr);
  modal->SetBounds(150, 150, 200, 120);
  auto* button = new TButton(modal);
  button->SetParent(modal);
  button->SetBounds(10, 10, 75, 25);
  TComponentWatch watch(modal);
  button->OnClick = TNotifyEvent(std::function<void(TObject*)>([&watch](TObject*) { delete watch.Get(); }));
  bool clicked = false;
  Display().SetIdleHandler([&] {
    if (clicked) {
      ADD_FAILURE() << "the modal loop went on";
      Application->Terminate();
      return;
    }
    clicked = true;
    ClickOn(button);
  });
  EXPECT_EQ(modal->ShowModal(), mrCancel);
  Display().SetIdleHandler(nullptr);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(watch.Get(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(s.Form->Handle())) << "the other windows are enabled again";
  delete s.Form;
  Pump();
}

}  // namespace
}  // namespace vcl::test
