// PDF documents read back with poppler's tools (pdftoppm, pdfinfo, pdftotext): pages as pixels, the document's
// report, its text. Shared by the vector device's tests and the print tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl::test {

// The output of a shell command (empty when it cannot run).
std::string ReadCommand(const std::string& Command);

// A page rendered by poppler (pdftoppm) at `Dpi`: 0x00RRGGBB pixels, top row first.
struct TPageImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(int X, int Y) const { return Pixels[std::size_t(Y) * std::size_t(Width) + std::size_t(X)]; }
};
TPageImage RenderPage(const std::string& Pdf, int Dpi = 300);
// An area of page `Page` (from 1) at `Dpi`, in pixels of that rendering (Width 0: the whole page).
TPageImage RenderArea(const std::string& Pdf, int Dpi, int Left, int Top, int Width, int Height, int Page = 1);
// pdftotext's text of the whole document (layout kept).
std::string PdfText(const std::string& Pdf);
// pdfinfo's report of the document ("Pages:", "Title:" lines and so on), its number of pages (0 when pdfinfo
// cannot read it), and whether it names a title.
std::string PdfInfo(const std::string& Pdf);
int PdfPages(const std::string& Pdf);
bool PdfHasTitle(const std::string& Pdf);
// The bounding box of the pixels that are not white; empty when the page is blank.
struct TInkBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
};
TInkBox InkBox(const TPageImage& Page);

}  // namespace vcl::test
