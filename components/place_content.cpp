// THierarchyPlace's whole content: its rectangle, painting it into any device context with the place's own paint
// code, and the exports and the printing made on that one paint.
#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <string>

#include "Velmorin.h"
#include "base/sysutils.h"
#include "classes/component_watch.h"
#include "content_pages.h"
#include "controls/control_scope.h"
#include "controls/screen_mouse.h"
#include "gdi/dc_scope.h"
#include "gdi/file_output.h"
#include "gdi/vector_document.h"
#include "graphics/canvas_scope.h"
#include "printers/print_job.h"
#include "printers/printers.h"

namespace Velmorin {

using namespace vcl;

namespace {

// The export formats by the file name's extension: the raster image, or a vector document's format.
struct TExportFormat {
  const char* Extension;
  bool Raster;
  TVectorFormat Vector;
};
constexpr TExportFormat kExportFormats[] = {{".png", true, TVectorFormat::Pdf},
                                            {".pdf", false, TVectorFormat::Pdf},
                                            {".svg", false, TVectorFormat::Svg},
                                            {".ps", false, TVectorFormat::PostScript}};

const TExportFormat& FormatOf(const std::string& FileName) {
  const std::size_t dot = FileName.find_last_of("./");
  std::string extension = dot == std::string::npos || FileName[dot] == '/' ? std::string() : FileName.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const TExportFormat& format : kExportFormats)
    if (extension == format.Extension) return format;
  throw EInvalidGraphic(Format("Unknown picture file extension (%s): the content is saved as .pdf, .svg, .ps or .png",
                               extension.empty() ? "none" : extension.c_str()));
}

// The content's screen pixels, painted into a bitmap of exactly its size, written as a PNG.
void SaveContentPng(THierarchyPlace& Place, const TRect& Content, const std::string& FileName) {
  if (!SurfaceSizeAllowed(Content.Width(), Content.Height()))
    throw EOutOfResources(Format("The content (%d x %d pixels) is too large for a raster image: at most %d pixels a "
                                 "side and %lld pixels in all",
                                 Content.Width(), Content.Height(), MaxSurfaceSide, MaxSurfacePixels));
  const auto image = std::make_unique<TBitmap>();
  image->SetSize(Content.Width(), Content.Height());
  {
    TCanvasLock lock(*image->Canvas());
    Place.PaintContentTo(image->Canvas()->Handle(), 0, 0);
  }
  SaveBitmapToPng(image->Handle(), FileName);
}

// The content drawn on one page of exactly its size, a screen pixel as large as on the screen.
void SaveContentVector(THierarchyPlace& Place, const TRect& Content, const std::string& FileName,
                       TVectorFormat Format) {
  const double point = 72.0 / Screen->PixelsPerInch();
  TVectorDocument document(Format, FileName, Content.Width() * point, Content.Height() * point);
  document.SetPageTransform(point, 0, 0);
  Place.PaintContentTo(document.DC(), 0, 0);
  document.Close();
}

// One page of the content at actual size: the part Area of the content from the printable area's corner, and the
// footer centred in the band at the bottom of the page (Page, in screen pixels).
void PrintContentPage(THierarchyPlace& Place, HDC DC, const TRect& Area, const std::string& Footer, TSize Page) {
  {
    const TSavedDCState saved(DC);
    IntersectClipRect(DC, 0, 0, Area.Width(), Area.Height());
    Place.PaintContentTo(DC, -Area.Left, -Area.Top);
  }
  const TSavedDCState saved(DC);
  SelectObject(DC, Place.Font()->Handle());
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, 0);
  TRect band = Rect(0, Page.cy - kContentFooterBand, Page.cx, Page.cy);
  DrawTextA(DC, Footer.data(), int(Footer.size()), &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

TRect THierarchyPlace::ContentRect() const {
  TRect box;
  bool any = false;
  const int count = ControlCount();
  for (int i = 0; i < count; ++i) {
    const TControl* control = Controls(i);
    if (!dynamic_cast<const THierarchyMember*>(control) || !control->IsVisibleOrDesigned()) continue;
    const TRect bounds = control->BoundsRect();
    if (!any) {
      box = bounds;
      any = true;
    } else {
      box = Rect(std::min(box.Left, bounds.Left), std::min(box.Top, bounds.Top), std::max(box.Right, bounds.Right),
                 std::max(box.Bottom, bounds.Bottom));
    }
  }
  if (!any) return {};
  const int h = std::max(HorzScrollBar()->Margin(), 0), v = std::max(VertScrollBar()->Margin(), 0);
  return Rect(SubClamped(box.Left, h), SubClamped(box.Top, v), AddClamped(box.Right, h), AddClamped(box.Bottom, v));
}

void THierarchyPlace::PaintContentTo(HDC DC, int X, int Y) {
  const TRect content = ContentRect();
  if (content.IsEmpty()) return;
  // A copy into another DC, for the place and for every member (PaintChild passes the flag on).
  const TControlStateChange copy(*this, csPaintCopy);
  const TSavedDCState saved(DC);
  OffsetViewportOrgEx(DC, X - content.Left, Y - content.Top, nullptr);
  IntersectClipRect(DC, content.Left, content.Top, content.Right, content.Bottom);
  ::vcl::FillRect(DC, &content, Brush()->Handle());
  // The connectors are not cut out under the opaque boxes as on the screen: each box covers them wholly, and a
  // vector device then keeps one simple clip.
  PaintWindow(DC);
  PaintControls(DC, nullptr);
}

void THierarchyPlace::SaveContentToFile(const std::string& FileName) {
  const TExportFormat& format = FormatOf(FileName);
  const TRect content = ContentRect();
  if (content.IsEmpty()) throw EInvalidGraphic("The place has no member to save");
  if (format.Raster) {
    SaveContentPng(*this, content, FileName);
  } else {
    SaveContentVector(*this, content, FileName, format.Vector);
  }
}

void THierarchyPlace::PrintContent(TContentPrintMode Mode) {
  const TRect content = ContentRect();
  if (content.IsEmpty()) throw EPrinter("The place has no member to print");
  const TSize size{content.Width(), content.Height()};
  const TComponentWatch self(this);
  TPrinter& printer = *Printer();
  TPrintJob job(printer);  // cancelled unless ended below
  // The abort procedure ran the message pump while the printer was asked for: the place may be gone.
  if (!self.Get()) return;
  // A screen pixel at its physical size first: the page's printable area in screen pixels.
  const double screen = Screen->PixelsPerInch();
  const double actualX = GetDeviceCaps(printer.Handle(), LOGPIXELSX) / screen;
  const double actualY = GetDeviceCaps(printer.Handle(), LOGPIXELSY) / screen;
  printer.SetPageScale(actualX, actualY);
  const TSize page{printer.PageWidth(), printer.PageHeight()};
  if (Mode == cpFitToPage) {
    const double fit = FitScale(size, page);
    printer.SetPageScale(actualX * fit, actualY * fit);
    PaintContentTo(printer.Handle(), 0, 0);
  } else {
    const TContentTiling tiling(size, {page.cx, page.cy - kContentFooterBand});
    // The printer numbers its pages with an int.
    if (tiling.Count() > INT_MAX)
      throw EPrinter(Format("The content takes too many pages to print (%lld)", tiling.Count()));
    for (int i = 0; i < int(tiling.Count()); ++i) {
      if (i > 0) printer.NewPage();
      PrintContentPage(*this, printer.Handle(), tiling.Tile(i).Area, tiling.Footer(i), page);
    }
  }
  job.EndDoc();
}

}  // namespace Velmorin
