// THierarchyPlace's whole content saved on pages of ISO A4: a paged vector document (PDF, PostScript) laid out as
// PrintContent lays out a print job, on one page made to fit or tiled at actual size with footers.
#include <string>

#include "Velmorin.h"
#include "base/sysutils.h"
#include "content_output.h"
#include "controls/screen_mouse.h"
#include "gdi/vector_document.h"

namespace Velmorin {

using namespace vcl;

namespace {

// ISO A4 upright, in points.
constexpr double kA4WidthPt = 595, kA4HeightPt = 842;

// A vector document as the target of the pages: a screen pixel 1/PixelsPerInch of an inch large, times the fit,
// from the page's corner.
class TDocumentPages : public TContentPageTarget {
 public:
  explicit TDocumentPages(TVectorDocument& Document) : FDocument(Document) { SetFit(1); }
  HDC DC() const override { return FDocument.DC(); }
  void SetFit(double Fit) override { FDocument.SetPageTransform(Point() * Fit, 0, 0); }
  void NewPage() override { FDocument.NewPage(); }
  [[noreturn]] void TooManyPages(long long Count) override {
    throw EInvalidGraphic(Format("The content takes too many pages to save (%lld)", Count));
  }
  // The page in screen pixels at actual size.
  static TSize Page() { return {int(kA4WidthPt / Point()), int(kA4HeightPt / Point())}; }

 private:
  static double Point() { return 72.0 / Screen->PixelsPerInch(); }

  TVectorDocument& FDocument;
};

}  // namespace

void THierarchyPlace::SaveContentToFile(const std::string& FileName, TContentPrintMode Mode) {
  const TExportFormat& format = ExportFormatOf(FileName);
  if (format.Raster || format.Vector == TVectorFormat::Svg)
    throw EInvalidGraphic(Format("The content is saved on pages only as .pdf or .ps, not as %s",
                                 format.Raster ? ".png" : ".svg"));
  const TRect content = ContentRect();
  if (content.IsEmpty()) throw EInvalidGraphic("The place has no member to save");
  TVectorDocument document(format.Vector, FileName, kA4WidthPt, kA4HeightPt);
  TDocumentPages pages(document);
  LayContentOnPages(*this, content, Mode, TDocumentPages::Page(), pages);
  document.Close();
}

}  // namespace Velmorin
