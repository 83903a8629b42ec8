// Shared by the tests of a place's whole content: what a scratch folder holds, PNGs read and written with cairo,
// the output of poppler's and libxml2's tools, and pictures compared within a pixel.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "poppler_pages.h"
#include "scratch_folder.h"

namespace Velmorin::test {

using vcl::test::TScratchFolder;
// The names of what Folder holds, sorted.
std::vector<std::string> SortedNames(const TScratchFolder& Folder);

// An image read from a PNG file (cairo): Width 0 when the file is no PNG.
using vcl::test::TPageImage;
TPageImage ReadPng(const std::string& FileName);
// Writes a picture as a PNG file (to look at when a comparison fails); false when it cannot.
bool WritePng(const TPageImage& Picture, const std::string& FileName);

// The standard output of a shell command, and its exit status.
struct TCommandOutput {
  int Status = -1;
  std::string Text;
};
TCommandOutput RunCommand(const std::string& Command);
// A file name quoted for the shell.
std::string Quoted(const std::string& Text);
// The words of Text (parted by white space), each with how often it occurs.
std::map<std::string, int> Words(const std::string& Text);
// The file's bytes.
std::string FileBytes(const std::string& FileName);

}  // namespace Velmorin::test

namespace Velmorin::test {

// How two pictures of the same size differ in geometry, whatever their smoothing: every pixel that is clearly of a
// colour of the scene (ink, white, a member's cream face, a frame's grey) in either must have a pixel of roughly
// that colour within one pixel of its place in the other. Pixels between colours (a smoothed edge) need nothing.
struct TGeometryMatch {
  long long Misplaced = 0;
  int FirstX = -1, FirstY = -1;
};
TGeometryMatch MatchGeometry(const TPageImage& A, const TPageImage& B);

}  // namespace Velmorin::test
