// The base controls reach what is above them only through two interfaces: the focus owner (any top parent that is
// one, not only a form) and the exception sink (the application unless another is set).
#include <functional>
#include <string>

#include "controls/button.h"
#include "controls/exception_sink.h"
#include "controls/focus_owner.h"
#include "controls_test_support.h"

namespace vcl::test {
namespace {

// A top parent that owns the focus without being a form: hosted in the test form's window, it records what its
// controls tell it and focuses as a form does.
class TOwnerHost : public TWinControl, public TFocusOwner {
  VCL_CLASS(TOwnerHost, TWinControl)
 public:
  explicit TOwnerHost(TComponent* AOwner) : TWinControl(AOwner) {}
  TWinControl* FocusOwnerControl() override { return this; }
  bool KeyPreview() const override { return Preview; }
  void FocusControl(TWinControl* Control) override {
    Log.Add("focus " + Control->Name());
    ::vcl::SetFocus(Control->Handle());
  }
  void SetFocusedControl(TWinControl* Control) override { Log.Add("focused " + Control->Name()); }
  void DefocusControl(TWinControl* Control) override { Log.Add("defocus " + Control->Name()); }
  void SetModalResult(TModalResult Value) override { Log.Add("result " + std::to_string(Value)); }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_DIALOGKEY) Log.Add("dialog key " + std::to_string(Message.WParam));
    TWinControl::WndProc(Message);
  }
  bool Preview = false;
  TLog Log;
};

// A control whose handler raises on one message.
class TRaising : public TWinControl {
  VCL_CLASS(TRaising, TWinControl)
 public:
  explicit TRaising(TComponent* AOwner) : TWinControl(AOwner) {}
  static constexpr UINT kRaise = WM_USER + 7;
  void WndProc(TMessage& Message) override {
    if (Message.Msg == kRaise) throw EInvalidOperation("raised in a handler");
    TWinControl::WndProc(Message);
  }
};

VCL_CLASS_TABLE(TOwnerHost)
VCL_END_CLASS_TABLE
VCL_CLASS_TABLE(TRaising)
VCL_END_CLASS_TABLE

// What an exception sink was told.
class TRecordingSink : public TExceptionSink {
 public:
  void HandleException(TObject* Sender) override {
    Senders.push_back(Sender);
    try {
      throw;
    } catch (const Exception& e) {
      Messages.push_back(e.Message());
    }
  }
  std::vector<TObject*> Senders;
  std::vector<std::string> Messages;
};

class OwnerInterfaces : public TFormFixture {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Host = new TOwnerHost(Form);
    Host->SetName("Host");
    Host->SetBounds(10, 10, 200, 100);
    Host->SetParentWindow(Form->Handle());
    Button = new TButton(Form);
    Button->SetName("Button");
    Button->SetBounds(10, 10, 80, 24);
    Button->SetModalResult(mrOk);
    Button->SetParent(Host);
    Host->HandleNeeded();
    Pump();
  }
  void TearDown() override {
    SetExceptionSink(Application);
    TFormFixture::TearDown();
  }
  TOwnerHost* Host = nullptr;
  TButton* Button = nullptr;
};

TEST_F(OwnerInterfaces, AFocusOwnerThatIsNoFormHearsWhatItsControlsTellAForm) {
  ASSERT_EQ(FocusOwnerOf(Button), Host);
  EXPECT_EQ(GetParentForm(Button), nullptr) << "the top parent is no form";
  Button->SetFocus();
  EXPECT_EQ(Host->Log.Lines, (std::vector<std::string>{"focus Button", "focused Button"}));
  Host->Log.Clear();
  Button->Click();
  EXPECT_EQ(Host->Log.Lines, (std::vector<std::string>{"result 1"}));
  Host->Log.Clear();
  Button->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(Host->Log.Lines, (std::vector<std::string>{"dialog key " + std::to_string(VK_ESCAPE)}));
  Host->Log.Clear();
  Host->Preview = true;
  std::string previewed;
  Host->OnKeyDown = TKeyEvent(std::function<void(TObject*, std::uint16_t&, TShiftState)>(
      [&previewed](TObject*, std::uint16_t& Key, TShiftState) { previewed = std::to_string(Key); }));
  Button->Perform(WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(previewed, std::to_string(int('A'))) << "the owner previews the key";
  Button->SetParent(nullptr);
  EXPECT_EQ(Host->Log.Lines, (std::vector<std::string>{"defocus Button", "focused Host"}))
      << "the focus goes from the leaving button's window to its parent's";
  delete Button;
}

TEST_F(OwnerInterfaces, WhatEscapesAHandlerGoesToTheExceptionSinkNamingTheControl) {
  EXPECT_EQ(ExceptionSink(), Application) << "the application is the sink of a program";
  TRecordingSink sink;
  SetExceptionSink(&sink);
  auto* raising = new TRaising(Form);
  raising->SetBounds(0, 0, 20, 20);
  raising->SetParent(Host);
  PostMessageA(raising->Handle(), TRaising::kRaise, 0, 0);
  Pump();
  EXPECT_EQ(sink.Senders, std::vector<TObject*>{raising});
  EXPECT_EQ(sink.Messages, std::vector<std::string>{"raised in a handler"});
  SetExceptionSink(nullptr);
  PostMessageA(raising->Handle(), TRaising::kRaise, 0, 0);
  Pump();  // without a sink the loop goes on
  EXPECT_EQ(sink.Senders.size(), 1u);
}

}  // namespace
}  // namespace vcl::test
