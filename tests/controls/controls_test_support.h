// Shared pieces of the control tests: a shown host form on the headless display, message pumping, pixels read
// back from window surfaces, and spy subclasses that record what the platform does to them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application.h"
#include "base/sysutils.h"
#include "classes/classbuilder.h"
#include "graphics/colors.h"
#include "controls/application.h"
#include "controls/graphic_control.h"
#include "controls/scroll_box.h"
#include "window/headless.h"
#include "window/winapi.h"

namespace vcl::test {

// A shared record of what the spies saw, in order: "paint Box1", "window Place", "msg Box1 0047", ...
struct TLog {
  std::vector<std::string> Lines;
  void Add(const std::string& s) { Lines.push_back(s); }
  void Clear() { Lines.clear(); }
  int Count(const std::string& s) const { return int(std::count(Lines.begin(), Lines.end(), s)); }
  int IndexOf(const std::string& s) const {
    for (std::size_t i = 0; i < Lines.size(); ++i)
      if (Lines[i] == s) return int(i);
    return -1;
  }
};

// A windowless box that fills its bounds with one colour and records its paints and messages.
class TSpyBox : public TGraphicControl {
  VCL_CLASS(TSpyBox, TGraphicControl)
 public:
  explicit TSpyBox(TComponent* AOwner) : TGraphicControl(AOwner) {}
  TSpyBox(TComponent* AOwner, TLog* Log, const std::string& Tag, TColor Face, bool Opaque = true)
      : TGraphicControl(AOwner), FLog(Log), FTag(Tag), FFace(Face) {
    if (Opaque) SetControlStyle(ControlStyle() + csOpaque);
  }
  void WndProc(TMessage& Message) override {
    if (FLog && FRecordMessages) FLog->Add("msg " + FTag + " " + std::to_string(Message.Msg));
    TGraphicControl::WndProc(Message);
  }
  void Repaint() override {
    if (FLog) FLog->Add("repaint " + FTag);
    TGraphicControl::Repaint();
  }
  // Changes the face without asking for any repaint.
  void SetFaceQuietly(TColor Face) { FFace = Face; }
  bool FRecordMessages = false;
  bool ThrowInPaint = false;
  // False: Paint draws only a 1-px frame and leaves the interior alone (a box that lies about being opaque, which
  // lets a test see what the container drew under it).
  bool FillInterior = true;
  int Paints = 0;
  // Whether the canvas was bound and locked while Paint ran.
  bool LockedInPaint = false;

 protected:
  void Paint() override {
    ++Paints;
    LockedInPaint = Canvas()->LockCount() > 0 && Canvas()->HandleAllocated();
    if (FLog) FLog->Add("paint " + FTag);
    if (ThrowInPaint) throw EInvalidOperation("paint failed");
    Canvas()->Brush()->SetColor(FFace);
    if (FillInterior) {
      Canvas()->FillRect(ClientRect());
    } else {
      Canvas()->FrameRect(ClientRect());
    }
  }

 private:
  TLog* FLog = nullptr;
  std::string FTag;
  TColor FFace = clYellow;
};

// A scroll box that paints like a hierarchy place: through PaintWindow on every paint (csCustomPaint), drawing a
// diagonal line and a horizontal line across its whole client area in black.
class TSpyContainer : public TScrollBox {
  VCL_CLASS(TSpyContainer, TScrollBox)
 public:
  explicit TSpyContainer(TComponent* AOwner, TLog* Log = nullptr) : TScrollBox(AOwner), FLog(Log) {}
  void WndProc(TMessage& Message) override {
    if (FLog && Message.Msg == WM_ERASEBKGND) FLog->Add("erase container");
    TScrollBox::WndProc(Message);
  }
  int WindowPaints = 0;
  int LineY = 50;
  int Realigns = 0;
  TRect LastPaintClip;

  VCL_DECLARE_MESSAGE_MAP

 protected:
  void WMPaint(TMessage& Message) {
    SetControlState(ControlState() + csCustomPaint);
    TScrollBox::Dispatch(Message);
    SetControlState(ControlState() - csCustomPaint);
  }
  void PaintWindow(HDC DC) override {
    ++WindowPaints;
    GetClipBox(DC, &LastPaintClip);
    if (FLog) FLog->Add("window container");
    const HPEN pen = CreatePen(PS_SOLID, 1, 0x000000);
    const HGDIOBJ old = SelectObject(DC, pen);
    const TRect c = ClientRect();
    MoveToEx(DC, 0, LineY, nullptr);
    LineTo(DC, c.Right, LineY);
    MoveToEx(DC, 0, 0, nullptr);
    LineTo(DC, c.Right, c.Bottom);
    SelectObject(DC, old);
    DeleteObject(pen);
  }
  void AlignControls(TControl* AControl, TRect& Rect) override {
    ++Realigns;
    if (FLog) FLog->Add("realign container");
    TScrollBox::AlignControls(AControl, Rect);
  }

 private:
  TLog* FLog;
};

// A shown form at a known place on the virtual screen, freed after the test.
class TFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Display();
    Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 538, 379);
    Form->SetCaption("Host");
    Form->Show();
    Pump();
  }
  void TearDown() override {
    delete Form;
    Form = nullptr;
    Pump();
  }

  // The colour a point in a control's client area shows on its top-level surface (what was drawn).
  static TColor ColorAt(TControl* Control, int X, int Y) {
    TWinControl* w = dynamic_cast<TWinControl*>(Control);
    TPoint p{X, Y};
    if (!w) {
      p = {X + Control->Left(), Y + Control->Top()};
      w = Control->Parent();
    }
    const HWND top = GetAncestor(w->Handle(), GA_ROOT);
    const TPoint client = ClientOriginOnSurface(w->Handle());
    return Display().SurfaceColor(top, client.X + p.X, client.Y + p.Y);
  }

  TForm* Form = nullptr;
};

}  // namespace vcl::test
