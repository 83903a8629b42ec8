// The parsed form of a description: objects with their property assignments, checked for syntax before any
// component is created.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct TFormValue {
  enum class TKind { Integer, String, Ident, Set };
  TKind Kind = TKind::Integer;
  std::int64_t Int = 0;
  std::string Text;                   // the identifier, or the string's bytes
  std::vector<std::string> Elements;  // a set's element names
};

struct TFormProperty {
  std::string Name;  // possibly dotted: Font.Name
  TFormValue Value;
  int Line = 0;
};

struct TFormObject {
  std::string Name;  // empty for an unnamed object (`object TButton`)
  std::string ClassName;
  int Line = 0;
  std::vector<TFormProperty> Properties;
  std::vector<std::unique_ptr<TFormObject>> Children;
};

// Raises EParserError "<what> on line N".
std::unique_ptr<TFormObject> ParseFormText(std::string_view Text);

}  // namespace vcl
