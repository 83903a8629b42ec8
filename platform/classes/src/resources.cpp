/*
 * Keeps a list of named byte blocks, each entered by the constructor of a TResourceRegistration
 * and removed by its destructor. Lookups return a view of the registered bytes, not a copy.
 */
#include "classes/resources.h"

#include <string>
#include <vector>

#include "base/sysutils.h"
#include "classes/typinfo.h"

namespace vcl {

namespace {
// Holds bare pointers, so name and data must stay valid while the entry is listed.
struct TResourceEntry {
  const char* Name;
  const unsigned char* Data;
  std::size_t Size;
};
// Constructed by the first registration, so it outlives every static registration (destroyed in reverse order).
std::vector<TResourceEntry>& Entries() {
  static std::vector<TResourceEntry> entries;
  return entries;
}
}  // namespace

TResourceRegistration::TResourceRegistration(const char* name, const unsigned char* data, std::size_t size)
    : FName(name), FData(data) {
  Entries().push_back({name, data, size});
}

TResourceRegistration::~TResourceRegistration() {
  auto& entries = Entries();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    // Compares addresses, not text, so another registration under the same name keeps its entry.
    if (it->Name == FName && it->Data == FData) {
      entries.erase(it);
      break;
    }
  }
}

std::optional<std::span<const unsigned char>> FindResource(std::string_view name) {
  const auto& entries = Entries();
  // Newest first: a later registration hides an earlier one of the same name until it is removed.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (SameText(it->Name, name)) return std::span<const unsigned char>(it->Data, it->Size);
  }
  return std::nullopt;
}

std::span<const unsigned char> LoadResource(std::string_view name) {
  auto found = FindResource(name);
  if (!found) throw EResNotFound(Format(strings::SResNotFound, std::string(name).c_str()));
  return *found;
}

}  // namespace vcl
