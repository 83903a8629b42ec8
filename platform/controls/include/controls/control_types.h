// The small types of the control classes: alignment and anchors, control style and state flags, mouse buttons and
// shift state, drag modes, cursors, and the event types that controls publish.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/messages.h"
#include "base/types.h"
#include "classes/events.h"
#include "classes/set.h"
#include "classes/typinfo.h"

namespace vcl {

class TObject;
class TControl;
class TWinControl;
class TDragObject;      // what a running drag carries; this library makes none (OnStartDrag is given nil)
class TDragDockObject;  // the same for docking

enum TAlign : int { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : int { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
inline constexpr TAnchors akDefaultAnchors{akLeft, akTop};

// What a control class is and does; set by its constructor.
enum TControlStyleFlag : int {
  csAcceptsControls,    // a container: takes child controls (and clips them out of its own painting)
  csCaptureMouse,       // takes the mouse capture while a button is held on it
  csDesignInteractive,  // takes right clicks in a designer
  csClickEvents,        // a press and release inside it is a click
  csFramed,
  csSetCaption,         // renaming it sets its caption too while the caption equals the name
  csOpaque,             // paints every pixel of its bounds: its container never draws or erases under it
  csDoubleClicks,       // a second quick press is a double click, not a second press
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,    // hidden in a designer
  csReplicatable,
  csNoStdEvents,        // keyboard and mouse events are not fired
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents,
};
using TControlStyle = TSet<TControlStyleFlag>;

// What a control is going through at the moment.
enum TControlStateFlag : int {
  csLButtonDown,       // the left button went down on it and is still held
  csClicked,           // a press that may become a click
  csPalette,
  csReadingState,      // its properties are being read from a form description
  csAlignmentNeeded,   // a realign was asked for while alignment was disabled
  csFocusing,
  csCreating,          // its window is being created
  csPaintCopy,         // painted into a copy (PaintTo), not onto its window
  csCustomPaint,       // its paint always goes through PaintHandler, even without graphic children
  csDestroyingHandle,  // its window is being destroyed
  csDocking,
};
using TControlState = TSet<TControlStateFlag>;

enum TMouseButton : int { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag : int { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

enum TDragMode : int { dmManual, dmAutomatic };
enum TDragKind : int { dkDrag, dkDock };
enum TDragState : int { dsDragEnter, dsDragLeave, dsDragMove };
enum TBiDiMode : int { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TAlignment : int { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : int { tlTop, tlCenter, tlBottom };
// Window borders: a scroll box takes bsNone or bsSingle; a form any of them.
enum TFormBorderStyle : int { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

// What a modal form gives back; a button sets it on its form when clicked.
using TModalResult = int;
enum : TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                      mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10 };

using TCaption = std::string;
using THelpContext = int;

// A cursor shape: 0 is the control's default, negative values are the standard shapes.
using TCursor = std::int16_t;
enum : TCursor {
  crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6, crSizeNS = -7,
  crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crDrag = -12, crNoDrop = -13,
  crHSplit = -14, crVSplit = -15, crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19,
  crHelp = -20, crHandPoint = -21, crSizeAll = -22, crSize = -22
};
// crDefault ... crSizeAll as form descriptions spell them.
TIdentMap CursorIdents();

// The shift state of a mouse message's key flags (MK_xxx) plus the Alt key, and of the keyboard state.
TShiftState KeysToShiftState(WPARAM Keys);
TShiftState KeyboardShiftState();

// Value names of the enumerations, by ordinal, for property tables.
extern const char* const AlignNames[7];
extern const char* const AnchorNames[4];
extern const char* const DragModeNames[2];
extern const char* const DragKindNames[2];
extern const char* const BiDiModeNames[4];
extern const char* const AlignmentNames[3];
extern const char* const TextLayoutNames[3];
extern const char* const BorderStyleNames[2];
extern const char* const FormBorderStyleNames[6];

// ---- Events ----------------------------------------------------------------------------------------------------
using TMouseEvent = TEvent<TObject* /*Sender*/, TMouseButton, TShiftState, int /*X*/, int /*Y*/>;
using TMouseMoveEvent = TEvent<TObject* /*Sender*/, TShiftState, int /*X*/, int /*Y*/>;
using TKeyEvent = TEvent<TObject* /*Sender*/, std::uint16_t& /*Key*/, TShiftState>;
using TKeyPressEvent = TEvent<TObject* /*Sender*/, char& /*Key*/>;
using TDragOverEvent =
    TEvent<TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/, TDragState, bool& /*Accept*/>;
using TDragDropEvent = TEvent<TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/>;
using TStartDragEvent = TEvent<TObject* /*Sender*/, TDragObject*& /*DragObject*/>;
using TEndDragEvent = TEvent<TObject* /*Sender*/, TObject* /*Target*/, int /*X*/, int /*Y*/>;
using TStartDockEvent = TEvent<TObject* /*Sender*/, TDragDockObject*& /*DragObject*/>;
using TDockDropEvent = TEvent<TObject* /*Sender*/, TDragDockObject* /*Source*/, int /*X*/, int /*Y*/>;
using TDockOverEvent =
    TEvent<TObject* /*Sender*/, TDragDockObject* /*Source*/, int /*X*/, int /*Y*/, TDragState, bool& /*Accept*/>;
using TUnDockEvent =
    TEvent<TObject* /*Sender*/, TControl* /*Client*/, TWinControl* /*NewTarget*/, bool& /*Allow*/>;
using TGetSiteInfoEvent = TEvent<TObject* /*Sender*/, TControl* /*DockClient*/, TRect& /*InfluenceRect*/,
                                 TPoint /*MousePos*/, bool& /*CanDock*/>;
using TContextPopupEvent = TEvent<TObject* /*Sender*/, TPoint /*MousePos*/, bool& /*Handled*/>;
using TMouseWheelEvent =
    TEvent<TObject* /*Sender*/, TShiftState, int /*WheelDelta*/, TPoint /*MousePos*/, bool& /*Handled*/>;
using TMouseWheelUpDownEvent = TEvent<TObject* /*Sender*/, TShiftState, TPoint /*MousePos*/, bool& /*Handled*/>;
using TCanResizeEvent = TEvent<TObject* /*Sender*/, int& /*NewWidth*/, int& /*NewHeight*/, bool& /*Resize*/>;
using TConstrainedResizeEvent = TEvent<TObject* /*Sender*/, int& /*MinWidth*/, int& /*MinHeight*/,
                                       int& /*MaxWidth*/, int& /*MaxHeight*/>;

// Dialog codes a windowed control answers WM_GETDLGCODE with: which keys it keeps for itself.
enum : LRESULT {
  DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004, DLGC_HASSETSEL = 0x0008,
  DLGC_DEFPUSHBUTTON = 0x0010, DLGC_UNDEFPUSHBUTTON = 0x0020, DLGC_RADIOBUTTON = 0x0040, DLGC_WANTCHARS = 0x0080,
  DLGC_STATIC = 0x0100, DLGC_BUTTON = 0x2000
};

}  // namespace vcl
