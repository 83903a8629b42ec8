/*
 * Loads a chart file or standard input into memory and turns byte offsets into error positions.
 * ReadSourceText returns the raw bytes in a TSourceText, whose constructor notes where the content
 * starts after a byte-order mark. Loading does not validate: a caller has to run CheckUtf8, which
 * throws through ErrorAt, and that in turn gets its line and column from PosOf.
 */
#include "source_text.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace Chart {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at Text[i], or 0 when it is not one (overlong forms, surrogates
// and code points past U+10FFFF included, as RFC 3629 says).
std::size_t Utf8Length(std::string_view Text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(Text[k]); };
  const unsigned char c = at(i);
  if (c < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    // The narrowed second byte does the exclusions: E0 80 would be overlong, ED A0 would begin the
    // surrogate U+D800, and F4 90 would be U+110000.
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A character cut off by the end of the text is malformed; this also keeps the reads below in
  // bounds.
  if (i + length > Text.size()) return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!IsContinuation(at(i + k))) return 0;
  }
  return length;
}

}  // namespace

TSourceText::TSourceText(std::string Name, std::string Text) : FName(std::move(Name)), FText(std::move(Text)) {
  // Tests FText because the parameter Text has already been moved from.
  if (std::string_view(FText).starts_with(kByteOrderMark)) FStart = kByteOrderMark.size();
}

TSourcePos TSourceText::PosOf(std::size_t Offset) const {
  TSourcePos pos;
  const std::size_t end = std::min(Offset, FText.size());
  for (std::size_t i = FStart; i < end; ++i) {
    const char c = FText[i];
    if (c == '\n' || (c == '\r' && (i + 1 >= FText.size() || FText[i + 1] != '\n'))) {
      ++pos.Line;
      pos.Column = 1;
    } else if (c != '\r' && !IsContinuation(static_cast<unsigned char>(c))) {
      ++pos.Column;
    }
  }
  return pos;
}

EChartInput TSourceText::ErrorAt(std::size_t Offset, const std::string& What) const {
  const TSourcePos pos = PosOf(Offset);
  return EChartInput(FName + ":" + std::to_string(pos.Line) + ":" + std::to_string(pos.Column) + ": " + What);
}

void TSourceText::CheckUtf8() const {
  const std::string_view text = FText;
  for (std::size_t i = FStart; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) throw ErrorAt(i, "not UTF-8 text (a malformed byte sequence)");
    i += length;
  }
}

TSourceText ReadSourceText(const std::string& Path) {
  if (Path == "-") {
    std::ostringstream text;
    // Empty input sets the fail state on text, not the bad state on cin, so it yields an empty
    // text and no error.
    text << std::cin.rdbuf();
    if (std::cin.bad()) throw EChartInput("-: cannot read standard input");
    return TSourceText("-", std::move(text).str());
  }
  std::ifstream file(Path, std::ios::binary);
  if (!file) throw EChartInput(Path + ": cannot read: " + std::strerror(errno));
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw EChartInput(Path + ": cannot read: " + std::strerror(errno));
  return TSourceText(Path, std::move(text));
}

}  // namespace Chart
