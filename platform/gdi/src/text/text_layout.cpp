#include "text/text_layout.h"

#include <algorithm>

#include "text/font_face.h"

namespace vcl {

namespace {

constexpr int kDefaultTabChars = 8;

bool IsBlank(std::uint8_t c) { return c == ' ' || c == '\t'; }
bool IsBreak(std::uint8_t c) { return c == '\r' || c == '\n'; }

void ResolvePrefixes(std::string_view text, UINT format, TLaidOutText& out) {
  const bool prefixes = !(format & DT_NOPREFIX);
  const bool underline = !(format & DT_HIDEPREFIX);
  const bool single = (format & DT_SINGLELINE) != 0;
  bool pending = false;  // the next character follows a prefix `&`
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t c = std::uint8_t(text[i]);
    if (prefixes && c == '&' && !pending) {
      pending = true;
      continue;
    }
    if (single && IsBreak(c)) {
      pending = false;
      continue;
    }
    // `&&` is a literal ampersand, not an underlined one.
    const bool underlined = pending && underline && c != '&' && !IsBreak(c);
    out.Bytes.push_back(c);
    out.Underline.push_back(underlined ? 1 : 0);
    pending = false;
  }
}

class TLineBuilder {
 public:
  TLineBuilder(TLaidOutText& out, TFontFace& face, UINT format)
      : FOut(out), FFace(face) {
    if (format & DT_EXPANDTABS) {
      int chars = (format & DT_TABSTOP) ? int((format >> 8) & 0xFF) : kDefaultTabChars;
      if (chars <= 0) chars = kDefaultTabChars;
      FTabStop = chars * face.AveCharWidth();
    }
  }

  // The room character i takes when it starts at x.
  int AdvanceAt(int i, int x) {
    const std::uint8_t c = FOut.Bytes[std::size_t(i)];
    if (c != '\t') return FFace.Advance(c);
    if (FTabStop <= 0) {
      if (FBlank < 0) FBlank = FFace.Advance(' ');  // only now: text without tabs never loads the blank
      return FBlank;
    }
    return (x / FTabStop + 1) * FTabStop - x;
  }

  // Lays characters [begin, end) out on one line from x = 0 and records it.
  void Emit(int begin, int end) {
    int x = 0;
    for (int i = begin; i < end; ++i) {
      const int a = AdvanceAt(i, x);
      FOut.X[std::size_t(i)] = x;
      FOut.Advance[std::size_t(i)] = a;
      x += a;
    }
    FOut.Lines.push_back({begin, end, x});
    FOut.MaxWidth = std::max(FOut.MaxWidth, x);
  }

  // Wraps characters [begin, end) of one hard line into lines no wider than width.
  void Wrap(int begin, int end, int width) {
    int start = begin;
    while (true) {
      int x = 0;
      int wrapAt = -1;  // where the line may end: the first blank after a word
      int resume = -1;  // the first character after those blanks
      bool afterWord = false;
      int i = start;
      for (; i < end; ++i) {
        const std::uint8_t c = FOut.Bytes[std::size_t(i)];
        const int a = AdvanceAt(i, x);
        if (IsBlank(c)) {
          // Blanks never wrap the line themselves: they hang past the edge until the next word shows up.
          if (afterWord) {
            wrapAt = i;
            afterWord = false;
          }
          resume = -1;
          x += a;
          continue;
        }
        if (wrapAt >= 0 && resume < 0) resume = i;
        if (x + a > width && i > start) break;
        afterWord = true;
        x += a;
      }
      if (i >= end) {
        Emit(start, end);
        return;
      }
      if (wrapAt >= 0) {
        Emit(start, wrapAt);
        start = resume;
      } else {
        Emit(start, i);
        start = i;
      }
    }
  }

 private:
  TLaidOutText& FOut;
  TFontFace& FFace;
  int FBlank = -1;
  int FTabStop = 0;
};

}  // namespace

void LayoutText(std::string_view text, UINT tabsAndFormat, int width, TFontFace& face, TLaidOutText& out) {
  const UINT format = (tabsAndFormat & DT_TABSTOP) ? tabsAndFormat & ~kTabSizeBits : tabsAndFormat;
  out.Bytes.clear();
  out.Underline.clear();
  out.Lines.clear();
  out.MaxWidth = 0;
  ResolvePrefixes(text, format, out);
  out.X.assign(out.Bytes.size(), 0);
  out.Advance.assign(out.Bytes.size(), 0);
  if (out.Bytes.empty()) return;

  TLineBuilder builder(out, face, tabsAndFormat);
  const int n = int(out.Bytes.size());
  if (format & DT_SINGLELINE) {
    builder.Emit(0, n);
    return;
  }
  const bool wrap = (format & DT_WORDBREAK) != 0;
  int begin = 0;
  while (begin <= n) {
    int end = begin;
    while (end < n && !IsBreak(out.Bytes[std::size_t(end)])) ++end;
    // Text ending in a line break has no empty line after it.
    if (end == n && begin == n && n > 0 && IsBreak(out.Bytes[std::size_t(n - 1)])) break;
    if (wrap && end > begin) {
      builder.Wrap(begin, end, width);
    } else {
      builder.Emit(begin, end);
    }
    if (end >= n) break;
    // CR LF is one break; a lone CR or LF is one too.
    begin = end + ((out.Bytes[std::size_t(end)] == '\r' && end + 1 < n && out.Bytes[std::size_t(end) + 1] == '\n') ? 2 : 1);
  }
}

}  // namespace vcl
