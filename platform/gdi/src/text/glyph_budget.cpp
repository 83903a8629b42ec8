/*
 * Totals the bytes of the faces' glyph bitmaps and, past the budget, has the faces drop those used
 * longest ago. A drop goes through the face's DropBitmap, which calls Removed, so the total falls
 * while the eviction loop runs.
 */
#include "text/glyph_budget.h"

#include <algorithm>

#include "text/font_face.h"

namespace vcl {

TGlyphBudget& TGlyphBudget::Shared() {
  static TGlyphBudget budget;
  return budget;
}

void TGlyphBudget::Register(TFontFace* face) { FFaces.push_back(face); }

void TGlyphBudget::Unregister(TFontFace* face) {
  FFaces.erase(std::remove(FFaces.begin(), FFaces.end(), face), FFaces.end());
}

void TGlyphBudget::Added(std::size_t bytes, TFontFace* keepFace, std::uint8_t keep) {
  FBytes += bytes;
  if (FBytes > FBudget) Evict(keepFace, keep);
}

void TGlyphBudget::SetBudget(std::size_t bytes) {
  FBudget = bytes;
  // No registered face is null, so this spares no bitmap.
  if (FBytes > FBudget) Evict(nullptr, 0);
}

void TGlyphBudget::Evict(TFontFace* keepFace, std::uint8_t keep) {
  struct TEntry {
    std::uint64_t LastUse;
    TFontFace* Face;
    std::uint8_t Byte;
  };
  std::vector<TEntry> entries;
  for (TFontFace* face : FFaces)
    face->ForEachBitmap([&](std::uint8_t byte, std::uint64_t lastUse) {
      if (face != keepFace || byte != keep) entries.push_back({lastUse, face, byte});
    });
  std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.LastUse < b.LastUse; });
  // The default 32 MiB gives 24 MiB; a budget under 4 bytes is its own target.
  const std::size_t target = FBudget - FBudget / 4;
  for (const TEntry& e : entries) {
    if (FBytes <= target) break;
    e.Face->DropBitmap(e.Byte);
  }
}

}  // namespace vcl
