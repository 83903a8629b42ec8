// The standard published rows of the control classes, for property tables (classes/classbuilder.h). A class that
// publishes one of the platform's properties puts the row in its table at the place it wants it:
//
//   VCL_CLASS_TABLE(THierarchyMember)
//       .Component("ParentMember", &THierarchyMember::FParentMember, &THierarchyMember::SetParentMember)
//       VCL_ROW_CAPTION(THierarchyMember)
//       VCL_ROW_COLOR(THierarchyMember).Default(TColor(0x00DEFFFF))
//       VCL_ROW_DRAGMODE(THierarchyMember).Default(dmAutomatic)
//   VCL_END_CLASS_TABLE
//
// A modifier written after a row (Default, NoDefault, Stored) applies to that row. Rows that a base class already
// publishes (Left, Top, ..., Color of a scroll box) are given another default with .Redeclare("Color").Default(...).
#pragma once

#include "classes/classbuilder.h"
#include "controls/control.h"

// ---- TControl's properties ----
#define VCL_ROW_ALIGN(T) .Enum("Align", &T::Align, &T::SetAlign, ::vcl::AlignNames).Default(::vcl::alNone)
#define VCL_ROW_ANCHORS(T) \
  .Set("Anchors", &T::Anchors, &T::SetAnchors, ::vcl::AnchorNames).Default(::vcl::akDefaultAnchors)
#define VCL_ROW_AUTOSIZE(T) .Bool("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(false)
#define VCL_ROW_BIDIMODE(T)                                                             \
  .Enum("BiDiMode", &T::BiDiMode, &T::SetBiDiMode, ::vcl::BiDiModeNames)                \
      .Default(::vcl::bdLeftToRight)                                                    \
      .Stored([](const T& c) { return !c.ParentBiDiMode(); })
#define VCL_ROW_CAPTION(T) .Str("Caption", &T::Caption, &T::SetCaption)
#define VCL_ROW_COLOR(T) .Color("Color", &T::Color, &T::SetColor).Stored(&T::IsColorStored)
#define VCL_ROW_CONSTRAINTS(T) .Object("Constraints", &T::Constraints)
#define VCL_ROW_DRAGCURSOR(T)                                  \
  .Int("DragCursor", &T::DragCursor, &T::SetDragCursor)        \
      .Idents(::vcl::CursorIdents())                           \
      .Default(::vcl::crDrag)
#define VCL_ROW_DRAGKIND(T) \
  .Enum("DragKind", &T::DragKind, &T::SetDragKind, ::vcl::DragKindNames).Default(::vcl::dkDrag)
#define VCL_ROW_DRAGMODE(T) \
  .Enum("DragMode", &T::DragMode, &T::SetDragMode, ::vcl::DragModeNames).Default(::vcl::dmManual)
#define VCL_ROW_ENABLED(T) .Bool("Enabled", &T::Enabled, &T::SetEnabled).Default(true)
#define VCL_ROW_FONT(T) .Object("Font", &T::Font).Stored(&T::IsFontStored)
#define VCL_ROW_PARENTBIDIMODE(T) .Bool("ParentBiDiMode", &T::ParentBiDiMode, &T::SetParentBiDiMode).Default(true)
#define VCL_ROW_PARENTCOLOR(T) .Bool("ParentColor", &T::ParentColor, &T::SetParentColor).Default(true)
#define VCL_ROW_PARENTFONT(T) .Bool("ParentFont", &T::ParentFont, &T::SetParentFont).Default(true)
#define VCL_ROW_PARENTSHOWHINT(T) .Bool("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true)
#define VCL_ROW_POPUPMENU(T) .Component("PopupMenu", &T::PopupMenu, &T::SetPopupMenu)
#define VCL_ROW_SHOWHINT(T) \
  .Bool("ShowHint", &T::ShowHint, &T::SetShowHint).Default(false).Stored([](const T& c) { return !c.ParentShowHint(); })
#define VCL_ROW_VISIBLE(T) .Bool("Visible", &T::Visible, &T::SetVisible).Default(true)

// ---- TControl's events ----
#define VCL_ROW_EVENT(T, Name) .Event(#Name, &T::Name)

// ---- TWinControl's properties ----
#define VCL_ROW_CTL3D(T) .Bool("Ctl3D", &T::Ctl3D, &T::SetCtl3D).Default(true).Stored(&T::IsCtl3DStored)
#define VCL_ROW_PARENTCTL3D(T) .Bool("ParentCtl3D", &T::ParentCtl3D, &T::SetParentCtl3D).Default(true)
#define VCL_ROW_DOCKSITE(T) .Bool("DockSite", &T::DockSite, &T::SetDockSite).Default(false)
#define VCL_ROW_TABORDER(T) .Int("TabOrder", &T::TabOrder, &T::SetTabOrder).Default(-1)
#define VCL_ROW_TABSTOP(T) .Bool("TabStop", &T::TabStop, &T::SetTabStop).Default(false)
