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
#include "content_output.h"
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

// The printer's job as the target of the pages: a screen pixel at the printer's physical size, times the fit.
class TPrinterPages : public TContentPageTarget {
 public:
  explicit TPrinterPages(TPrinter& Printer)
      : FPrinter(Printer),
        FActualX(GetDeviceCaps(Printer.Handle(), LOGPIXELSX) / double(Screen->PixelsPerInch())),
        FActualY(GetDeviceCaps(Printer.Handle(), LOGPIXELSY) / double(Screen->PixelsPerInch())) {
    SetFit(1);
  }
  HDC DC() const override { return FPrinter.Handle(); }
  void SetFit(double Fit) override { FPrinter.SetPageScale(FActualX * Fit, FActualY * Fit); }
  void NewPage() override { FPrinter.NewPage(); }
  [[noreturn]] void TooManyPages(long long Count) override {
    throw EPrinter(Format("The content takes too many pages to print (%lld)", Count));
  }

 private:
  TPrinter& FPrinter;
  double FActualX, FActualY;
};

}  // namespace

const TExportFormat& ExportFormatOf(const std::string& FileName) {
  static constexpr TExportFormat kExportFormats[] = {{".png", true, TVectorFormat::Pdf},
                                                     {".pdf", false, TVectorFormat::Pdf},
                                                     {".svg", false, TVectorFormat::Svg},
                                                     {".ps", false, TVectorFormat::PostScript}};
  const std::size_t dot = FileName.find_last_of("./");
  std::string extension = dot == std::string::npos || FileName[dot] == '/' ? std::string() : FileName.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const TExportFormat& format : kExportFormats)
    if (extension == format.Extension) return format;
  throw EInvalidGraphic(Format("Unknown picture file extension (%s): the content is saved as .pdf, .svg, .ps or .png",
                               extension.empty() ? "none" : extension.c_str()));
}

void LayContentOnPages(THierarchyPlace& Place, const TRect& Content, TContentPrintMode Mode, TSize Page,
                       TContentPageTarget& Target) {
  const TSize size{Content.Width(), Content.Height()};
  if (Mode == cpFitToPage) {
    Target.SetFit(FitScale(size, Page));
    Place.PaintContentTo(Target.DC(), 0, 0);
    return;
  }
  const TContentTiling tiling(size, {Page.cx, Page.cy - kContentFooterBand});
  // Pages are numbered with an int.
  if (tiling.Count() > INT_MAX) Target.TooManyPages(tiling.Count());
  for (int i = 0; i < int(tiling.Count()); ++i) {
    if (i > 0) Target.NewPage();
    PrintContentPage(Place, Target.DC(), tiling.Tile(i).Area, tiling.Footer(i), Page);
  }
}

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
  const TExportFormat& format = ExportFormatOf(FileName);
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
  const TComponentWatch self(this);
  TPrinter& printer = *Printer();
  TPrintJob job(printer);  // cancelled unless ended below
  // The abort procedure ran the message pump while the printer was asked for: the place may be gone.
  if (!self.Get()) return;
  // A screen pixel at its physical size first: the page's printable area in screen pixels.
  TPrinterPages pages(printer);
  LayContentOnPages(*this, content, Mode, {printer.PageWidth(), printer.PageHeight()}, pages);
  job.EndDoc();
}

}  // namespace Velmorin
