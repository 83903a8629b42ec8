// Lays out DrawTextA text: the `&` prefix, line breaks, word wrapping and tab stops, measured with a real face.
// Pure: nothing is drawn, so the rules can be checked without a device context.
//
// Rules kept here (the platform's, plus the points it leaves open, decided so):
// - `&x` shows x underlined, `&&` shows one `&`, a lone `&` at the end shows nothing; DT_NOPREFIX shows every
//   `&` as it is; DT_HIDEPREFIX removes the prefixes without underlining.
// - DT_SINGLELINE: one line; CR and LF take no room and show nothing.
// - Otherwise every CR, LF or CR LF ends a line. With DT_WORDBREAK a line also ends before the word that would
//   run past the width; the blanks where it wraps belong to neither line (blanks before a hard break stay and
//   count in the width). A word wider than the whole width is broken at the first character that no longer fits
//   (at least one character stays on each line), so no wrapped line is wider than the width unless a single
//   character is.
// - A tab is as wide as a blank, unless DT_EXPANDTABS: then it moves to the next stop, every 8 average character
//   widths (DT_TABSTOP: bits 8-15 of the format give the count instead).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "gdi/gdi.h"

namespace vcl {

class TFontFace;

// Where DT_TABSTOP keeps the tab size; the flags that share these bits do not apply with it.
constexpr UINT kTabSizeBits = 0xFF00;

struct TTextLine {
  int Begin = 0;  // the line's characters are Bytes[Begin, End)
  int End = 0;
  int Width = 0;
};

struct TLaidOutText {
  std::vector<std::uint8_t> Bytes;      // the text with prefixes resolved and line breaks still in
  std::vector<std::uint8_t> Underline;  // 1 where the character is drawn underlined (after a prefix `&`)
  std::vector<int> X;                   // each character's offset from its line's start
  std::vector<int> Advance;             // the room each character takes (tabs: up to their stop)
  std::vector<TTextLine> Lines;
  int MaxWidth = 0;                     // the widest line

  bool IsDrawn(int i) const { return Bytes[std::size_t(i)] != '\t'; }
};

// Lays `text` out for `format` (the DT_ flags) in a rectangle `width` pixels wide, measured with `face`. Reuses
// `out`'s storage, so a caller that keeps one layout allocates nothing once warm.
void LayoutText(std::string_view text, UINT format, int width, TFontFace& face, TLaidOutText& out);

}  // namespace vcl
