// TFocusOwner: what the base controls know of the form that holds them. The top parent of a control owns the focus
// among its windowed controls, may preview their keys, takes the dialog keys they do not want and the modal result
// a button gives; forms are such owners. The base controls reach it through FocusOwnerOf and never name forms.
#pragma once

#include "controls/control_types.h"

namespace vcl {

class TControl;
class TWinControl;

class TFocusOwner {
 public:
  // The owner as a windowed control (the form itself): it hears CM_DIALOGKEY and the previewed key events.
  virtual TWinControl* FocusOwnerControl() = 0;
  // Whether it sees the key events of its controls before they do.
  virtual bool KeyPreview() const = 0;
  // Makes Control the active control and gives its window the focus.
  virtual void FocusControl(TWinControl* Control) = 0;
  // Control's window took the focus: it is the active control now.
  virtual void SetFocusedControl(TWinControl* Control) = 0;
  // Control is going, leaving or being disabled: when the active control is Control or lies inside it, there is
  // no active control any more.
  virtual void DefocusControl(TWinControl* Control) = 0;
  // The result a button of a modal dialog gives.
  virtual void SetModalResult(TModalResult Value) = 0;

 protected:
  ~TFocusOwner() = default;
};

// The focus owner of Control: its top parent when that is one (Control itself without a parent), or nullptr.
TFocusOwner* FocusOwnerOf(TControl* Control);

}  // namespace vcl
