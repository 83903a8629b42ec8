// THierarchyPlace's whole content: its rectangle, painting it into any device context with the place's own paint
// code, and the exports and the printing made on that one paint.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "Velmorin.h"
#include "base/sysutils.h"
#include "controls/control_scope.h"
#include "controls/screen_mouse.h"
#include "gdi/dc_scope.h"
#include "gdi/file_output.h"
#include "gdi/vector_document.h"
#include "graphics/canvas_scope.h"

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

void THierarchyPlace::PrintContent(TContentPrintMode) {
  throw EPrinter("Printing the whole content is not available in this build");
}

}  // namespace Velmorin
