// The text of a chart file as read, with what every reader of it shares: its name for messages, the line and
// column of a byte offset, and the error that carries a `FILE:LINE:COLUMN: what is wrong` message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/sysutils.h"

namespace Chart {

// Bad input: the message is complete (`FILE:LINE:COLUMN: what is wrong`), ready for standard error.
class EChartInput : public vcl::Exception {
 public:
  using vcl::Exception::Exception;
};

// A line and a column, both from 1; the column counts characters (UTF-8 code points), not bytes.
struct TSourcePos {
  int Line = 1;
  int Column = 1;
};

class TSourceText {
 public:
  // Name is what messages call the file: its path, or "-" for standard input.
  TSourceText(std::string Name, std::string Text);

  const std::string& Name() const { return FName; }
  // The whole text, a byte-order mark included.
  const std::string& Text() const { return FText; }
  // Where the content starts: after a UTF-8 byte-order mark, if any.
  std::size_t Start() const { return FStart; }
  bool HasByteOrderMark() const { return FStart != 0; }

  // The line and column of the byte at Offset. Counted on demand from the start, since it is asked only for a
  // message: the readers keep bare offsets.
  TSourcePos PosOf(std::size_t Offset) const;
  // An EChartInput naming the place of Offset: `NAME:LINE:COLUMN: What`.
  [[nodiscard]] EChartInput ErrorAt(std::size_t Offset, const std::string& What) const;
  // Raises, at the first byte that does not start or continue a well-formed UTF-8 character.
  void CheckUtf8() const;

 private:
  std::string FName;
  std::string FText;
  std::size_t FStart = 0;
};

// Reads Path whole, or standard input for "-"; raises EChartInput "NAME: cannot read: REASON".
TSourceText ReadSourceText(const std::string& Path);

}  // namespace Chart
