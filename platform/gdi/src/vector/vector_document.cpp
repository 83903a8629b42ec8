// Vector documents: a cairo PDF, SVG or PostScript surface, the vector device on it and the DC that draws there.
#include "gdi/vector_document.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>

#include <cmath>
#include <optional>
#include <vector>

#include "base/file_replacement.h"
#include "gdi/dc_scope.h"
#include "gdi/recording.h"
#include "vector/cairo_device.h"
#include "vector/svg_text.h"

namespace vcl {

namespace {

// Rounds up to whole device units: 595 points at 0.75 give 794. The small subtraction keeps a
// floating-point excess from adding a unit to an exact quotient, and the limits apply before the
// cast, so a huge page cannot overflow int.
int PageUnits(double Points, double Scale) {
  const double units = std::ceil(Points / Scale - 1e-9);
  return units <= 0 ? 0 : units >= double(1 << 30) ? (1 << 30) : int(units);
}

}  // namespace

struct TVectorDocument::TImpl {
  TVectorFormat Format;
  std::string FileName;               // empty for a document written to a sink
  // Set only for a document written to a named file; while it is set, Emit uses it and not Sink.
  std::optional<TFileReplacement> File;
  TSink Sink;
  std::vector<unsigned char> Held;    // an SVG document, held until its text is added at Close
  bool Discarding = false;            // being destroyed without Close: nothing more is written
  cairo_surface_t* Surface = nullptr;
  cairo_t* Cairo = nullptr;
  std::unique_ptr<TCairoDevice> Device;
  std::unique_ptr<TOwnedDC> DC;
  TSvgText SvgText;
  double Width = 0, Height = 0;
  // Points per device unit, and offsets in points. The default 0.75 gives 72 / 0.75 = 96 units per
  // inch.
  double ScaleX = 0.75, ScaleY = 0.75, OffsetX = 0, OffsetY = 0;
  // Once set, these replace the computed caps, also after later page or transform changes.
  std::optional<TDeviceCaps> OwnCaps;
  int Page = 1;
  bool Closed = false;

  // cairo's stream callback. Closure is the TImpl itself, so it must stay at one address and
  // outlive the surface. A write error returned here becomes the surface's status, which Close
  // reads.
  static cairo_status_t Write(void* Closure, const unsigned char* Data, unsigned int Length) {
    auto* self = static_cast<TImpl*>(Closure);
    if (self->Discarding) return CAIRO_STATUS_SUCCESS;
    if (self->Format == TVectorFormat::Svg) {
      self->Held.insert(self->Held.end(), Data, Data + Length);
      return CAIRO_STATUS_SUCCESS;
    }
    return self->Emit(Data, Length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }

  bool Emit(const unsigned char* Data, std::size_t Length) {
    return File ? File->Write(Data, Length) : Sink(Data, Length);
  }

  void Start() {
    if (!(Width > 0) || !(Height > 0)) throw EInvalidOperation("A page's width and height must be positive");
    switch (Format) {
      case TVectorFormat::Pdf: Surface = cairo_pdf_surface_create_for_stream(&Write, this, Width, Height); break;
      case TVectorFormat::PostScript: Surface = cairo_ps_surface_create_for_stream(&Write, this, Width, Height); break;
      case TVectorFormat::Svg:
        Surface = cairo_svg_surface_create_for_stream(&Write, this, Width, Height);
        cairo_svg_surface_set_document_unit(Surface, CAIRO_SVG_UNIT_PT);
        break;
    }
    // A context made on a failed surface carries that surface's error, so the one check below
    // covers both objects.
    Cairo = cairo_create(Surface);
    if (cairo_status(Cairo) != CAIRO_STATUS_SUCCESS) {
      const std::string why = cairo_status_to_string(cairo_status(Cairo));
      Release();
      if (File) File->Fail(why);
      throw EFCreateError(vcl::Format("Cannot write the document: %s", why.c_str()));
    }
    Device = std::make_unique<TCairoDevice>(Cairo);
    if (Format == TVectorFormat::Svg)
      Device->SetTextObserver([this](const TGlyphRun& Run, cairo_t* Cr) { SvgText.Add(Run, Cr); });
    // No DC exists yet, so this sets only the matrix; the DC made next receives its caps directly.
    ApplyTransform();
    DC = std::make_unique<TOwnedDC>(CreateRecordingDC(Device.get(), Caps()));
  }

  // Derives the caps from page size and transform. A width of 600 points, scale 0.75 and offset 15
  // give PhysicalWidth 800, PhysicalOffsetX 20 and HorzRes 585 / 0.75 = 780.
  TDeviceCaps Caps() const {
    if (OwnCaps) return *OwnCaps;
    TDeviceCaps c;
    c.Technology = DT_RASPRINTER;
    // At least 1, since a scale above 144 would otherwise round the resolution to 0.
    c.LogPixelsX = std::max(1, int(std::lround(72.0 / ScaleX)));
    c.LogPixelsY = std::max(1, int(std::lround(72.0 / ScaleY)));
    c.HorzRes = PageUnits(Width - OffsetX, ScaleX);
    c.VertRes = PageUnits(Height - OffsetY, ScaleY);
    c.PhysicalWidth = PageUnits(Width, ScaleX);
    c.PhysicalHeight = PageUnits(Height, ScaleY);
    c.PhysicalOffsetX = std::max(0, int(std::lround(OffsetX / ScaleX)));
    c.PhysicalOffsetY = std::max(0, int(std::lround(OffsetY / ScaleY)));
    c.HorzSizeMM = int(std::lround(Width * 25.4 / 72.0));
    c.VertSizeMM = int(std::lround(Height * 25.4 / 72.0));
    return c;
  }

  void ApplyTransform() {
    // Starting from identity makes a new transform replace the old one. Translating before scaling
    // keeps the offset in points: x = 100 with scale 0.75 and offset 15 lands at 15 + 75 = 90.
    cairo_identity_matrix(Cairo);
    cairo_translate(Cairo, OffsetX, OffsetY);
    cairo_scale(Cairo, ScaleX, ScaleY);
    if (DC) SetRecordingDCCaps(DC->DC(), Caps());
  }

  // Frees the DC, the device and cairo's objects, in reverse order of their making.
  void Release() {
    // Every pointer is cleared, so the destructor may call this again after Close. The device goes
    // before the context it draws on.
    DC.reset();
    Device.reset();
    if (Cairo) cairo_destroy(Cairo);
    Cairo = nullptr;
    if (Surface) cairo_surface_destroy(Surface);
    Surface = nullptr;
  }

  // Closed is set before anything is thrown, so a later Close returns at once.
  [[noreturn]] void Fail(const std::string& Why) {
    Closed = true;
    if (File) File->Fail(Why);
    throw EFCreateError(vcl::Format("Cannot write the document: %s", Why.c_str()));
  }
};

TVectorDocument::TVectorDocument(TVectorFormat Format, const std::string& FileName, double WidthPt, double HeightPt)
    : FImpl(std::make_unique<TImpl>()) {
  FImpl->Format = Format;
  FImpl->FileName = FileName;
  FImpl->Width = WidthPt;
  FImpl->Height = HeightPt;
  // Checked before the file replacement is made, so a bad size never starts one. The negated
  // comparison also turns away NaN.
  if (!(WidthPt > 0) || !(HeightPt > 0)) throw EInvalidOperation("A page's width and height must be positive");
  FImpl->File.emplace(FileName);
  FImpl->Start();
}

TVectorDocument::TVectorDocument(TVectorFormat Format, TSink Sink, double WidthPt, double HeightPt)
    : FImpl(std::make_unique<TImpl>()) {
  FImpl->Format = Format;
  FImpl->Sink = std::move(Sink);
  FImpl->Width = WidthPt;
  FImpl->Height = HeightPt;
  FImpl->Start();
}

TVectorDocument::~TVectorDocument() {
  // Without Close the document is dropped: cairo finishing it as it goes writes nowhere, and the temporary file
  // goes with the replacement.
  FImpl->Discarding = true;
  // Runs while FImpl is still whole, because destroying an unfinished surface can call Write with
  // it.
  FImpl->Release();
}

TVectorFormat TVectorDocument::Format() const { return FImpl->Format; }

// nullptr once the document is closed.
HDC TVectorDocument::DC() const { return FImpl->DC ? FImpl->DC->DC() : nullptr; }

void TVectorDocument::SetPageTransform(double Scale, double OffsetX, double OffsetY) {
  SetPageTransform(Scale, Scale, OffsetX, OffsetY);
}

void TVectorDocument::SetPageTransform(double ScaleX, double ScaleY, double OffsetX, double OffsetY) {
  // Tested before any field changes, so a refused transform leaves the previous one in force.
  if (!(ScaleX > 0) || !(ScaleY > 0) || !std::isfinite(ScaleX) || !std::isfinite(ScaleY) || !std::isfinite(OffsetX) ||
      !std::isfinite(OffsetY))
    throw EInvalidOperation("The page transform needs a positive scale and finite offsets");
  // After Close there is no context left to transform, so the call does nothing.
  if (FImpl->Closed) return;
  FImpl->ScaleX = ScaleX;
  FImpl->ScaleY = ScaleY;
  FImpl->OffsetX = OffsetX;
  FImpl->OffsetY = OffsetY;
  FImpl->ApplyTransform();
}

void TVectorDocument::SetDeviceCaps(const TDeviceCaps& Caps) {
  // Changes only what the DC reports; the matrix that places the drawing stays as it is.
  FImpl->OwnCaps = Caps;
  if (FImpl->DC) SetRecordingDCCaps(FImpl->DC->DC(), Caps);
}

void TVectorDocument::NewPage() { NewPage(FImpl->Width, FImpl->Height); }

void TVectorDocument::NewPage(double WidthPt, double HeightPt) {
  if (FImpl->Closed) throw EInvalidOperation("The document is closed");
  if (FImpl->Format == TVectorFormat::Svg) throw EInvalidOperation("An SVG document holds one page");
  // All refusals come before the page is shown, so a rejected call leaves the current page open
  // for drawing.
  if (!(WidthPt > 0) || !(HeightPt > 0)) throw EInvalidOperation("A page's width and height must be positive");
  cairo_show_page(FImpl->Cairo);
  // The size of the next page is set before anything is drawn on it.
  if (FImpl->Format == TVectorFormat::Pdf) cairo_pdf_surface_set_size(FImpl->Surface, WidthPt, HeightPt);
  else cairo_ps_surface_set_size(FImpl->Surface, WidthPt, HeightPt);
  FImpl->Width = WidthPt;
  FImpl->Height = HeightPt;
  ++FImpl->Page;
  // The transform carries over to the new page, but caps computed from the page size must follow
  // the new one.
  if (FImpl->DC) SetRecordingDCCaps(FImpl->DC->DC(), FImpl->Caps());
}

int TVectorDocument::PageNumber() const { return FImpl->Page; }

double TVectorDocument::PageWidth() const { return FImpl->Width; }

double TVectorDocument::PageHeight() const { return FImpl->Height; }

void TVectorDocument::Close() {
  TImpl& d = *FImpl;
  if (d.Closed) return;
  // The DC goes first: nothing can be drawn on a finished surface.
  d.DC.reset();
  cairo_show_page(d.Cairo);
  // Finishing pushes the remaining output through Write, so only afterwards does the status tell
  // whether all of it was accepted.
  cairo_surface_finish(d.Surface);
  cairo_status_t status = cairo_surface_status(d.Surface);
  // An error may sit in the context alone. Both are read before Release destroys them.
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_status(d.Cairo);
  d.Release();
  if (status != CAIRO_STATUS_SUCCESS) d.Fail(cairo_status_to_string(status));
  if (d.Format == TVectorFormat::Svg) {
    // cairo writes glyphs as outlines only; the text they say is added as text elements so that it can be
    // searched and read.
    d.SvgText.InsertInto(d.Held);
    // The sink or file gets an SVG document here in one piece, as Write only collected it.
    if (!d.Emit(d.Held.data(), d.Held.size())) d.Fail("the document could not be handed over");
  }
  // Set before Commit, so the document counts as closed even if Commit throws. Commit is reached
  // only when every earlier step succeeded.
  d.Closed = true;
  if (d.File) d.File->Commit();
}

}  // namespace vcl
