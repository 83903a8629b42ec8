// DrawTextA's layouts kept between calls, with each line's glyphs composed once (glyph_mask.h), so that text drawn
// again (a caption repainted) is neither laid out nor looked up glyph by glyph. Kept apart from whatever draws the
// text: a control adds nothing to its own size, and the kept layouts are bounded by a memory budget however many
// controls draw text over time.
//
// A layout is found by everything it depends on: the face (which stands for the font's family, size, weight and
// style; underline and strike-out are drawn at each call from the font itself), the format, the text, and the
// rectangle's width where the format wraps. Any change of these finds another layout, so nothing needs dropping
// when a caption, font or width changes; the old layout ages out. The masks hold copies of the glyphs' coverage,
// so the glyph budget dropping bitmaps leaves them valid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gdi/gdi.h"
#include "text/glyph_mask.h"
#include "text/text_layout.h"

namespace vcl {

class TFontFace;

// 4 MiB: a few thousand captions with their composed lines, more than a screen full of boxes shows.
constexpr std::size_t DefaultLayoutBudget = std::size_t(4) << 20;

struct TKeptLayout {
  std::shared_ptr<TFontFace> Face;  // held, so that no other face can take its address while the layout is kept
  UINT Format = 0;
  int Width = 0;  // 0 where the format does not wrap: the layout then does not depend on it
  std::string Text;
  std::size_t Hash = 0;
  TLaidOutText Layout;
  std::vector<TGlyphMask> Masks;  // one per line of Layout, composed when the line is first drawn on a surface
  std::size_t Bytes = 0;          // what the budget counts for it
};

class TLayoutCache {
 public:
  static TLayoutCache& Shared();

  // The kept layout of `text` in `face` for `format` (DrawTextA's, with any tab size) in a rectangle `width`
  // wide, laid out now when none is kept; nullptr when the budget cannot keep it (the caller lays it out itself).
  // Stays valid until the next Find or SetBudget.
  TKeptLayout* Find(const std::shared_ptr<TFontFace>& face, std::string_view text, UINT format, int width);
  // `kept` (the last found) composed masks while it was drawn: counted now, older layouts dropped beyond the
  // budget.
  void Grew(TKeptLayout& kept);

  std::size_t Bytes() const { return FBytes; }
  std::size_t Budget() const { return FBudget; }
  std::size_t Count() const { return FLayouts.size(); }
  // A new budget; 0 keeps nothing (every DrawTextA lays its text out and draws glyph by glyph).
  void SetBudget(std::size_t bytes);

 private:
  using TList = std::list<TKeptLayout>;
  // Takes a layout out of the index and the count (it stays in the list).
  void Unindex(TList::iterator it);
  void Trim(const TKeptLayout* keep);

  TList FLayouts;  // most recently used first
  std::unordered_multimap<std::size_t, TList::iterator> FIndex;
  std::size_t FBytes = 0;
  std::size_t FBudget = DefaultLayoutBudget;
};

}  // namespace vcl
