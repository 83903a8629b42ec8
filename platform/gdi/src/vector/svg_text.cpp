/*
 * Turns glyph runs into SVG text elements, gathered in one string as the runs are drawn, and
 * splices them as a single group into the finished document. Add must therefore see its runs
 * before InsertInto is called.
 */
#include "vector/svg_text.h"

#include <cmath>
#include <cstring>

#include "base/sysutils.h"

namespace vcl {

namespace {

void AppendEscaped(std::string& out, const char* s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    switch (s[i]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += s[i]; break;
    }
  }
}

}  // namespace

void TSvgText::Add(const TGlyphRun& Run, cairo_t* Cairo) {
  if (Run.Glyphs.empty()) return;
  // The em goes through the matrix as a distance, so offsets do not touch it: 16 at a scale of
  // 0.75 gives 12.000.
  double sizeX = 0, size = Run.Em;
  cairo_user_to_device_distance(Cairo, &sizeX, &size);
  std::string xs;
  double y = 0;
  for (std::size_t i = 0; i < Run.X.size(); ++i) {
    double x = Run.X[i];
    // Set anew each time, because the conversion below overwrites y with page units.
    y = Run.Baseline;
    cairo_user_to_device(Cairo, &x, &y);
    if (i) xs += ' ';
    xs += Format("%.3f", x);
  }
  FElements += Format("<text x=\"%s\" y=\"%.3f\" font-size=\"%.3f\">", xs.c_str(), y, std::fabs(size));
  // Blanks keep their places: each character has its own x.
  AppendEscaped(FElements, Run.Text.data(), Run.Text.size());
  FElements += "</text>\n";
}

void TSvgText::InsertInto(std::vector<unsigned char>& Document) const {
  if (FElements.empty()) return;
  const std::string group = "<g fill-opacity=\"0\" xml:space=\"preserve\" font-family=\"sans-serif\">\n" +
                            FElements + "</g>\n";
  static constexpr char kEnd[] = "</svg>";
  const std::size_t n = std::strlen(kEnd);
  std::size_t at = Document.size();
  // Searches backwards for the last closing tag, i being one past the candidate's end. With 100
  // bytes ending in the tag and a newline, i = 99 matches and at becomes 93. Without a tag the
  // group goes at the end.
  for (std::size_t i = Document.size(); i >= n; --i)
    if (std::memcmp(Document.data() + i - n, kEnd, n) == 0) {
      at = i - n;
      break;
    }
  Document.insert(Document.begin() + std::ptrdiff_t(at), group.begin(), group.end());
}

}  // namespace vcl
