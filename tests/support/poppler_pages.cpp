// PDF documents read back with poppler (see poppler_pages.h).
#include "poppler_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace vcl::test {

// The exit status is dropped at pclose, so a failing command shows only in what it printed:
// RenderArea checks the picture's header, PdfPages looks for its line.
std::string ReadCommand(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// pdftoppm's picture of the page or of an area of it (Width 0: the whole page).
TPageImage RenderArea(const std::string& Pdf, int Dpi, int Left, int Top, int Width, int Height, int Page) {
  TPageImage page;
  std::string command = "pdftoppm -r " + std::to_string(Dpi) + " -f " + std::to_string(Page) + " -l " +
                        std::to_string(Page) + " -singlefile";
  if (Width > 0)
    command += " -x " + std::to_string(Left) + " -y " + std::to_string(Top) + " -W " + std::to_string(Width) +
               " -H " + std::to_string(Height);
  const std::string ppm = ReadCommand(command + " '" + Pdf + "' 2>/dev/null");
  std::istringstream in(ppm);
  std::string magic;
  int maxValue = 0;
  in >> magic >> page.Width >> page.Height >> maxValue;
  // Extraction stops at the white space after maxValue. That single byte ends the header; left
  // unread, it would shift every colour by one byte.
  in.get();
  // A failed command prints no picture, so magic stays empty and the caller gets an image of 0 by
  // 0.
  if (magic != "P6" || maxValue != 255 || page.Width <= 0 || page.Height <= 0) return TPageImage{};
  page.Pixels.resize(std::size_t(page.Width) * std::size_t(page.Height));
  for (std::uint32_t& p : page.Pixels) {
    unsigned char rgb[3];
    in.read(reinterpret_cast<char*>(rgb), 3);
    // Red FF, green 80 and blue 00 pack to 0xFF8000. The top byte stays zero, which InkBox needs
    // to compare with 0xFFFFFF.
    p = (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
  }
  return page;
}

TPageImage RenderPage(const std::string& Pdf, int Dpi) { return RenderArea(Pdf, Dpi, 0, 0, 0, 0); }

std::string PdfInfo(const std::string& Pdf) { return ReadCommand("pdfinfo '" + Pdf + "' 2>&1"); }

int PdfPages(const std::string& Pdf) {
  std::istringstream in(PdfInfo(Pdf));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("Pages:", 0) == 0) return std::atoi(line.c_str() + 6);
  return 0;
}

bool PdfHasTitle(const std::string& Pdf) { return PdfInfo(Pdf).find("\nTitle:") != std::string::npos; }

TInkBox InkBox(const TPageImage& Page) {
  // Starts inside out, so the first pixel with ink sets all four sides. Right and Bottom are
  // exclusive: one pixel at (3, 4) gives 3, 4, 4, 5.
  TInkBox box{Page.Width, Page.Height, 0, 0};
  for (int y = 0; y < Page.Height; ++y)
    for (int x = 0; x < Page.Width; ++x)
      if (Page.At(x, y) != 0xFFFFFF) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = std::max(box.Bottom, y + 1);
      }
  // Ink makes Right at least 1, so 0 means a blank page.
  if (box.Right == 0) return TInkBox{};
  return box;
}

std::string PdfText(const std::string& Pdf) { return ReadCommand("pdftotext -layout '" + Pdf + "' - 2>/dev/null"); }

}  // namespace vcl::test
