#include "content_support.h"

#include <cairo.h>
#include <dirent.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Velmorin::test {

TScratchFolder::TScratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmorin-content-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder for the content tests");
  FPath = pattern;
}

TScratchFolder::~TScratchFolder() { RunCommand("rm -rf " + Quoted(FPath)); }

std::vector<std::string> TScratchFolder::Names() const {
  std::vector<std::string> names;
  if (DIR* dir = opendir(FPath.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TPngPicture ReadPng(const std::string& FileName) {
  TPngPicture picture;
  cairo_surface_t* image = cairo_image_surface_create_from_png(FileName.c_str());
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image);
    picture.Width = cairo_image_surface_get_width(image);
    picture.Height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    picture.Pixels.resize(std::size_t(picture.Width) * std::size_t(picture.Height));
    for (int y = 0; y < picture.Height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
      for (int x = 0; x < picture.Width; ++x)
        picture.Pixels[std::size_t(y) * std::size_t(picture.Width) + std::size_t(x)] = row[x] & 0x00FFFFFF;
    }
  }
  cairo_surface_destroy(image);
  return picture;
}

TPngPicture RenderPdfPage(const std::string& Pdf, int Page, int Dpi, const std::string& Work) {
  const std::string base = Work.substr(0, Work.size() - 4);  // pdftoppm adds ".png"
  const std::string page = std::to_string(Page);
  const TCommandOutput run = RunCommand("pdftoppm -png -singlefile -r " + std::to_string(Dpi) + " -f " + page + " -l " +
                                        page + " " + Quoted(Pdf) + " " + Quoted(base) + " 2>&1");
  if (run.Status != 0) return {};
  return ReadPng(Work);
}

TCommandOutput RunCommand(const std::string& Command) {
  TCommandOutput out;
  FILE* pipe = popen(Command.c_str(), "r");
  if (!pipe) return out;
  char buffer[65536];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.Text.append(buffer, n);
  const int status = pclose(pipe);
  out.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

std::string Quoted(const std::string& Text) {
  std::string q = "'";
  for (char c : Text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

int WordCount(const std::string& Text, const std::string& Word) {
  std::istringstream words(Text);
  std::string w;
  int n = 0;
  while (words >> w) n += w == Word ? 1 : 0;
  return n;
}

std::string FileBytes(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace Velmorin::test

namespace Velmorin::test {

namespace {
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}
// Whether Picture has, within one pixel of X, Y, a pixel near Color.
bool HasAround(const TPngPicture& Picture, int X, int Y, std::uint32_t Color, int Tolerance) {
  for (int y = std::max(Y - 1, 0); y <= std::min(Y + 1, Picture.Height - 1); ++y)
    for (int x = std::max(X - 1, 0); x <= std::min(X + 1, Picture.Width - 1); ++x)
      if (Near(Picture.At(x, y), Color, Tolerance)) return true;
  return false;
}
}  // namespace

TGeometryMatch MatchGeometry(const TPngPicture& A, const TPngPicture& B, int Tolerance) {
  TGeometryMatch match;
  if (A.Width != B.Width || A.Height != B.Height) {
    match.Misplaced = -1;
    return match;
  }
  for (int y = 0; y < A.Height; ++y)
    for (int x = 0; x < A.Width; ++x) {
      if (Near(A.At(x, y), B.At(x, y), Tolerance)) continue;
      if (HasAround(B, x, y, A.At(x, y), Tolerance) && HasAround(A, x, y, B.At(x, y), Tolerance)) continue;
      if (match.Misplaced++ == 0) {
        match.FirstX = x;
        match.FirstY = y;
      }
    }
  return match;
}

}  // namespace Velmorin::test
