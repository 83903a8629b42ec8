/*
 * Turns a component tree into description text: nested "object ... end" blocks with one "Name =
 * value" entry per written property. WriteComponent marks the tree as being written, then a
 * TWriterImpl walks it depth first, appending everything to one string that is moved out at the
 * end. PropertyValueText uses the same value formatting for a single property, with no root,
 * marking or filtering.
 */
#include "classes/writer.h"

#include <vector>

#include "base/sysutils.h"
#include "classes/typinfo.h"

namespace vcl {

namespace {

// Counted in bytes of the raw value; quotes and #n codes can make the written line longer.
constexpr std::size_t kLineChunk = 64;
// Bounds the recursion through sub-objects, so a chain that leads back to itself still ends;
// deeper ones are left out silently.
constexpr int kMaxSubObjectDepth = 16;

// 'text' with '' for a quote and #n for control characters; bytes from 128 up (UTF-8) stay inside the quotes.
std::string QuoteString(std::string_view s) {
  // The loop below would give no text at all for an empty value.
  if (s.empty()) return "''";
  std::string out;
  bool quoted = false;
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    // Control characters close the open quotes first: a, line feed, b becomes 'a'#10'b'.
    if (c < 32 || c == 127) {
      if (quoted) out += '\'';
      quoted = false;
      out += '#';
      out += std::to_string(c);
    } else {
      if (!quoted) out += '\'';
      quoted = true;
      if (ch == '\'') out += '\'';
      out += ch;
    }
  }
  if (quoted) out += '\'';
  return out;
}

std::string OrdinalText(const TPropInfo& p, std::int64_t v) {
  std::string ident;
  switch (p.Kind) {
    case TTypeKind::Integer:
      if (IntToIdent(v, ident, p.Idents)) return ident;
      return std::to_string(v);
    case TTypeKind::Color:
      if (IntToIdent(v, ident, p.Idents)) return ident;
      // Only the low 32 bits are kept, so -1 gives $FFFFFFFF and 255 gives $000000FF.
      return Format("$%08X", static_cast<unsigned>(static_cast<std::uint32_t>(v)));
    case TTypeKind::Boolean:
      return v ? "True" : "False";
    case TTypeKind::Enumeration:
      // A value without a name falls back to its number, so nothing indexes past Names.
      if (v >= 0 && v < std::int64_t(p.Names.size())) return p.Names[std::size_t(v)];
      return std::to_string(v);
    case TTypeKind::Set: {
      std::string out = "[";
      const auto bits = static_cast<std::uint64_t>(v);
      // Bit i stands for Names[i]: with names a, b, c the value 5 gives [a, c]. The limit of 64
      // keeps the shift defined; set bits without a name are dropped.
      for (std::size_t i = 0; i < p.Names.size() && i < 64; ++i) {
        if (bits & (std::uint64_t(1) << i)) {
          if (out.size() > 1) out += ", ";
          out += p.Names[i];
        }
      }
      return out + "]";
    }
    default:
      return std::to_string(v);
  }
}

class TWriterImpl {
 public:
  explicit TWriterImpl(TComponent* root) : FRoot(root) {}

  void WriteObject(TComponent* c, int indent) {
    Indent(indent);
    FOut += "object ";
    if (!c->Name().empty()) FOut += c->Name() + ": ";
    FOut += c->ClassName();
    FOut += '\n';
    WriteProperties(*c, "", indent + 2, 0);
    // Children come after the properties, inside the parent's block, two columns deeper.
    c->GetChildren([&](TComponent* child) { WriteObject(child, indent + 2); }, FRoot);
    Indent(indent);
    FOut += "end\n";
  }

  std::string Take() { return std::move(FOut); }

  // The value's text, or nothing when a description cannot express it (a closure bound by code, a reference to an
  // unnamed component).
  bool ValueText(TObject& obj, const TPropInfo& p, std::string& text) const {
    switch (p.Kind) {
      case TTypeKind::String:
        text = QuoteString(p.GetStr(obj));
        return true;
      case TTypeKind::Component: {
        TComponent* target = p.GetComponent(obj);
        if (!target || target->Name().empty()) return false;
        // The owner's name is added only when the target belongs to a named owner other than the
        // root. With a null FRoot, as in PropertyValueText, every target with a named owner is
        // qualified.
        if (target == FRoot || target->Owner() == FRoot || !target->Owner() || target->Owner()->Name().empty()) {
          text = target->Name();
        } else {
          text = target->Owner()->Name() + "." + target->Name();
        }
        return true;
      }
      case TTypeKind::Method: {
        const TMethodRef m = p.GetMethod(obj);
        if (!m.Assigned || m.Name.empty()) return false;
        text = m.Name;
        return true;
      }
      case TTypeKind::Class:
        return false;
      default:
        text = OrdinalText(p, p.GetOrd(obj));
        return true;
    }
  }

 private:
  void Indent(int n) { FOut.append(std::size_t(n), ' '); }

  void WriteProperties(TObject& obj, const std::string& prefix, int indent, int depth) {
    for (const TPropInfo* p : obj.ClassType()->Properties()) {
      if (!p->IsStored(obj)) continue;
      // Handled before the default test, so defaults are judged per sub-property. Sub-objects open
      // no block: their properties are flattened into dotted names such as Font.Height at the same
      // indent.
      if (p->Kind == TTypeKind::Class) {
        TPersistent* sub = p->GetObject(obj);
        if (sub && depth < kMaxSubObjectDepth) WriteProperties(*sub, prefix + p->Name + ".", indent, depth + 1);
        continue;
      }
      if (p->IsDefaultValue(obj)) continue;
      if (p->Kind == TTypeKind::String) {
        WriteString(prefix + p->Name, p->GetStr(obj), indent);
        continue;
      }
      std::string text;
      // Asked before anything is appended, so a value without text leaves no half-written line.
      if (!ValueText(obj, *p, text)) continue;
      Indent(indent);
      FOut += prefix + p->Name + " = " + text + "\n";
    }
  }

  void WriteString(const std::string& name, const std::string& value, int indent) {
    Indent(indent);
    FOut += name + " =";
    if (value.size() <= kLineChunk) {
      // Piece by piece: GCC 12 warns -Wrestrict (a false positive inside std::string) on " " + QuoteString(...).
      FOut += ' ';
      FOut += QuoteString(value);
      FOut += '\n';
      return;
    }
    FOut += "\n";
    std::size_t start = 0;
    // A value of 150 ASCII bytes gives pieces of 64, 64 and 22, the first two ending in " +". The
    // end never backs up to start, so the loop advances even on a long run of continuation bytes.
    while (start < value.size()) {
      std::size_t end = std::min(value.size(), start + kLineChunk);
      // Keep a UTF-8 sequence on one line.
      while (end < value.size() && end > start + 1 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
      Indent(indent + 2);
      FOut += QuoteString(std::string_view(value).substr(start, end - start));
      FOut += end < value.size() ? " +\n" : "\n";
      start = end;
    }
  }

  TComponent* FRoot;
  std::string FOut;
};

// csWriting on Root and on everything written inside it for the length of a scope; on exit, on every path, cleared
// again on those that did not have it before. WriteComponent holds one while it writes.
class TWritingMarks {
 public:
  explicit TWritingMarks(TComponent* Root) { Mark(Root, Root); }
  ~TWritingMarks() {
    for (TComponent* c : FMarked) c->EndWriting();
  }
  TWritingMarks(const TWritingMarks&) = delete;
  TWritingMarks& operator=(const TWritingMarks&) = delete;

 private:
  void Mark(TComponent* Component, TComponent* Root) {
    // A component already marked is not recorded, so an inner scope leaves an outer scope's mark
    // alone; its children are visited all the same.
    if (!Component->ComponentState().Contains(csWriting)) {
      FMarked.reserve(FMarked.size() + 1);  // room first, so a component marked is always one to unmark
      Component->BeginWriting();
      FMarked.push_back(Component);
    }
    Component->GetChildren([&](TComponent* child) { Mark(child, Root); }, Root);
  }

  std::vector<TComponent*> FMarked;
};

}  // namespace

std::string WriteComponent(TComponent* Root) {
  // Declared first, so the marks are set before any property is read and cleared only after the
  // text has been taken.
  const TWritingMarks writing(Root);
  TWriterImpl impl(Root);
  impl.WriteObject(Root, 0);
  return impl.Take();
}

// An empty result means the value has no text; an empty string property gives two quotes instead.
// Long strings are not split here.
std::string PropertyValueText(TObject& Instance, const TPropInfo& Prop) {
  std::string text;
  TWriterImpl impl(nullptr);
  if (!impl.ValueText(Instance, Prop, text)) return {};
  return text;
}

}  // namespace vcl
