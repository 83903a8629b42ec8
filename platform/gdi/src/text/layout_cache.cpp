#include "text/layout_cache.h"

#include <functional>

#include "text/font_face.h"
#include "text/glyph_budget.h"

namespace vcl {

namespace {

// What a node of the list and of the index take besides the layout itself.
constexpr std::size_t kNodeBytes = sizeof(TKeptLayout) + 64;

template <class T>
std::size_t VectorBytes(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}

std::size_t BytesOf(const TKeptLayout& kept) {
  const TLaidOutText& l = kept.Layout;
  std::size_t n = kNodeBytes + kept.Text.capacity() + VectorBytes(l.Bytes) + VectorBytes(l.Underline) +
                  VectorBytes(l.X) + VectorBytes(l.Advance) + VectorBytes(l.Lines) + VectorBytes(kept.Masks);
  for (const TGlyphMask& m : kept.Masks) n += m.Bytes();
  return n;
}

// A text's layout takes about this much before any line is composed.
std::size_t EstimatedBytes(std::string_view text) {
  return kNodeBytes + text.size() * (1 + 1 + 2 * sizeof(int)) + sizeof(TTextLine);
}

bool Wraps(UINT format) {
  const UINT flags = (format & DT_TABSTOP) ? format & ~kTabSizeBits : format;
  return (flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE);
}

}  // namespace

TLayoutCache& TLayoutCache::Shared() {
  // The glyph budget is made first so that it outlives the cache: the kept layouts may hold a face's last share,
  // and a face leaves the budget as it goes.
  TGlyphBudget::Shared();
  static TLayoutCache cache;
  return cache;
}

TKeptLayout* TLayoutCache::Find(const std::shared_ptr<TFontFace>& face, std::string_view text, UINT format,
                                int width) {
  // One layout may take at most an eighth of the budget, so a long text does not push out every caption.
  if (EstimatedBytes(text) > FBudget / 8) return nullptr;
  if (!Wraps(format)) width = 0;
  std::size_t hash = std::hash<std::string_view>()(text);
  const auto mix = [&hash](std::size_t h) { hash ^= h + std::size_t(0x9E3779B97F4A7C15ull) + (hash << 6) + (hash >> 2); };
  mix(std::hash<const void*>()(face.get()));
  mix(std::hash<std::uint64_t>()(std::uint64_t(format) << 32 | std::uint32_t(width)));
  const auto [first, last] = FIndex.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    TKeptLayout& kept = *it->second;
    if (kept.Face != face || kept.Format != format || kept.Width != width || kept.Text != text) continue;
    FLayouts.splice(FLayouts.begin(), FLayouts, it->second);
    return &kept;
  }

  // A new layout, in the storage of the least recently used one when the budget is reached.
  if (FBytes + EstimatedBytes(text) > FBudget && !FLayouts.empty()) {
    auto oldest = std::prev(FLayouts.end());
    Unindex(oldest);
    FLayouts.splice(FLayouts.begin(), FLayouts, oldest);
  } else {
    FLayouts.emplace_front();
  }
  TKeptLayout& kept = FLayouts.front();
  kept.Face = face;
  kept.Format = format;
  kept.Width = width;
  kept.Text.assign(text);
  kept.Hash = hash;
  LayoutText(text, format, width, *face, kept.Layout);
  // A reused layout's masks keep their storage for the lines composed next.
  kept.Masks.resize(kept.Layout.Lines.size());
  for (TGlyphMask& m : kept.Masks) m.DrawnOnce = m.Composed = false;
  kept.Bytes = BytesOf(kept);
  FBytes += kept.Bytes;
  FIndex.emplace(hash, FLayouts.begin());
  Trim(&kept);
  return &kept;
}

void TLayoutCache::Grew(TKeptLayout& kept) {
  FBytes -= kept.Bytes;
  kept.Bytes = BytesOf(kept);
  FBytes += kept.Bytes;
  Trim(&kept);
}

void TLayoutCache::SetBudget(std::size_t bytes) {
  FBudget = bytes;
  Trim(nullptr);
}

void TLayoutCache::Unindex(TList::iterator it) {
  FBytes -= it->Bytes;
  for (auto [a, b] = FIndex.equal_range(it->Hash); a != b; ++a)
    if (a->second == it) {
      FIndex.erase(a);
      break;
    }
}

void TLayoutCache::Trim(const TKeptLayout* keep) {
  while (FBytes > FBudget && !FLayouts.empty()) {
    auto oldest = std::prev(FLayouts.end());
    if (&*oldest == keep) break;  // the one in use is the most recent: nothing older is left
    Unindex(oldest);
    FLayouts.erase(oldest);
  }
}

}  // namespace vcl
