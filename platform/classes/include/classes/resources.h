// Built-in resources: named byte blobs compiled into the program (form descriptions, icons), registered by static
// TResourceRegistration objects that the build generates with velmorin_resource(target NAME file).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace vcl {

// Registers `size` bytes at `data` under `name` (case-insensitive) for the life of the object. The data must
// outlive the registration; generated code registers static arrays. A later registration of a name hides an
// earlier one until it goes.
class TResourceRegistration {
 public:
  TResourceRegistration(const char* name, const unsigned char* data, std::size_t size);
  ~TResourceRegistration();
  TResourceRegistration(const TResourceRegistration&) = delete;
  TResourceRegistration& operator=(const TResourceRegistration&) = delete;

 private:
  const char* FName;
  const unsigned char* FData;
};

std::optional<std::span<const unsigned char>> FindResource(std::string_view name);
// As FindResource, but raises EResNotFound "Resource %s not found".
std::span<const unsigned char> LoadResource(std::string_view name);

}  // namespace vcl
