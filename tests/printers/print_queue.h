// The private print queue of tools/cupsd.sh as the print tests see it: its folder, the default queue's output,
// changing the queues, waiting for jobs, and reading a delivered PDF back with poppler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "poppler_pages.h"

namespace vcl::test {

// Whether the private cupsd runs (VELMORIN_CUPSD_DIR and CUPS_SERVER set); print tests skip without it so that
// nothing of the machine's own printing set-up is ever used.
bool PrintQueueAvailable();
#define VELMORIN_REQUIRE_PRINT_QUEUE()                                                        \
  do {                                                                                         \
    if (!::vcl::test::PrintQueueAvailable()) GTEST_SKIP() << "no private cupsd (tools/cupsd.sh)"; \
  } while (0)

// The queue name tools/cupsd.sh makes the default.
inline constexpr const char* kQueue = "Velmorin";
// Where a queue's jobs land.
std::string QueueOutput(const std::string& Queue = kQueue);
// Adds a pass-through queue and makes it the default; removes one.
void AddQueue(const std::string& Queue = kQueue);
void RemoveQueue(const std::string& Queue);
// Makes an installed queue the default.
void SetDefaultQueue(const std::string& Queue);
// A job's attribute as the printing system keeps it (an integer; -1 when it has none), for the newest job.
int LastJobInteger(const char* Attribute);
// The start of every print test: the default queue present and the default, no jobs, no output file.
void ResetQueues();
// Waits (up to 10 s) until the printing system has no active job. Gives false on a time-out.
bool WaitForJobs();
// Jobs the printing system knows of, finished or not: their titles, in order of submission.
std::vector<std::string> JobTitles();
int JobCount();
// Points this process's CUPS clients at another server (a path of a socket no daemon listens on, for instance)
// until the scope ends.
class TOtherCupsServer {
 public:
  explicit TOtherCupsServer(const std::string& Server);
  ~TOtherCupsServer();
  TOtherCupsServer(const TOtherCupsServer&) = delete;
  TOtherCupsServer& operator=(const TOtherCupsServer&) = delete;

 private:
  std::string FOld;
};

// The printer pixels of an area of the page (printer pixels at Dpi from the sheet's corner), read back with poppler
// at four times Dpi, each taken at its centre. Enlarged less than four times (as 300 / 96 is) poppler smooths an
// image; from four times on it draws each source pixel as a block, as the printer's raster does.
TPageImage PrinterPixels(const std::string& Pdf, int Dpi, int Left, int Top, int Width, int Height);

// How printer pixels compare with the picture expected there, both Width x Height of 0x00RRGGBB: a pixel matches
// when it has (within 2 per channel) the expected colour of its own place or of one of its eight neighbours,
// which is the one pixel of rounding that poppler's placement of the image may differ by.
struct TPageMatch {
  int Mismatches = 0;
  int FirstX = -1, FirstY = -1;  // the first mismatch
  std::uint32_t Got = 0, Want = 0;
};
TPageMatch MatchPicture(const TPageImage& Pixels, const std::vector<std::uint32_t>& Expected, int Width,
                        int Height);

// The header of a bottom-up 32-bit DIB of Width x Height pixels.
BITMAPINFO DibHeader(int Width, int Height);

// A DIB stretched to Width x Height by the drawing service's StretchDIBits on a bitmap: 0x00RRGGBB, top row first.
std::vector<std::uint32_t> StretchedByTheDrawingService(const BITMAPINFO& Info, const void* Bits, int Width,
                                                        int Height);

}  // namespace vcl::test
