/*
 * Turns the text of a form description into a tree of TFormObject nodes, by recursive descent with
 * one token of lookahead. Next reads a token into FToken, FValue, FInt and FTokenLine; the parse
 * methods test that token and call Next once they have used it. So a parse method starts on the
 * first token of its construct and returns on the first token after it. A syntax error throws at
 * once, and no partial tree reaches the caller.
 */
#include "parser.h"

#include <limits>

#include "base/sysutils.h"
#include "classes/consts.h"
#include "classes/reader.h"
#include "classes/typinfo.h"

namespace vcl {

namespace {

// Quoted and CharCode both leave string bytes in FValue, while Integer leaves its number in FInt.
// A byte that starts no other token becomes a Symbol, so it is the parser that rejects it.
enum class TToken { End, Ident, Integer, Quoted, CharCode, Symbol };

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class TParser {
 public:
  explicit TParser(std::string_view text) : FText(text) { Next(); }

  std::unique_ptr<TFormObject> ParseRoot() {
    auto root = ParseObject(1);
    // Text after the root's `end` is an error, so a second root object is refused.
    if (FToken != TToken::End) Error(strings::SEndOfTextExpected);
    return root;
  }

 private:
  [[noreturn]] void Error(const std::string& what) const {
    throw EParserError(Format(strings::SParseError, what.c_str(), FTokenLine));
  }
  [[noreturn]] void Expected(const char* what) const { Error(Format(strings::SCharExpected, what)); }

  // Keywords are plain identifiers matched without regard to case, and only where the grammar
  // looks for them.
  bool IsKeyword(std::string_view word) const { return FToken == TToken::Ident && SameText(FValue, word); }
  bool IsSymbol(char c) const { return FToken == TToken::Symbol && FValue.size() == 1 && FValue[0] == c; }

  std::string TakeIdent() {
    if (FToken != TToken::Ident) Error(strings::SIdentifierExpected);
    // Taken before Next, which clears FValue and refills it.
    std::string s = std::move(FValue);
    Next();
    return s;
  }
  std::string TakeSimpleIdent() {
    if (FToken != TToken::Ident || FValue.find('.') != std::string::npos) Error(strings::SIdentifierExpected);
    return TakeIdent();
  }

  std::unique_ptr<TFormObject> ParseObject(int depth) {
    // The root has depth 1. The limit bounds the recursion, so deeply nested text ends in an error
    // and not in an exhausted stack.
    if (depth > MaxObjectNesting) Error(strings::SNestingTooDeep);
    if (!IsKeyword("object")) Expected("object");
    auto obj = std::make_unique<TFormObject>();
    obj->Line = FTokenLine;
    Next();
    std::string first = TakeSimpleIdent();
    // Only the token after the first identifier tells what it was: in `object Button1: TButton` it
    // is the name, in `object TButton` the class.
    if (IsSymbol(':')) {
      Next();
      obj->Name = std::move(first);
      obj->ClassName = TakeSimpleIdent();
    } else {
      obj->ClassName = std::move(first);
    }
    // Properties come before nested objects: once a child has been read, another property line
    // fails the check for `end`.
    while (FToken == TToken::Ident && !IsKeyword("object") && !IsKeyword("end")) {
      TFormProperty prop;
      prop.Line = FTokenLine;
      prop.Name = TakeIdent();
      if (!IsSymbol('=')) Expected("=");
      Next();
      prop.Value = ParseValue();
      obj->Properties.push_back(std::move(prop));
    }
    while (IsKeyword("object")) obj->Children.push_back(ParseObject(depth + 1));
    if (!IsKeyword("end")) Expected("end");
    Next();
    return obj;
  }

  TFormValue ParseValue() {
    TFormValue v;
    if (FToken == TToken::Integer) {
      v.Kind = TFormValue::TKind::Integer;
      v.Int = FInt;
      Next();
    } else if (IsSymbol('-')) {
      Next();
      if (FToken != TToken::Integer) Error(strings::SNumberExpected);
      // $8000000000000000 reads as the lowest 64-bit value, which has no positive counterpart, so
      // negating it would overflow.
      if (FInt == std::numeric_limits<std::int64_t>::min()) Error(strings::SInvalidNumber);
      v.Kind = TFormValue::TKind::Integer;
      v.Int = -FInt;
      Next();
    } else if (FToken == TToken::Quoted || FToken == TToken::CharCode) {
      v.Kind = TFormValue::TKind::String;
      while (true) {
        // Neighbouring pieces join without a `+`: 'It'#39's' gives It's. After a `+` another piece
        // must follow.
        while (FToken == TToken::Quoted || FToken == TToken::CharCode) {
          v.Text += FValue;
          Next();
        }
        if (!IsSymbol('+')) break;
        Next();
        if (FToken != TToken::Quoted && FToken != TToken::CharCode) Error(strings::SStringExpected);
      }
    } else if (FToken == TToken::Ident) {
      v.Kind = TFormValue::TKind::Ident;
      v.Text = TakeIdent();
    } else if (IsSymbol('[')) {
      v.Kind = TFormValue::TKind::Set;
      Next();
      // `[]` is a valid empty set. A comma must be followed by a name, so `[a,]` is an error.
      if (!IsSymbol(']')) {
        while (true) {
          v.Elements.push_back(TakeSimpleIdent());
          if (IsSymbol(']')) break;
          if (!IsSymbol(',')) Expected("]");
          Next();
        }
      }
      Next();
    } else {
      Error(strings::SInvalidPropertyValue);
    }
    return v;
  }

  // ---- lexer ----

  void Next() {
    SkipBlanks();
    // Set after the blanks are skipped and before lexing, so errors raised inside a token also
    // report the line it starts on.
    FTokenLine = FLine;
    FValue.clear();
    if (FPos >= FText.size()) {
      FToken = TToken::End;
      return;
    }
    const char c = FText[FPos];
    if (IsIdentStart(c)) {
      LexIdent();
    } else if (IsDigit(c)) {
      LexDecimal();
    } else if (c == '$') {
      LexHex();
    } else if (c == '\'') {
      LexQuoted();
    } else if (c == '#') {
      LexCharCode();
    } else {
      FToken = TToken::Symbol;
      FValue.assign(1, c);
      ++FPos;
    }
  }

  void SkipBlanks() {
    while (FPos < FText.size()) {
      const char c = FText[FPos];
      if (c == '\n') {
        // Only the line feed counts, so a CR LF pair is one line. No token spans lines, so this is
        // the one place that advances FLine.
        ++FLine;
      } else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') {
        break;
      }
      ++FPos;
    }
  }

  void LexIdent() {
    // A dotted name (Font.Name) is one token; a dot must be followed by another identifier.
    const std::size_t start = FPos;
    while (true) {
      while (FPos < FText.size() && IsIdentChar(FText[FPos])) ++FPos;
      if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsIdentStart(FText[FPos + 1])) {
        ++FPos;
        continue;
      }
      break;
    }
    FToken = TToken::Ident;
    FValue.assign(FText.substr(start, FPos - start));
  }

  void CheckNumberEnd() {
    // Without this, `12Top` would split into a number and an identifier, and `1.5` into three
    // tokens.
    if (FPos < FText.size() && (IsIdentChar(FText[FPos]) || FText[FPos] == '.')) Error(strings::SInvalidNumber);
  }

  void LexDecimal() {
    std::uint64_t value = 0;
    while (FPos < FText.size() && IsDigit(FText[FPos])) {
      value = value * 10 + std::uint64_t(FText[FPos] - '0');
      if (value > std::uint64_t(std::numeric_limits<std::int64_t>::max())) Error(strings::SInvalidNumber);
      ++FPos;
    }
    CheckNumberEnd();
    FToken = TToken::Integer;
    FInt = std::int64_t(value);
  }

  void LexHex() {
    ++FPos;
    std::uint64_t value = 0;
    int digits = 0;
    while (FPos < FText.size() && HexValue(FText[FPos]) >= 0) {
      // Sixteen digits fill 64 bits. Leading zeros count as digits too.
      if (++digits > 16) Error(strings::SInvalidNumber);
      value = (value << 4) | std::uint64_t(HexValue(FText[FPos]));
      ++FPos;
    }
    if (digits == 0) Error(strings::SInvalidNumber);
    CheckNumberEnd();
    FToken = TToken::Integer;
    // Up to eight digits are a 32-bit pattern, as colours are written: $FF000005 is a negative Integer.
    FInt = digits <= 8 ? std::int64_t(std::int32_t(std::uint32_t(value))) : std::int64_t(value);
  }

  void LexQuoted() {
    ++FPos;
    while (true) {
      // Tested before each character, so a string left open ends in an error on its own line and
      // does not swallow the next.
      if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r') Error(strings::SInvalidString);
      const char c = FText[FPos++];
      if (c == '\'') {
        // A doubled quote stands for one quote: 'It''s' gives It's, and '' alone is the empty
        // string.
        if (FPos < FText.size() && FText[FPos] == '\'') {
          FValue += '\'';
          ++FPos;
        } else {
          break;
        }
      } else {
        FValue += c;
      }
    }
    FToken = TToken::Quoted;
  }

  void LexCharCode() {
    ++FPos;
    std::uint32_t cp = 0;
    int digits = 0;
    // `#65` and `#$41` are the same byte.
    const bool hex = FPos < FText.size() && FText[FPos] == '$';
    if (hex) ++FPos;
    while (FPos < FText.size() && (hex ? HexValue(FText[FPos]) >= 0 : IsDigit(FText[FPos]))) {
      cp = cp * (hex ? 16 : 10) + std::uint32_t(hex ? HexValue(FText[FPos]) : FText[FPos] - '0');
      // Strings are ANSI bytes (Windows-1252 for ANSI_CHARSET text): a character code is one byte.
      if (cp > 0xFF) Error(strings::SInvalidString);
      ++digits;
      ++FPos;
    }
    if (digits == 0) Error(strings::SInvalidString);
    CheckNumberEnd();
    FToken = TToken::CharCode;
    FValue += char(cp);
  }

  std::string_view FText;
  std::size_t FPos = 0;
  int FLine = 1;
  int FTokenLine = 1;
  TToken FToken = TToken::End;
  // The identifier as written, the string bytes with quotes and codes resolved, or the symbol;
  // empty for Integer and End.
  std::string FValue;
  std::int64_t FInt = 0;
};

}  // namespace

// The tree holds its own copies of names and strings, so Text need only live until this returns.
std::unique_ptr<TFormObject> ParseFormText(std::string_view Text) { return TParser(Text).ParseRoot(); }

// Builds the tree and drops it: returning without an exception means the syntax was accepted.
void ParseFormDescription(std::string_view Text) { ParseFormText(Text); }

}  // namespace vcl
