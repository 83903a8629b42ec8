// Internal: the printer's page, a PDF page recorded through cairo at the printer's resolution.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "gdi/recording.h"

namespace vcl {

// The page's size and printable area in PDF points (1/72 inch) and the printer's resolution.
struct TPageFormat {
  double WidthPt = 0, HeightPt = 0;  // the whole sheet
  double LeftPt = 0, TopPt = 0;      // the printable area's top-left corner
  int DpiX = 300, DpiY = 300;
};

// Records a recording DC's drawing onto one PDF page: device pixels scaled by 72/dpi from the printable area's
// corner. The document's bytes collect in memory.
class TPdfPage : public TRecordingDevice {
 public:
  explicit TPdfPage(const TPageFormat& Format);
  ~TPdfPage() override;
  TPdfPage(const TPdfPage&) = delete;
  TPdfPage& operator=(const TPdfPage&) = delete;

  void RecordFill(const TRect& R, COLORREF Color, const std::vector<TRect>& Clip) override;
  void RecordImage(const TRect& Dest, bool MirrorX, bool MirrorY, const TDIBSource& Source,
                   const std::vector<TRect>& Clip) override;

  // Ends the page and the document and gives its bytes. Raises EPrinter with cairo's text when writing failed.
  std::vector<std::uint8_t> Finish();

 private:
  static cairo_status_t Write(void* Closure, const unsigned char* Data, unsigned int Length);
  // Clips the drawing to Clip, unless it already covers Area.
  void ClipTo(const std::vector<TRect>& Clip, const TRect& Area);

  std::vector<std::uint8_t> FBytes;
  cairo_surface_t* FSurface = nullptr;
  cairo_t* FCairo = nullptr;
};

}  // namespace vcl
