// TextOutA, ExtTextOutA, GetTextExtentPoint32A and GetTextMetricsA: single runs of text with no layout rules.
#include <cstdint>
#include <cstring>
#include <vector>

#include "device_context.h"
#include "font.h"
#include "text/font_face.h"
#include "raster.h"
#include "region_util.h"
#include "text/text_record.h"
#include "text/text_run.h"

namespace vcl {

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* tm) {
  if (!dc || !tm) return 0;
  TFontObject& font = DCFont(dc);
  TFontFace& face = *font.Face;
  TEXTMETRICA m;
  m.tmHeight = face.Height();
  m.tmAscent = face.Ascent();
  m.tmDescent = face.Descent();
  m.tmInternalLeading = face.Height() - face.Em();
  m.tmExternalLeading = face.ExternalLeading();
  m.tmAveCharWidth = face.AveCharWidth();
  m.tmMaxCharWidth = face.MaxCharWidth();
  m.tmWeight = font.Log.lfWeight > 0 ? font.Log.lfWeight : FW_NORMAL;
  m.tmItalic = font.Log.lfItalic ? 1 : 0;
  m.tmUnderlined = font.Log.lfUnderline ? 1 : 0;
  m.tmStruckOut = font.Log.lfStrikeOut ? 1 : 0;
  m.tmCharSet = font.Log.lfCharSet;
  *tm = m;
  return 1;
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, TSize* size) {
  if (!dc || !size || count < 0 || (!text && count > 0)) return 0;
  TFontFace& face = *DCFont(dc).Face;
  size->cx = face.TextWidth(text, count);
  size->cy = face.Height();
  return 1;
}

namespace {

// One run of text at (x, y) with the font's advances or the caller's (dx), optionally over an opaque rectangle and
// cut to it (`rect` logical; ETO_ flags): on the surface, or handed to the DC's device.
BOOL OutputText(TDeviceContext* dc, int x, int y, UINT options, const TRect* rect, const char* text, int count,
                const int* dx) {
  if (!dc->Draws()) return 1;
  TFontObject& font = DCFont(dc);
  TFontFace& face = *font.Face;

  // Each character's offset and advance: on the stack for the runs a control draws (a caption, a label's line),
  // so drawing them allocates nothing and keeps nothing between calls; a longer run gets storage of its own.
  constexpr int kOnStack = 256;
  int onStack[2 * kOnStack];
  std::vector<int> own;
  int* xs = onStack;
  if (count > kOnStack) {
    own.resize(2 * std::size_t(count));
    xs = own.data();
  }
  int* advances = xs + count;
  int pen = 0;
  for (int i = 0; i < count; ++i) {
    xs[i] = pen;
    advances[i] = dx ? dx[i] : face.Advance(std::uint8_t(text[i]));
    pen += advances[i];
  }
  TTextRun run;
  run.Bytes = reinterpret_cast<const std::uint8_t*>(text);
  run.X = xs;
  run.Advance = advances;
  run.Count = count;
  run.Width = pen;

  const TPoint origin = dc->ToSurface(TPoint{x, y});
  const TRect box = rect ? dc->ToSurface(*rect) : TRect{};
  const bool clipped = rect && (options & ETO_CLIPPED);
  const std::uint32_t background = ColorRefToPixel(dc->State.BkColor);
  // The rectangle is filled whether or not the text is cut to it.
  if (rect && (options & ETO_OPAQUE) && !FillDeviceRect(dc, box, background)) return 0;
  if (count == 0) return 1;
  const TTextDrawing drawing{&font, &dc->State, &run, origin, clipped ? &box : nullptr};
  const pixman_region32_t* clip = dc->EffectiveClip();
  return dc->Device->Text(drawing, TDeviceClip(clip, clipped ? box : RegionBox(clip))) ? 1 : 0;
}

}  // namespace

BOOL TextOutA(HDC dc, int x, int y, const char* text, int count) {
  if (!dc || count < 0 || (!text && count > 0)) return 0;
  if (count == 0) return 1;
  return OutputText(dc, x, y, 0, nullptr, text, count, nullptr);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const TRect* rect, const char* text, UINT count,
                 const int* dx) {
  if (!dc || count > UINT(INT32_MAX) || (!text && count > 0)) return 0;
  return OutputText(dc, x, y, options, rect, text, int(count), dx);
}

}  // namespace vcl
