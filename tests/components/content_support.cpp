/*
 * Gives the content tests their file, shell and picture helpers. PNGs become row-by-row arrays of
 * 0xRRGGBB pixels and go back to PNG from that form, while command output is collected as text and
 * split into counted words. Picture comparison works on those arrays alone: it classes pixels by
 * colour, then looks for a counterpart in the other picture's neighbourhood. The helpers keep no
 * state between calls and report failure through their results, not by throwing on a failed read,
 * write or command.
 */
#include "content_support.h"

#include <cairo.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Velmorin::test {

std::vector<std::string> SortedNames(const TScratchFolder& Folder) {
  std::vector<std::string> names = Folder.Names();
  std::sort(names.begin(), names.end());
  return names;
}

TPageImage ReadPng(const std::string& FileName) {
  TPageImage picture;
  cairo_surface_t* image = cairo_image_surface_create_from_png(FileName.c_str());
  // A failed load still yields a surface object carrying an error status, never null, so the
  // status decides and the destroy below runs either way.
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image);
    picture.Width = cairo_image_surface_get_width(image);
    picture.Height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    picture.Pixels.resize(std::size_t(picture.Width) * std::size_t(picture.Height));
    for (int y = 0; y < picture.Height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
      // Rows are found by stride, which is in bytes and may exceed the width; the mask drops the
      // top byte so that pixels compare as plain colours.
      for (int x = 0; x < picture.Width; ++x)
        picture.Pixels[std::size_t(y) * std::size_t(picture.Width) + std::size_t(x)] = row[x] & 0x00FFFFFF;
    }
  }
  cairo_surface_destroy(image);
  return picture;
}

bool WritePng(const TPageImage& Picture, const std::string& FileName) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Picture.Width, Picture.Height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return false;
  }
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < Picture.Height; ++y)
    std::copy_n(Picture.Pixels.data() + std::size_t(y) * std::size_t(Picture.Width), Picture.Width,
                reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride)));
  // Cairo must be told that the pixels were changed directly, after the flush and before it uses
  // the surface again.
  cairo_surface_mark_dirty(image);
  const bool written = cairo_surface_write_to_png(image, FileName.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(image);
  return written;
}

TCommandOutput RunCommand(const std::string& Command) {
  TCommandOutput out;
  FILE* pipe = popen(Command.c_str(), "r");
  if (!pipe) return out;
  char buffer[65536];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.Text.append(buffer, n);
  const int status = pclose(pipe);
  // A command ended by a signal gives -1, the same as a pipe that could not be opened.
  out.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

std::string Quoted(const std::string& Text) {
  std::string q = "'";
  // Nothing is special inside single quotes except the quote itself, so it closes the string, adds
  // an escaped quote and reopens: a'b becomes 'a'\''b'.
  for (char c : Text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Punctuation stays attached: "Page 1 of 1 (row 1, column 1)" counts "1" twice, and "1," and "1)"
// once each.
std::map<std::string, int> Words(const std::string& Text) {
  std::map<std::string, int> words;
  std::istringstream in(Text);
  std::string w;
  while (in >> w) ++words[w];
  return words;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string FileBytes(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace Velmorin::test

namespace Velmorin::test {

namespace {

// A colour of the scene: whether a pixel clearly is of it, and whether it is roughly of it (a smoothed pixel).
struct TSceneColour {
  bool (*Clearly)(int R, int G, int B);
  bool (*Roughly)(int R, int G, int B);
};
// Weighted brightness from 0 to 255; yellow (255, 255, 0) gives 229.
int Light(int R, int G, int B) { return (R * 3 + G * 6 + B) / 10; }
// Ink, white, cream and grey, in that order. The clear ranges must stay disjoint so that a pixel
// is counted at most once per pass; the rough ones overlap, as lightness 150 can pass for both ink
// and grey.
const TSceneColour kSceneColours[] = {
    {[](int r, int g, int b) { return Light(r, g, b) < 80; }, [](int r, int g, int b) { return Light(r, g, b) < 180; }},
    {[](int r, int g, int b) { return r > 245 && g > 245 && b > 245; },
     [](int r, int g, int b) { return Light(r, g, b) > 200; }},
    {[](int r, int g, int b) { return r > 240 && g > 240 && b > 206 && b < 238; },
     [](int r, int g, int b) { return r > 200 && g > 200 && b < 245; }},
    {[](int r, int g, int b) { return std::abs(r - 128) < 12 && std::abs(g - 128) < 12 && std::abs(b - 128) < 12; },
     [](int r, int g, int b) { return Light(r, g, b) > 60 && Light(r, g, b) < 210; }},
};

int Lightness(std::uint32_t Pixel) {
  return Light(int((Pixel >> 16) & 0xFF), int((Pixel >> 8) & 0xFF), int(Pixel & 0xFF));
}

bool Is(std::uint32_t Pixel, bool (*Test)(int, int, int)) {
  return Test(int((Pixel >> 16) & 0xFF), int((Pixel >> 8) & 0xFF), int(Pixel & 0xFF));
}

// Whether every clear pixel of A has a rough one of its colour in B within one pixel; counts into Match.
void MatchOneWay(const TPageImage& A, const TPageImage& B, TGeometryMatch& Match) {
  for (int y = 0; y < A.Height; ++y)
    for (int x = 0; x < A.Width; ++x)
      for (const TSceneColour& colour : kSceneColours) {
        if (!Is(A.At(x, y), colour.Clearly)) continue;
        // Found: a pixel of roughly that colour there, or a darker and a lighter one (an edge the other picture
        // smoothed or did not smooth passes there).
        const int light = Lightness(A.At(x, y));
        // The edge rule can help only grey and the lighter ink: grey 128 needs neighbours below
        // 104 and above 152, while for white or cream "lighter" would lie beyond 255.
        bool found = false, darker = false, lighter = false;
        for (int v = std::max(y - 1, 0); v <= std::min(y + 1, B.Height - 1) && !found; ++v)
          for (int u = std::max(x - 1, 0); u <= std::min(x + 1, B.Width - 1) && !found; ++u) {
            found = Is(B.At(u, v), colour.Roughly);
            darker = darker || Lightness(B.At(u, v)) < light - 24;
            lighter = lighter || Lightness(B.At(u, v)) > light + 24;
          }
        found = found || (darker && lighter);
        // The count runs on through both passes, so the position kept is the first miss of the
        // first pass that has one.
        if (!found && Match.Misplaced++ == 0) {
          Match.FirstX = x;
          Match.FirstY = y;
        }
      }
}

}  // namespace

TGeometryMatch MatchGeometry(const TPageImage& A, const TPageImage& B) {
  TGeometryMatch match;
  if (A.Width != B.Width || A.Height != B.Height) {
    // Nonzero, so a check for 0 misplaced pixels fails on differing sizes too.
    match.Misplaced = -1;
    return match;
  }
  // Both directions are needed: a one-pixel line only in B leaves A's white pixels with white
  // neighbours there, and only the pass from B finds it.
  MatchOneWay(A, B, match);
  MatchOneWay(B, A, match);
  return match;
}

}  // namespace Velmorin::test
