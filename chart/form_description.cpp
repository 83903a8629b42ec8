#include "form_description.h"

#include <regex>

#include "classes/reader.h"
#include "classes/writer.h"

namespace Chart {

namespace {

// The line a reader's message names ("... on line 12"), else 1.
int LineOf(const std::string& Message) {
  static const std::regex line(R"(\bline (\d+))");
  std::smatch match;
  if (std::regex_search(Message, match, line)) return std::stoi(match[1].str());
  return 1;
}

const std::regex& ObjectHeader() {
  static const std::regex header(R"(^\s*(object|inherited|inline)\s+(\w+\s*:\s*)?(\w+))", std::regex::icase);
  return header;
}

}  // namespace

std::string RootClassOf(const std::string& Text) {
  std::smatch match;
  const std::string firstLine = Text.substr(0, Text.find('\n'));
  if (std::regex_search(firstLine, match, ObjectHeader())) return match[3].str();
  return {};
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
  const std::size_t end = text.find('\n');
  std::string firstLine = text.substr(0, end);
  std::smatch match;
  if (std::regex_search(firstLine, match, ObjectHeader())) {
    firstLine.replace(std::size_t(match.position(3)), std::size_t(match.length(3)), RootClass);
    text.replace(0, end, firstLine);
  }
  return text;
}

}  // namespace Chart
