// A vector document: pages of PDF, SVG or PostScript drawn through a device context whose drawing becomes
// shapes, glyph outlines (with the text they say) and images, sharp at any size. Every drawing call of the
// service works on its DC with the same rules as on the screen: the same fonts and glyph places, the same line
// and fill geometry, clip regions, origins and saved states. What a page cannot do (read or invert pixels, mix
// with what is already there) fails with 0 or FALSE and GetLastError() ERROR_NOT_SUPPORTED.
//
// Units: the DC's logical unit is mapped to the page by the page transform, points = logical * Scale + Offset
// (a point is 1/72 inch). The default transform is Scale 0.75, offset 0: one logical unit is one pixel of a
// 96-dpi screen, so a picture drawn for the screen comes out at the screen's physical size. GetDeviceCaps on the
// DC reports LOGPIXELSX/Y 72 / Scale (rounded), HORZRES/VERTRES the page's area right and below the offset in
// logical units, TECHNOLOGY DT_RASPRINTER.
//
// Writing: the document goes to a temporary file beside FileName, renamed over it by Close once it is whole; a
// document that failed or is destroyed without Close leaves no file (and an existing file at FileName as it was).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "gdi/file_output.h"
#include "gdi/gdi.h"

namespace vcl {

enum class TVectorFormat { Pdf, Svg, PostScript };

class TVectorDocument {
 public:
  // Where a document written to memory goes: Data[0, Length) in order; false fails the document.
  using TSink = std::function<bool(const unsigned char* Data, std::size_t Length)>;

  // Starts a document at FileName with its first page of WidthPt x HeightPt points. Raises EFCreateError when
  // the file cannot be made there (a missing or unwritable folder), EInvalidOperation for a page size that is
  // not positive.
  TVectorDocument(TVectorFormat Format, const std::string& FileName, double WidthPt, double HeightPt);
  // The same, written to Sink instead of a file (a print job's document).
  TVectorDocument(TVectorFormat Format, TSink Sink, double WidthPt, double HeightPt);
  ~TVectorDocument();
  TVectorDocument(const TVectorDocument&) = delete;
  TVectorDocument& operator=(const TVectorDocument&) = delete;

  TVectorFormat Format() const;
  // The page's device context until Close; the document owns it (never DeleteDC it). nullptr after Close.
  HDC DC() const;

  // Logical units to points: x_pt = x * Scale + OffsetX, y_pt = y * Scale + OffsetY (Scale > 0, else
  // EInvalidOperation). Applies to what is drawn from now on, on this page and the next ones.
  void SetPageTransform(double Scale, double OffsetX, double OffsetY);
  // The same with a scale of its own for each axis (a printer whose resolution differs across and down).
  void SetPageTransform(double ScaleX, double ScaleY, double OffsetX, double OffsetY);
  // What the DC reports from now on instead of the figures the transform gives (a printer's page states its own
  // resolution and printable area in its own pixels); HorzRes x VertRes is also the area the DC draws on.
  void SetDeviceCaps(const TDeviceCaps& Caps);

  // Ends the page and starts the next one, of the same size or of WidthPt x HeightPt. The DC stays the same,
  // with its objects, colours, clip and origin. An SVG document holds one page: EInvalidOperation.
  void NewPage();
  void NewPage(double WidthPt, double HeightPt);
  // The page drawn on now, from 1.
  int PageNumber() const;
  double PageWidth() const;
  double PageHeight() const;

  // Finishes the document and puts it in place. Raises EFCreateError naming the file and cairo's or the
  // system's reason when anything could not be written (the file is then removed). Does nothing when already
  // closed.
  void Close();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace vcl
