// Shared pieces of the component tests: a shown form holding one place on the headless display, spies that count
// what the platform asks of the place and the members, and pixels read back from the window or from a bitmap.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Velmorin.h"
#include "base/scope.h"
#include "application.h"
#include "controls/application.h"
#include "controls/forms.h"
#include "gdi/gdi.h"
#include "graphics/bitmap.h"
#include "window/headless.h"
#include "window/winapi.h"

namespace Velmorin::test {

// The component tests speak the platform's terms throughout (Velmorin.h itself brings none of them in).
using namespace vcl;
using vcl::test::Display;
using vcl::test::Pump;

// While it lives, errors that escape a message handler are collected instead of being shown in an error box.
class TErrorCollector {
 public:
  TErrorCollector()
      : FHandler(Application->OnException,
                 TExceptionEvent([this](TObject*, const std::exception& e) { Errors.push_back(e.what()); })) {}
  std::vector<std::string> Errors;

 private:
  TTemporaryValue<TExceptionEvent> FHandler;
};

// A place that counts the paints that drew its connectors.
class TSpyPlace : public THierarchyPlace {
 public:
  explicit TSpyPlace(TComponent* AOwner) : THierarchyPlace(AOwner) {}
  int ConnectionPaints = 0;

 protected:
  void PaintConnections() override {
    ++ConnectionPaints;
    THierarchyPlace::PaintConnections();
  }
};

// A member that counts its paints into a counter that outlives it.
class TSpyMember : public THierarchyMember {
 public:
  TSpyMember(TComponent* AOwner, int* Paints) : THierarchyMember(AOwner), FPaints(Paints) {}

 protected:
  void Paint() override {
    if (FPaints) ++*FPaints;
    THierarchyMember::Paint();
  }

 private:
  int* FPaints;
};

constexpr TColor kCream = 0x00DEFFFF;

// A form at the screen's origin with a 500 x 400 place (client 496 x 396 inside its sunken edge).
class TPlaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Register();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 640, 480);
    Place = new TSpyPlace(Form);
    Place->SetName("Place");
    Place->SetParent(Form);
    Place->SetBounds(8, 8, 500, 400);
    Form->Show();
    Pump();
  }
  void TearDown() override {
    delete Form;
    Pump();
  }

  TSpyMember* Add(const std::string& Name, int Left, int Top, int Width = 100, int Height = 24) {
    auto* member = new TSpyMember(Form, &MemberPaints);
    member->SetName(Name);
    member->SetCaption("");  // naming gave it its name as caption; the boxes start plain
    member->SetParent(Place);
    member->SetBounds(Left, Top, Width, Height);
    return member;
  }

  // A pixel of the place's client area as the window's surface holds it.
  TColor PlacePixel(int X, int Y) const {
    const TPoint screen = Place->ClientToScreen({X, Y});
    TRect window;
    GetWindowRect(Form->Handle(), &window);
    return Display().SurfaceColor(Form->Handle(), screen.X - window.Left, screen.Y - window.Top);
  }
  // Every pixel of the place's client area, row by row.
  std::vector<TColor> ClientPixels() const {
    std::vector<TColor> pixels;
    for (int y = 0; y < Place->ClientHeight(); ++y)
      for (int x = 0; x < Place->ClientWidth(); ++x) pixels.push_back(PlacePixel(x, y));
    return pixels;
  }
  bool PlaceHasPendingPaint() const { return GetUpdateRect(Place->Handle(), nullptr, false); }
  // Paints Area of the place's client in Color straight onto the window, over boxes and lines alike.
  void PaintOver(const TRect& Area, TColor Color) {
    TControlCanvas canvas;
    canvas.SetControl(Place);
    canvas.Brush()->SetColor(Color);
    canvas.FillRect(Area);
    canvas.FreeHandle();
  }

  TForm* Form = nullptr;
  TSpyPlace* Place = nullptr;
  int MemberPaints = 0;
};

// The connectors of a place drawn once on a white bitmap of its client size, to read the exact pixels.
class TConnectorPicture {
 public:
  explicit TConnectorPicture(THierarchyPlace& Place) : FBitmap(std::make_unique<TBitmap>()) {
    FBitmap->SetSize(Place.ClientWidth(), Place.ClientHeight());
    FBitmap->Canvas()->Brush()->SetColor(clWhite);
    FBitmap->Canvas()->FillRect(Rect(0, 0, Place.ClientWidth(), Place.ClientHeight()));
    Place.DrawConnections(FBitmap->Canvas(), clBlack);
  }
  bool Black(int X, int Y) const { return FBitmap->Canvas()->Pixels(X, Y) == clBlack; }
  int BlackCount() const {
    int n = 0;
    for (int y = 0; y < FBitmap->Height(); ++y)
      for (int x = 0; x < FBitmap->Width(); ++x) n += Black(x, y) ? 1 : 0;
    return n;
  }

 private:
  std::unique_ptr<TBitmap> FBitmap;
};

// The picture holds exactly one 1-px line from A to B, whatever its tie rule: A drawn and B not (the end point
// is never drawn), one pixel per step of the longer axis, and the pixel halfway along drawn (within one pixel
// across the line).
inline void ExpectOnlyLine(const TConnectorPicture& Picture, TPoint A, TPoint B) {
  EXPECT_TRUE(Picture.Black(A.X, A.Y)) << "start " << A.X << "," << A.Y;
  EXPECT_FALSE(Picture.Black(B.X, B.Y)) << "end " << B.X << "," << B.Y;
  const int dx = B.X - A.X, dy = B.Y - A.Y;
  EXPECT_EQ(Picture.BlackCount(), std::max(std::abs(dx), std::abs(dy)));
  const int mx = A.X + dx / 2, my = A.Y + dy / 2;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  bool halfway = false;
  for (int d = -1; d <= 1; ++d) halfway = halfway || Picture.Black(mx + (xMajor ? 0 : d), my + (xMajor ? d : 0));
  EXPECT_TRUE(halfway) << "halfway " << mx << "," << my;
}

}  // namespace Velmorin::test
