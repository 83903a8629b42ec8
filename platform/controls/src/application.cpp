// TApplication: forms, the message loop, termination, and the default report of an exception that escaped a
// message handler.
#include "controls/application.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/scope.h"
#include "base/sysutils.h"
#include "classes/classbuilder.h"
#include "classes/resources.h"
#include "controls/icon_decoder.h"
#include "controls/message_box.h"
#include "controls/screen_mouse.h"
#include "window/display.h"
#include "drag_manager.h"
#include "printers/printers.h"

namespace vcl {

VCL_CLASS_TABLE(TApplication)
    .Factory(nullptr)
VCL_END_CLASS_TABLE

TApplication* Application = new TApplication(nullptr);

namespace {
std::function<void()>& InitProc() {
  static std::function<void()> proc;
  return proc;
}

std::string ProgramName() {
  std::string name = program_invocation_short_name ? program_invocation_short_name : "";
  const auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

bool QuitAfterFirstPresentAsked() {
  const char* value = std::getenv("VELMORIN_QUIT_AFTER_FIRST_PRESENT");
  return value && std::strcmp(value, "1") == 0;
}
}  // namespace

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), FQuitAfterFirstPresent(QuitAfterFirstPresentAsked()), FTitle(ProgramName()) {
  // While a print job is handed to the printing system the windows stay live: the printer runs the message pump
  // between the pieces of the job and while it waits for the printing system. A close request of the main form
  // or a signal that ends the application cancels the job.
  TPrinter::SetAbortProc([this] {
    ProcessMessages();
    return !FTerminated;
  });
  // The controls report what escapes their handlers here.
  SetExceptionSink(this);
}

TApplication::~TApplication() {
  if (ExceptionSink() == this) SetExceptionSink(nullptr);
  TPrinter::SetAbortProc(nullptr);
}

void TApplication::SetInitProc(std::function<void()> Proc) { InitProc() = std::move(Proc); }

void TApplication::Initialize() {
  try {
    if (auto& proc = InitProc()) {
      auto run = std::move(proc);
      proc = nullptr;
      run();
    }
    Screen->PixelsPerInch();
  } catch (...) {
    StartupFailed();
  }
}

void TApplication::StartupFailed() {
  try {
    throw;
  } catch (const EDisplayError& e) {
    DisplayFailed(e);
  } catch (...) {
    // The box needs the display; without one the report is the line on stderr alone.
    if (DisplayOpen()) {
      HandleException(this);
    } else {
      try {
        throw;
      } catch (const std::exception& e) {
        WriteError(e.what());
      } catch (...) {
        WriteError("Unknown exception");
      }
    }
  }
  std::exit(1);
}

void TApplication::DisplayFailed(const std::exception& E) {
  WriteError(E.what());
  std::exit(1);
}

// One line: a message of several lines is joined with spaces, so that each report is one line of a log.
void TApplication::WriteError(const std::string& Text) const {
  std::string line = Text;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "%s: %s\n", FTitle.c_str(), line.c_str());
  std::fflush(stderr);
}

void TApplication::FormCreated(TComponent* Form) {
  auto* form = dynamic_cast<TCustomForm*>(Form);
  if (form && !FMainForm) {
    FMainForm = form;
    form->HandleNeeded();
  }
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

void TApplication::Run() {
  // SIGINT and SIGTERM: the main form closes as its close button closes it (it may ask first).
  SetCloseRequestHandler([this] {
    if (FMainForm) FMainForm->Close();
    else Terminate();
  });
  try {
    if (FMainForm && FShowMainForm) FMainForm->Show();
  } catch (...) {
    StartupFailed();
  }
  while (!FTerminated) {
    try {
      HandleMessage();
    } catch (const EDisplayError& e) {
      // Waiting again would fail again: report once and end.
      DisplayFailed(e);
    } catch (...) {
      HandleException(this);
    }
  }
}

bool TApplication::ProcessMessage() {
  MSG msg;
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    FTerminated = true;
  } else if (DragFilterKeyMessage(msg)) {
    // Escape ended a drag: the key reaches no control, but what the end drew is shown now.
    PresentSurfaces();
  } else {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

void TApplication::HandleMessage() {
  if (!ProcessMessage()) Idle();
}

void TApplication::Idle() {
  bool done = true;
  OnIdle(this, done);
  if (FQuitAfterFirstPresent && FirstPictureComplete()) {
    FQuitAfterFirstPresent = false;
    Terminate();
    return;
  }
  if (done) WaitMessage();
}

bool TApplication::FirstPictureComplete() {
  PresentSurfaces();  // what was drawn outside a message is on the screen too
  MSG msg;
  return AnyWindowPresented() && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::HandleException(TObject* Sender) {
  const std::exception_ptr current = std::current_exception();
  if (!current) return;
  auto report = [&](const std::exception& e) {
    if (OnException) {
      OnException(Sender, e);
      return;
    }
    if (FHandlingException) {
      // An error while the error box itself runs cannot be shown in another box.
      WriteError(e.what());
      return;
    }
    const TTemporaryValue<bool> handling(FHandlingException, true);
    try {
      ShowException(e);
    } catch (const EDisplayError& inner) {
      DisplayFailed(inner);
    } catch (const std::exception& inner) {
      WriteError(std::string(inner.what()) + " (while reporting: " + e.what() + ")");
    }
  };
  try {
    std::rethrow_exception(current);
  } catch (const EAbort&) {
    // Given up by the user: nothing to report.
  } catch (const std::exception& e) {
    report(e);
  } catch (...) {
    report(std::runtime_error("Unknown exception"));
  }
}

void TApplication::ShowException(const std::exception& E) {
  const auto* platform = dynamic_cast<const Exception*>(&E);
  const std::string text = platform ? platform->Message() : std::string(E.what());
  WriteError(text);
  MessageBox(text, FTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  // The box takes the mouse: whatever tracks it now (a pressed button, a running drag) stops first.
  CancelMouseCapture();
  HWND owner = GetActiveWindow();
  if (!owner && FMainForm && FMainForm->HandleAllocated()) owner = FMainForm->Handle();
  return MessageBoxA(owner, Text.c_str(), Caption.c_str(), Flags);
}

const TApplication::TIconImage& TApplication::Icon() {
  if (!FIconLoaded) {
    FIconLoaded = true;
    if (auto data = FindResource("MAINICON")) {
      if (!DecodeIcon(data->data(), data->size(), FIcon)) FIcon = {};
    }
  }
  return FIcon;
}

}  // namespace vcl
