// The drawing service: device contexts on surfaces, regions, pens, brushes, fonts, lines, fills, edges, text,
// bitmaps and device-independent bitmaps, under the classic call names and semantics.
//
// Coordinates: logical coordinates are what callers pass; device coordinates are logical plus the viewport
// origin; surface coordinates are device plus the device context's origin on its surface (for a window DC, where
// the window's client area lies on its top-level surface). Clip regions given to SelectClipRgn are in device
// coordinates; ExcludeClipRect and IntersectClipRect take logical ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"
#include "gdi/surface.h"

namespace vcl {

using BOOL = int;
using UINT = std::uint32_t;  // the same alias as base/messages.h
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using COLORREF = DWORD;  // $00BBGGRR, never a system colour

struct TGdiObject;
struct TDeviceContext;
using HGDIOBJ = TGdiObject*;
using HPEN = TGdiObject*;
using HBRUSH = TGdiObject*;
using HFONT = TGdiObject*;
using HBITMAP = TGdiObject*;
using HRGN = TGdiObject*;
using HDC = TDeviceContext*;

// ---- Errors ----------------------------------------------------------------------------------------------------
// The code of the last drawing call that failed and said why (the calling thread's; the platform has one GUI
// thread). A call a DC's device cannot perform (a vector page has no pixels to read or invert) fails with 0 or
// FALSE and sets ERROR_NOT_SUPPORTED.
enum : DWORD { ERROR_SUCCESS = 0, ERROR_NOT_SUPPORTED = 50, ERROR_INVALID_PARAMETER = 87 };
DWORD GetLastError();
void SetLastError(DWORD code);

// ---- Device contexts -------------------------------------------------------------------------------------------

TSurface* GetDCSurface(HDC dc);

// A memory DC with a 1x1 default bitmap; dc may be nullptr. It takes over dc's TDeviceCaps, if any, and reports
// the size of the bitmap selected into it as HORZRES/VERTRES (the screen's or the device's while it has only the
// default one).
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
int SaveDC(HDC dc);                  // gives the new depth (>= 1), 0 on failure
BOOL RestoreDC(HDC dc, int saved);   // saved > 0: that depth; < 0: relative (-1 = the last one)

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);  // gives the previous object of that kind; for a region, the region kind
BOOL DeleteObject(HGDIOBJ obj);             // refused (FALSE) while selected into a DC or for stock objects
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
enum : UINT { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_FONT = 6, OBJ_BITMAP = 7, OBJ_REGION = 8, OBJ_MEMDC = 10 };
DWORD GetObjectType(HGDIOBJ obj);

enum : int { WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4, NULL_BRUSH = 5,
             HOLLOW_BRUSH = NULL_BRUSH, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, SYSTEM_FONT = 13,
             DEFAULT_GUI_FONT = 17 };
HGDIOBJ GetStockObject(int index);

// ---- Viewport --------------------------------------------------------------------------------------------------
BOOL SetViewportOrgEx(HDC dc, int x, int y, TPoint* old);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* old);
BOOL GetViewportOrgEx(HDC dc, TPoint* org);

// ---- Regions and clipping --------------------------------------------------------------------------------------
enum : int { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const TRect* r);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);  // b unused for RGN_COPY
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, TRect* box);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const TRect* r);
BOOL EqualRgn(HRGN a, HRGN b);
std::vector<TRect> GetRegionRects(HRGN rgn);  // the region's bands of rectangles, top to bottom

int SelectClipRgn(HDC dc, HRGN rgn);  // copies rgn (device coordinates); nullptr removes the clip region
int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// Excludes many rectangles (logical coordinates) at once: the same clip as excluding them one by one, at the cost
// of one region operation instead of one per rectangle.
int ExcludeClipRects(HDC dc, const TRect* rects, int count);
int GetClipBox(HDC dc, TRect* r);     // logical coordinates, within the visible region
int GetClipRgn(HDC dc, HRGN rgn);     // 1 and the clip region (device coordinates) when there is one, else 0
BOOL RectVisible(HDC dc, const TRect* r);
BOOL PtVisible(HDC dc, int x, int y);

// ---- Pens, brushes, colours, modes -----------------------------------------------------------------------------
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5 };
enum : int { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = BS_NULL, BS_PATTERN = 3 };
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
// Binary raster operations of pen and brush drawing: R2_x - 1 is the truth table of (pen, destination).
enum : int { R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5, R2_NOT = 6,
             R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11,
             R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16 };

struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  std::uintptr_t lbHatch = 0;
};

struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  TPoint lopnWidth;  // X is the width; Y is unused
  COLORREF lopnColor = 0;
};

// Every pen draws one pixel wide; PS_NULL draws nothing, and dashed styles draw solid.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* lp);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);  // BS_PATTERN: lbHatch is the HBITMAP
// A brush that tiles the bitmap's pixels (copied, so the bitmap may be deleted afterwards) from the device origin.
// FillRect, FrameRect, PatBlt and the interior of Rectangle paint with it at a cost proportional to the pixels
// that are visible; BitBlt and StretchDIBits take only solid brushes. nullptr for an empty or invalid bitmap.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);

// The classic scheme's system colours (COLOR_xxx of base/types.h).
COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// ---- Lines and fills -------------------------------------------------------------------------------------------
BOOL MoveToEx(HDC dc, int x, int y, TPoint* old);
BOOL LineTo(HDC dc, int x, int y);  // the end point itself is not drawn
BOOL GetCurrentPositionEx(HDC dc, TPoint* pos);
// Lines joining count points in turn (count >= 2), with LineTo's pixels; the last point itself is not drawn and
// the current position is neither used nor moved.
BOOL Polyline(HDC dc, const TPoint* points, int count);
int FillRect(HDC dc, const TRect* r, HBRUSH brush);
int FrameRect(HDC dc, const TRect* r, HBRUSH brush);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);  // pen outline, brush interior
BOOL DrawFocusRect(HDC dc, const TRect* r);                       // dotted, inverting
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);  // CLR_INVALID outside the surface or clip
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Ternary raster operations: bits 16..23 are the truth table of (pattern, source, destination); any of the 256
// works in BitBlt, PatBlt (those without the source) and StretchDIBits.
enum : DWORD { SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
               SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA,
               MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
               DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062 };
BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop);

// ---- Edges -----------------------------------------------------------------------------------------------------
enum : UINT {
  BDR_RAISEDOUTER = 0x0001, BDR_SUNKENOUTER = 0x0002, BDR_RAISEDINNER = 0x0004, BDR_SUNKENINNER = 0x0008,
  BDR_OUTER = 0x0003, BDR_INNER = 0x000C, EDGE_RAISED = 0x0005, EDGE_SUNKEN = 0x000A, EDGE_ETCHED = 0x0006,
  EDGE_BUMP = 0x0009
};
enum : UINT {
  BF_LEFT = 0x0001, BF_TOP = 0x0002, BF_RIGHT = 0x0004, BF_BOTTOM = 0x0008, BF_TOPLEFT = 0x0003,
  BF_BOTTOMRIGHT = 0x000C, BF_RECT = 0x000F, BF_MIDDLE = 0x0800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000,
  BF_FLAT = 0x4000, BF_MONO = 0x8000
};
BOOL DrawEdge(HDC dc, TRect* r, UINT edge, UINT flags);

// ---- Fonts and text --------------------------------------------------------------------------------------------
enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, OEM_CHARSET = 255 };
enum : int { FW_NORMAL = 400, FW_BOLD = 700 };
enum : BYTE { DEFAULT_QUALITY = 0, NONANTIALIASED_QUALITY = 3, ANTIALIASED_QUALITY = 4 };

struct LOGFONTA {
  LONG lfHeight = 0;  // < 0: character height in pixels; > 0: cell height; 0: a default size
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = FW_NORMAL;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = DEFAULT_CHARSET;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = DEFAULT_QUALITY;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[32] = {};
};

struct TEXTMETRICA {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmCharSet = 0;
};

// The largest character or cell height the text service draws (pixels): a font asking for more, of either sign,
// is drawn at this size (its LOGFONTA keeps what was asked).
constexpr LONG MaxFontHeight = 1000;

HFONT CreateFontIndirectA(const LOGFONTA* lf);
// LOGFONTA for fonts, BITMAP for bitmaps, LOGBRUSH, LOGPEN: copies up to size bytes and gives the bytes copied;
// out nullptr gives the size of the whole record. 0 for regions and invalid handles.
int GetObjectA(HGDIOBJ obj, int size, void* out);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* tm);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, TSize* size);
BOOL TextOutA(HDC dc, int x, int y, const char* text, int count);  // top-left aligned; OPAQUE mode fills the cell
enum : int { ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004, ETO_RTLREADING = 0x0080 };
// TextOutA with a rectangle (logical; may be nullptr): ETO_OPAQUE fills it with the background colour first,
// ETO_CLIPPED cuts the text to it. dx (may be nullptr) gives each character's advance instead of the font's.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const TRect* rect, const char* text, UINT count,
                 const int* dx);

enum : UINT {
  DT_TOP = 0x0000, DT_LEFT = 0x0000, DT_CENTER = 0x0001, DT_RIGHT = 0x0002, DT_VCENTER = 0x0004,
  DT_BOTTOM = 0x0008, DT_WORDBREAK = 0x0010, DT_SINGLELINE = 0x0020, DT_EXPANDTABS = 0x0040,
  DT_TABSTOP = 0x0080, DT_NOCLIP = 0x0100, DT_EXTERNALLEADING = 0x0200, DT_CALCRECT = 0x0400,
  DT_NOPREFIX = 0x0800, DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000, DT_END_ELLIPSIS = 0x8000,
  DT_RTLREADING = 0x20000, DT_HIDEPREFIX = 0x100000
};
// count -1: up to the terminating NUL. Gives the height of the drawn text (0 on failure). With DT_CALCRECT it draws
// nothing and sets the rectangle's right and bottom to fit the text.
int DrawTextA(HDC dc, const char* text, int count, TRect* r, UINT format);

// ---- Bitmaps and DIBs ------------------------------------------------------------------------------------------
struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 32;
  void* bmBits = nullptr;
};

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
  DWORD biSize = 40;
  LONG biWidth = 0;
  LONG biHeight = 0;  // > 0: bottom-up rows
  WORD biPlanes = 1;
  WORD biBitCount = 0;
  DWORD biCompression = 0;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};
struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);

enum : UINT { BI_RGB = 0, DIB_RGB_COLORS = 0 };
enum : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);  // 32 bpp; nullptr when it cannot be made
HBITMAP CreateBitmapFromSurface(int width, int height);          // same, without a DC
TSurface* GetBitmapSurface(HBITMAP bitmap);
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
// Copies `lines` rows from `start` of the bitmap into a bottom-up DIB in `bits` laid out by info's header
// (1, 4, 8, 24 or 32 bits per pixel; a colour table is written for 8 and fewer). bits nullptr: fills in the header
// only. Gives the number of rows copied, 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
// Draws the DIB's source rectangle scaled (nearest neighbour) into the destination rectangle. Gives the number of
// source rows, 0 on failure.
int StretchDIBits(HDC dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// ---- Device capabilities ---------------------------------------------------------------------------------------
enum : int { TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14,
             NUMCOLORS = 24, RASTERCAPS = 38, LOGPIXELSX = 88, LOGPIXELSY = 90, PHYSICALWIDTH = 110,
             PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113 };
enum : int { DT_RASDISPLAY = 1, DT_RASPRINTER = 2 };
enum : int { RC_BITBLT = 0x0001, RC_BITMAP64 = 0x0008, RC_DI_BITMAP = 0x0080, RC_DIBTODEV = 0x0200,
             RC_STRETCHBLT = 0x0800, RC_STRETCHDIB = 0x2000 };
int GetDeviceCaps(HDC dc, int index);

// The screen's logical resolution, which screen DCs report as LOGPIXELSX/Y (96 unless the display says otherwise).
int GetScreenLogicalDpi();

// Capabilities of a DC that stands for another device (a printer page): overrides what GetDeviceCaps reports.
struct TDeviceCaps {
  int Technology = DT_RASDISPLAY;
  int HorzRes = 0, VertRes = 0;          // printable area in device pixels
  int LogPixelsX = 96, LogPixelsY = 96;
  int PhysicalWidth = 0, PhysicalHeight = 0, PhysicalOffsetX = 0, PhysicalOffsetY = 0;
  int HorzSizeMM = 0, VertSizeMM = 0;
};

}  // namespace vcl
