// Shared by the tests of a place's whole content: a scratch folder of the test's own, a PNG read back with cairo,
// and the text and fonts of a PDF read back with poppler's tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velmorin::test {

// A new empty folder under the system's temporary one, removed with all it holds when the scope ends.
class TScratchFolder {
 public:
  TScratchFolder();
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::string& Path() const { return FPath; }
  std::string File(const std::string& Name) const { return FPath + "/" + Name; }
  // The names of what the folder holds, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string FPath;
};

// An image read from a PNG file: 0x00RRGGBB pixels, top row first; Width 0 when the file is no PNG.
struct TPngPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(int X, int Y) const { return Pixels[std::size_t(Y) * std::size_t(Width) + std::size_t(X)]; }
};
TPngPicture ReadPng(const std::string& FileName);
// Page Page (from 1) of a PDF rendered by poppler (pdftoppm) at Dpi, through a PNG file of name Work.
TPngPicture RenderPdfPage(const std::string& Pdf, int Page, int Dpi, const std::string& Work);

// The standard output of a shell command, and its exit status.
struct TCommandOutput {
  int Status = -1;
  std::string Text;
};
TCommandOutput RunCommand(const std::string& Command);
// A file name quoted for the shell.
std::string Quoted(const std::string& Text);
// How often Word occurs in Text as a whole word (bounded by white space or the text's ends).
int WordCount(const std::string& Text, const std::string& Word);
// The file's bytes.
std::string FileBytes(const std::string& FileName);

}  // namespace Velmorin::test

namespace Velmorin::test {

// How two pictures of the same size differ in geometry: a pixel of either counts as misplaced when no pixel of the
// other within one pixel of its place has its colour (within Tolerance per channel).
struct TGeometryMatch {
  long long Misplaced = 0;
  int FirstX = -1, FirstY = -1;
};
TGeometryMatch MatchGeometry(const TPngPicture& A, const TPngPicture& B, int Tolerance);

}  // namespace Velmorin::test
