#include "form_description.h"

#include <strings.h>

#include <utility>

#include "classes/reader.h"
#include "classes/writer.h"

namespace Chart {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsDigit(c) || c == '_' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// The line a reader's message names ("... on line 12"), else 1.
int LineOf(const std::string& Message) {
  for (std::size_t at = Message.find("line "); at != std::string::npos; at = Message.find("line ", at + 1)) {
    std::size_t end = at + 5;
    while (end < Message.size() && IsDigit(Message[end])) ++end;
    if (end > at + 5) return std::stoi(Message.substr(at + 5, end - at - 5));
  }
  return 1;
}

// Where the class name of the first line `object Name: TClass` lies in Line: its start and length (0 when the line
// is no object header).
std::pair<std::size_t, std::size_t> RootClassSpan(const std::string& Line) {
  std::size_t i = 0;
  const auto skipSpace = [&] {
    while (i < Line.size() && (Line[i] == ' ' || Line[i] == '\t')) ++i;
  };
  const auto name = [&] {
    const std::size_t start = i;
    while (i < Line.size() && IsNameChar(Line[i])) ++i;
    return Line.substr(start, i - start);
  };
  skipSpace();
  const std::string keyword = name();
  if (strcasecmp(keyword.c_str(), "object") != 0 && strcasecmp(keyword.c_str(), "inherited") != 0 &&
      strcasecmp(keyword.c_str(), "inline") != 0) {
    return {0, 0};
  }
  skipSpace();
  const std::size_t first = i;
  std::string word = name();
  skipSpace();
  if (i < Line.size() && Line[i] == ':') {  // `Name: TClass`; without a colon the word is the class
    ++i;
    skipSpace();
    const std::size_t start = i;
    word = name();
    return {start, word.size()};
  }
  return {first, word.size()};
}

}  // namespace

std::string RootClassOf(const std::string& Text) {
  const std::string firstLine = Text.substr(0, Text.find('\n'));
  const auto [start, length] = RootClassSpan(firstLine);
  return firstLine.substr(start, length);
}

Velmorin::THierarchyPlace* ReadFormDescription(const TSourceText& Source, vcl::TForm* Holder) {
  Velmorin::Register();  // the description creates places and members by class name
  try {
    vcl::ReadRootComponent(std::string_view(Source.Text()).substr(Source.Start()), Holder);
  } catch (const vcl::Exception& e) {
    throw EChartInput(Source.Name() + ":" + std::to_string(LineOf(e.Message())) + ":1: " + e.Message());
  }
  for (int i = 0; i < Holder->ComponentCount(); ++i) {
    if (auto* place = dynamic_cast<Velmorin::THierarchyPlace*>(Holder->Components(i))) return place;
  }
  throw EChartInput(Source.Name() + ":1:1: the form description holds no hierarchy place (THierarchyPlace)");
}

std::string WriteFormDescription(vcl::TForm* Holder, const std::string& RootClass) {
  std::string text = vcl::WriteComponent(Holder);
  if (RootClass.empty()) return text;
  const auto [start, length] = RootClassSpan(text.substr(0, text.find('\n')));
  if (length > 0) text.replace(start, length, RootClass);
  return text;
}

}  // namespace Chart
