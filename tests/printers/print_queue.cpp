// The private print queue for the print tests (see print_queue.h).
#include "print_queue.h"

#include <cups/cups.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace vcl::test {

namespace {

// Drives the CUPS server that the environment names, and turns delivered PDFs into pixels a test
// can compare. Queues are changed by shell commands that throw when they fail, jobs are read
// through the CUPS library's default connection, and both follow CUPS_SERVER. A test starts from
// ResetQueues, prints, waits with WaitForJobs and then reads the file QueueOutput names. For
// pictures, StretchedByTheDrawingService gives the expected pixels, PrinterPixels the delivered
// ones, and MatchPicture compares the two.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string Dir() { return Env("VELMORIN_CUPSD_DIR"); }

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("command failed: " + command);
}

}  // namespace

// Looks at the environment alone and tries no connection; an unset variable counts the same as an
// empty one.
bool PrintQueueAvailable() { return !Dir().empty() && !Env("CUPS_SERVER").empty(); }

std::string QueueOutput(const std::string& Queue) { return Dir() + "/" + Queue + ".pdf"; }

void AddQueue(const std::string& Queue) {
  // The second lpadmin runs only if the first made the queue, and a failure of either throws.
  Run("lpadmin -p '" + Queue + "' -E -v 'file:" + QueueOutput(Queue) + "' -P '" + Dir() +
      "/passthru.ppd' 2>/dev/null && lpadmin -d '" + Queue + "'");
}

void RemoveQueue(const std::string& Queue) { Run("lpadmin -x '" + Queue + "'"); }

void SetDefaultQueue(const std::string& Queue) { Run("lpadmin -d '" + Queue + "'"); }

int LastJobInteger(const char* Attribute) {
  cups_job_t* jobs = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  int id = 0;
  // Jobs are numbered upwards, so the highest id is the newest job; with an empty list id stays 0,
  // which is no job's number.
  for (int i = 0; i < n; ++i) id = std::max(id, jobs[i].id);
  cupsFreeJobs(n, jobs);
  if (id == 0) return -1;
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const std::string uri = "ipp://localhost/jobs/" + std::to_string(id);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  // cupsDoRequest frees the request itself, so only the response is deleted below.
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  int value = -1;
  // The lookup asks for an integer tag: an attribute that is absent or of another type leaves
  // value at -1.
  if (ipp_attribute_t* a = ippFindAttribute(response, Attribute, IPP_TAG_INTEGER)) value = ippGetInteger(a, 0);
  ippDelete(response);
  return value;
}

void ResetQueues() {
  // Jobs still running come first, because removing a queue takes its jobs with it and a late job
  // could write its output after the file was deleted below.
  WaitForJobs();
  cups_dest_t* dests = nullptr;
  const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  bool found = false;
  for (int i = 0; i < n; ++i) {
    if (std::string(dests[i].name) == kQueue) found = true;
    else RemoveQueue(dests[i].name);
  }
  cupsFreeDests(n, dests);
  if (!found) AddQueue();
  // Needed even when the queue was found: an earlier test's AddQueue or SetDefaultQueue may have
  // left another default.
  Run(std::string("lpadmin -d ") + kQueue);
  // Cancels and purges the jobs, so that JobTitles and JobCount start from nothing; "|| true"
  // keeps a failing cancel from throwing.
  Run("cancel -a -x 2>/dev/null || true");
  // A file left by an earlier test would otherwise pass for this test's delivery.
  std::remove(QueueOutput().c_str());
}

bool WaitForJobs() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(n, jobs);
    if (n <= 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::vector<std::string> JobTitles() {
  cups_job_t* jobs = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  std::vector<std::string> titles;
  // A job without a title still gets an entry, an empty one, so JobCount can rely on the length of
  // this list.
  for (int i = 0; i < n; ++i) titles.push_back(jobs[i].title ? jobs[i].title : "");
  cupsFreeJobs(n, jobs);
  return titles;
}

int JobCount() { return int(JobTitles().size()); }

// FOld is filled before the body overwrites the variable, so objects in nested scopes put the
// servers back in reverse order.
TOtherCupsServer::TOtherCupsServer(const std::string& Server) : FOld(Env("CUPS_SERVER")) {
  setenv("CUPS_SERVER", Server.c_str(), 1);
  cupsSetServer(nullptr);  // forgets the server and its connection; the next call reads CUPS_SERVER again
}

TOtherCupsServer::~TOtherCupsServer() {
  setenv("CUPS_SERVER", FOld.c_str(), 1);
  cupsSetServer(nullptr);
}

TPageImage PrinterPixels(const std::string& Pdf, int Dpi, int Left, int Top, int Width, int Height) {
  constexpr int kFactor = 4;
  const TPageImage fine = RenderArea(Pdf, Dpi * kFactor, Left * kFactor, Top * kFactor, Width * kFactor,
                                     Height * kFactor);
  TPageImage page;
  if (fine.Width < Width * kFactor || fine.Height < Height * kFactor) return page;
  page.Width = Width;
  page.Height = Height;
  page.Pixels.resize(std::size_t(Width) * std::size_t(Height));
  // Takes the fine pixel at the middle of each 4 x 4 block: printer pixel (2, 1) comes from fine
  // pixel (10, 6), away from the block's edges where colours could mix.
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      page.Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)] =
          fine.At(x * kFactor + kFactor / 2, y * kFactor + kFactor / 2);
  return page;
}

TPageMatch MatchPicture(const TPageImage& Pixels, const std::vector<std::uint32_t>& Expected, int Width,
                        int Height) {
  TPageMatch match;
  // Compares the three low bytes one by one: 0xFD0200 is close to 0xFF0000 (differences 2, 2, 0),
  // while 0xFC0000 is not (3).
  auto close = [](std::uint32_t a, std::uint32_t b) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(int((a >> (8 * i)) & 0xFF) - int((b >> (8 * i)) & 0xFF)) > 2) return false;
    return true;
  };
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const std::uint32_t got = x < Pixels.Width && y < Pixels.Height ? Pixels.At(x, y) : 0xFFFFFFFF;
      bool ok = false;
      for (int dy = -1; dy <= 1 && !ok; ++dy)
        for (int dx = -1; dx <= 1 && !ok; ++dx) {
          const int ex = x + dx, ey = y + dy;
          // Neighbours outside the picture are skipped, so a corner pixel has four candidates
          // instead of nine.
          if (ex < 0 || ey < 0 || ex >= Width || ey >= Height) continue;
          ok = close(got, Expected[std::size_t(ey) * std::size_t(Width) + std::size_t(ex)]);
        }
      if (ok) continue;
      // The old count is 0 only once, so the details stay those of the first mismatch in row
      // order; later ones are just counted.
      if (match.Mismatches++ == 0) {
        match.FirstX = x;
        match.FirstY = y;
        match.Got = got;
        match.Want = Expected[std::size_t(y) * std::size_t(Width) + std::size_t(x)];
      }
    }
  return match;
}

BITMAPINFO DibHeader(int Width, int Height) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = Width;
  info.bmiHeader.biHeight = Height;
  info.bmiHeader.biBitCount = 32;
  // Rows of 32-bit pixels need no padding: 100 x 50 gives 20000 bytes.
  info.bmiHeader.biSizeImage = DWORD(Width) * DWORD(Height) * 4;
  return info;
}

std::vector<std::uint32_t> StretchedByTheDrawingService(const BITMAPINFO& Info, const void* Bits, int Width,
                                                        int Height) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateBitmapFromSurface(Width, Height);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  // A negative biHeight marks a top-down DIB; the source height passed on is its size, so -50
  // becomes 50.
  const int sourceHeight = Info.bmiHeader.biHeight < 0 ? -Info.bmiHeader.biHeight : Info.bmiHeader.biHeight;
  StretchDIBits(dc, 0, 0, Width, Height, 0, 0, Info.bmiHeader.biWidth, sourceHeight, Bits, &Info, DIB_RGB_COLORS,
                SRCCOPY);
  const TSurface* s = GetBitmapSurface(bitmap);
  // The pixels are copied out while the bitmap still exists, as the surface goes with it.
  std::vector<std::uint32_t> pixels(s->Pixels(), s->Pixels() + std::size_t(Width) * std::size_t(Height));
  // The bitmap has to leave the device context before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

}  // namespace vcl::test
