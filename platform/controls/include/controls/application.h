// TApplication (global Application): the application object. It creates the forms (the first is the main form),
// runs the message loop until it is terminated (closing the main form does it, and so do SIGINT and SIGTERM, which
// close the main form as its close button does), and reports an exception that escapes a message handler in a
// modal message box and on stderr, after which the loop goes on. An error while the program starts (in Initialize,
// CreateForm or showing the main form) and a display that cannot go on end the program with exit status 1 after
// one report.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "classes/component.h"
#include "controls/exception_sink.h"
#include "controls/forms.h"

namespace vcl {

using TExceptionEvent = TEvent<TObject* /*Sender*/, const std::exception& /*E*/>;
using TIdleEvent = TEvent<TObject* /*Sender*/, bool& /*Done*/>;

class TApplication : public TComponent, public TExceptionSink {
  VCL_CLASS(TApplication, TComponent)
 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Runs the start-up hook a unit registered (SetInitProc), once; measures the screen.
  void Initialize();
  // Constructs a form of class T owned by the application into Reference. The first form becomes the main form
  // and gets its window at once (hidden until Run).
  template <class T>
  void CreateForm(T*& Reference) {
    try {
      T* form = new T(this);
      Reference = form;
      FormCreated(form);
    } catch (...) {
      StartupFailed();
    }
  }
  // Reports the current exception (inside a catch) once, in the error box when the display is up and on stderr,
  // then ends the program with exit status 1: a program that cannot start has nothing to go on with.
  [[noreturn]] void StartupFailed();
  // Shows the main form and dispatches messages until the application is terminated.
  void Run();
  // Dispatches every pending message, then returns.
  void ProcessMessages();
  // Dispatches one message, waiting (after OnIdle) when there is none.
  void HandleMessage();
  // Ends Run: posts WM_QUIT.
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Forgets a past Terminate, so that Run can be called again (tests run several loops in one process).
  void ResetTerminated() { FTerminated = false; }

  TCustomForm* MainForm() const { return FMainForm; }
  bool ShowMainForm() const { return FShowMainForm; }
  void SetShowMainForm(bool Value) { FShowMainForm = Value; }
  // Start-up measurement: Run ends (as by Terminate) once the first complete picture is on the screen, that is a
  // visible window has been presented and no message, input or paint is left. On when the environment holds
  // VELMORIN_QUIT_AFTER_FIRST_PRESENT=1 as the application object is made, so a benchmark can time a whole start.
  bool QuitAfterFirstPresent() const { return FQuitAfterFirstPresent; }
  void SetQuitAfterFirstPresent(bool Value) { FQuitAfterFirstPresent = Value; }
  // The title of message boxes; the program's name by default.
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }

  // The current exception (inside a catch) goes to OnException, or by default to ShowException; EAbort, the
  // silent exception, goes nowhere.
  void HandleException(TObject* Sender) override;
  // The default error report: a modal box titled Title with the stop icon, the message and an OK button; the
  // same text goes to stderr as one line "Title: message".
  void ShowException(const std::exception& E);
  int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags);

  // A start-up hook that Initialize runs.
  static void SetInitProc(std::function<void()> Proc);

  // The application icon (resource MAINICON, an ICO of 32 x 32 pixels at 4, 8, 24 or 32 bits), decoded on
  // first use into 0x00RRGGBB pixels with a 1-bit transparency (alpha 0 or 255 in the top byte). Empty without one.
  struct TIconImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // 0xAARRGGBB, top row first
  };
  const TIconImage& Icon();

  TExceptionEvent OnException;
  TIdleEvent OnIdle;

  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void FormCreated(TComponent* Form);
  [[noreturn]] void DisplayFailed(const std::exception& E);
  void WriteError(const std::string& Text) const;
  bool ProcessMessage();
  void Idle();
  bool FirstPictureComplete();

  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FShowMainForm = true;
  bool FIconLoaded = false;
  bool FHandlingException = false;
  bool FQuitAfterFirstPresent = false;
  std::string FTitle;
  TIconImage FIcon;
};

extern TApplication* Application;

}  // namespace vcl
