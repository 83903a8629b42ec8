// The memory budget of every face's glyph bitmaps: once their total passes it, the least recently drawn bitmaps
// are dropped (their metrics stay, so measuring never renders again) and rendered anew when next drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl {

class TFontFace;

// 32 MiB: a caption of a few dozen glyphs at the largest character height fits, so no single drawing evicts its
// own glyphs, while a process drawing many sizes stays bounded.
constexpr std::size_t DefaultGlyphBudget = std::size_t(32) << 20;

// Advances on every use of a glyph bitmap; a bitmap's last use orders the eviction.
inline std::uint64_t GGlyphUseClock = 0;

class TGlyphBudget {
 public:
  static TGlyphBudget& Shared();

  void Register(TFontFace* face);
  void Unregister(TFontFace* face);
  // A face kept `bytes` more of bitmaps. Beyond the budget the least recently used bitmaps of every face are
  // dropped, never the one just added (`keep` of `keepFace`), until a quarter of the budget is free again, so that
  // evicting is rare however many glyphs there are.
  void Added(std::size_t bytes, TFontFace* keepFace, std::uint8_t keep);
  void Removed(std::size_t bytes) { FBytes -= bytes; }

  std::size_t Bytes() const { return FBytes; }
  std::size_t Budget() const { return FBudget; }
  void SetBudget(std::size_t bytes);

 private:
  void Evict(TFontFace* keepFace, std::uint8_t keep);

  std::vector<TFontFace*> FFaces;
  std::size_t FBytes = 0;
  std::size_t FBudget = DefaultGlyphBudget;
};

}  // namespace vcl
