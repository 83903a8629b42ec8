// TCanvas on memory DCs: binding and unbinding, lazy selection of the tools and their reselection after a change,
// background mode after fills, locking, and the drawing calls read back from the bitmap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/sysutils.h"
#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "graphics/colors.h"
#include "memory_dc.h"

namespace vcl {
namespace {

using test::TMemoryDC;

// Drives a TCanvas bound to a memory DC and checks the outcome on the DC itself, through its
// pixels and the objects, colours and modes GDI reports for it. A tool enters the DC only when a
// call needs it and leaves it again when it changes or the canvas is unbound, so the order of
// calls in a test decides which object is expected there. The snapshot struct supports this: it
// reads the selected pen, brush and font once, on construction, and must therefore be taken before
// the canvas has put in tools of its own.
struct TSelected {
  HGDIOBJ Pen, Brush, Font;
  explicit TSelected(HDC dc)
      : Pen(GetCurrentObject(dc, OBJ_PEN)), Brush(GetCurrentObject(dc, OBJ_BRUSH)),
        Font(GetCurrentObject(dc, OBJ_FONT)) {}
};

TEST(Canvas, WithoutADeviceContextItCannotDraw) {
  TCanvas canvas;
  EXPECT_FALSE(canvas.HandleAllocated());
  struct TCase {
    const char* What;
    // The lambdas capture nothing, so they convert to plain function pointers; the canvas comes in
    // as the argument.
    void (*Call)(TCanvas&);
  };
  const TCase cases[] = {
      {"Handle", [](TCanvas& c) { c.Handle(); }},
      {"FillRect", [](TCanvas& c) { c.FillRect(Rect(0, 0, 1, 1)); }},
      {"LineTo", [](TCanvas& c) { c.LineTo(1, 1); }},
      {"TextOut", [](TCanvas& c) { c.TextOut(0, 0, "x"); }},
      {"Pixels", [](TCanvas& c) { c.Pixels(0, 0); }},
  };
  for (const TCase& c : cases) {
    // One try per case lets the loop go on to the remaining calls after a case that did not throw.
    try {
      c.Call(canvas);
      ADD_FAILURE() << c.What << " drew without a DC";
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), "Canvas does not allow drawing") << c.What;
    }
  }
}

TEST(Canvas, ToolsAreSelectedWhenNeededAndTheOriginalsPutBackOnUnbinding) {
  TMemoryDC dc(8, 8);
  const TSelected original(dc.DC());
  // Declared after the DC, so it is destroyed first and can still put the original objects back.
  TCanvas canvas;
  canvas.SetHandle(dc.DC());
  EXPECT_EQ(canvas.State(), TCanvasState{csHandleValid});  // binding alone selects nothing
  // Moving the position draws nothing, so the pen stays out of the DC.
  canvas.MoveTo(1, 1);
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_PEN), original.Pen);

  canvas.FillRect(Rect(0, 0, 2, 2));  // needs the brush only
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_BRUSH), canvas.Brush()->Handle());
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_PEN), original.Pen);
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_FONT), original.Font);

  EXPECT_EQ(canvas.Handle(), dc.DC());  // Handle hands out the DC with every tool in place
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_PEN), canvas.Pen()->Handle());
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_FONT), canvas.Font()->Handle());

  // Binding null only detaches the canvas: the DC lives on and can be asked what is selected in
  // it.
  canvas.SetHandle(nullptr);
  EXPECT_FALSE(canvas.HandleAllocated());
  const TSelected after(dc.DC());
  EXPECT_EQ(after.Pen, original.Pen);
  EXPECT_EQ(after.Brush, original.Brush);
  EXPECT_EQ(after.Font, original.Font);
}

TEST(Canvas, DestroyingABoundCanvasPutsBackTheOriginals) {
  TMemoryDC dc(4, 4);
  const TSelected original(dc.DC());
  {
    // The inner scope ends the canvas while the DC is still alive to be examined.
    TCanvas canvas;
    canvas.SetHandle(dc.DC());
    // Asking for the handle selects all three tools; without this call there would be nothing to
    // put back and the checks below would hold trivially.
    canvas.Handle();
  }
  const TSelected after(dc.DC());
  EXPECT_EQ(after.Pen, original.Pen);
  EXPECT_EQ(after.Brush, original.Brush);
  EXPECT_EQ(after.Font, original.Font);
}

TEST(Canvas, SolidFillLeavesOpaqueBackgroundInTheBrushColour) {
  TMemoryDC dc(6, 4);
  dc.Fill(clBlack);
  // Starting from TRANSPARENT means that the OPAQUE found later must come from the fill.
  SetBkMode(dc.DC(), TRANSPARENT);
  TCanvas canvas;
  canvas.SetHandle(dc.DC());
  // A COLORREF holds blue, green and red from high to low byte, so this is blue 0xDE, green 0xFF,
  // red 0xFF: unequal channels show a swap of red and blue.
  canvas.Brush()->SetColor(TColor(0x00DEFFFF));
  // Covers x 1 to 3 and y 1 to 2; the pixels read below lie on both sides of those limits.
  canvas.FillRect(Rect(1, 1, 4, 3));
  EXPECT_EQ(GetBkMode(dc.DC()), OPAQUE);
  EXPECT_EQ(GetBkColor(dc.DC()), 0x00DEFFFFu);
  EXPECT_EQ(dc.At(1, 1), TColor(0x00DEFFFF));
  EXPECT_EQ(dc.At(3, 2), TColor(0x00DEFFFF));
  EXPECT_EQ(dc.At(4, 2), clBlack);  // right edge exclusive
  EXPECT_EQ(dc.At(1, 3), clBlack);  // bottom edge exclusive
  EXPECT_EQ(dc.At(0, 0), clBlack);

  // A member's paint switches to transparent text afterwards; the canvas does not switch it back while the
  // brush stays selected.
  SetBkMode(dc.DC(), TRANSPARENT);
  canvas.FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(GetBkMode(dc.DC()), TRANSPARENT);

  // A system colour is resolved for the background colour.
  canvas.Brush()->SetColor(clBtnFace);
  // The changed brush has to be selected anew, and that selection sets background mode and colour
  // again, undoing the TRANSPARENT set by hand.
  canvas.FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(GetBkMode(dc.DC()), OPAQUE);
  EXPECT_EQ(GetBkColor(dc.DC()), COLORREF(ColorToRGB(clBtnFace)));
  EXPECT_EQ(dc.At(0, 0), ColorToRGB(clBtnFace));
}

TEST(Canvas, ClearFillDrawsNothingAndLeavesTransparentBackground) {
  TMemoryDC dc(4, 4);
  dc.Fill(clBlack);
  TCanvas canvas;
  canvas.SetHandle(dc.DC());
  canvas.Brush()->SetStyle(bsClear);
  // The rectangle spans the whole bitmap, so a pixel in the middle that keeps its black shows that
  // nothing was painted.
  canvas.FillRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(GetBkMode(dc.DC()), TRANSPARENT);
  EXPECT_EQ(dc.At(2, 2), clBlack);
}

TEST(Canvas, ChangedToolsAreReselected) {
  TMemoryDC dc(10, 4);
  dc.Fill(clWhite);
  TCanvas canvas;
  canvas.SetHandle(dc.DC());
  // Taken after binding but still the DC's own objects, since SetHandle selects no tool.
  const TSelected original(dc.DC());

  // Pen: black line, then red after a change of colour.
  canvas.MoveTo(0, 0);
  canvas.LineTo(5, 0);
  // The old pen leaves the DC at the moment of the change, not at the next line: the original is
  // back and csPenValid is gone before anything is drawn.
  canvas.Pen()->SetColor(clRed);
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_PEN), original.Pen);
  EXPECT_FALSE(canvas.State().Contains(csPenValid));
  canvas.MoveTo(0, 1);
  canvas.LineTo(5, 1);
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_PEN), canvas.Pen()->Handle());
  // A line from x = 0 to x = 5 sets the five pixels 0 to 4.
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(dc.At(x, 0), clBlack) << x;
    EXPECT_EQ(dc.At(x, 1), clRed) << x;
  }
  EXPECT_EQ(dc.At(5, 0), clWhite);  // the end point is not drawn
  EXPECT_EQ(dc.At(5, 1), clWhite);

  // Brush: the fill follows the new colour, and so does the background colour.
  canvas.Brush()->SetColor(clYellow);
  canvas.FillRect(Rect(6, 0, 8, 2));
  // The yellow brush is in the DC at this point, so the change must take it out as it did with the
  // pen.
  canvas.Brush()->SetColor(clBlue);
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_BRUSH), original.Brush);
  canvas.FillRect(Rect(8, 0, 10, 2));
  EXPECT_EQ(dc.At(6, 0), clYellow);
  EXPECT_EQ(dc.At(9, 1), clBlue);
  EXPECT_EQ(GetBkColor(dc.DC()), COLORREF(clBlue));

  // Font: a new face is selected on the next use, and the text colour follows the font colour.
  canvas.TextExtent("x");
  const HFONT first = canvas.Font()->Handle();
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_FONT), first);
  // An untouched font has the colour clWindowText, a system colour that must be resolved before
  // GDI can use it.
  EXPECT_EQ(GetTextColor(dc.DC()), COLORREF(ColorToRGB(clWindowText)));
  canvas.Font()->SetHeight(-20);
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_FONT), original.Font);
  // Two changes in a row cost one reselection: the next measurement brings in height and colour
  // together.
  canvas.Font()->SetColor(clRed);
  canvas.TextExtent("x");
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_FONT), canvas.Font()->Handle());
  EXPECT_EQ(GetTextColor(dc.DC()), COLORREF(clRed));
  LOGFONTA lf;
  // Reads the description back from the selected GDI object, so the height is known to have
  // reached the font in the DC and not just the TFont.
  GetObjectA(GetCurrentObject(dc.DC(), OBJ_FONT), sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, -20);

  // Pen mode goes to the DC with the pen.
  canvas.Pen()->SetMode(pmXor);
  // The line is needed before the check, because the changed pen and its mode go to the DC only
  // when the pen is next used.
  canvas.LineTo(0, 3);
  EXPECT_EQ(GetROP2(dc.DC()), R2_XORPEN);
}

TEST(Canvas, AssigningToolsCopiesThem) {
  TMemoryDC dc(4, 4);
  TCanvas canvas;
  canvas.SetHandle(dc.DC());
  // Puts the font in the DC first, so that the later loss of csFontValid is an effect of the
  // assignment.
  canvas.Handle();
  // This font is destroyed before the canvas; a canvas that kept the pointer instead of copying
  // would be left with a dangling one.
  TFont font;
  font.SetName("Tahoma");
  font.SetColor(clWhite);
  canvas.SetFont(&font);
  EXPECT_NE(canvas.Font(), &font);
  EXPECT_EQ(canvas.Font()->Name(), "Tahoma");
  EXPECT_EQ(canvas.Font()->Color(), clWhite);
  EXPECT_FALSE(canvas.State().Contains(csFontValid));
  // The text colour is handed to the DC with the font, so it has to be selected again before the
  // colour can be read.
  canvas.Handle();
  EXPECT_EQ(GetTextColor(dc.DC()), COLORREF(clWhite));

  TBrush brush;
  brush.SetColor(clRed);
  canvas.SetBrush(&brush);
  EXPECT_EQ(canvas.Brush()->Color(), clRed);
  TPen pen;
  pen.SetColor(clLime);
  canvas.SetPen(&pen);
  EXPECT_EQ(canvas.Pen()->Color(), clLime);
}

TEST(Canvas, LockIsCountedAndReentrant) {
  TCanvas canvas;
  EXPECT_EQ(canvas.LockCount(), 0);
  canvas.Lock();
  canvas.Lock();
  EXPECT_EQ(canvas.LockCount(), 2);
  // With the count at 2, TryLock refuses even on the thread that holds the lock, and it leaves the
  // count alone. It succeeds below, once the count is back to 0.
  EXPECT_FALSE(canvas.TryLock());
  EXPECT_EQ(canvas.LockCount(), 2);
  canvas.Unlock();
  EXPECT_EQ(canvas.LockCount(), 1);
  canvas.Unlock();
  EXPECT_EQ(canvas.LockCount(), 0);
  EXPECT_TRUE(canvas.TryLock());
  EXPECT_EQ(canvas.LockCount(), 1);
  canvas.Unlock();
  canvas.Unlock();  // one too many does not wrap around
  EXPECT_EQ(canvas.LockCount(), 0);
}

TEST(Canvas, PenPositionCarriesOverToTheNextDC) {
  TMemoryDC first(8, 8), second(8, 8);
  TCanvas canvas;
  canvas.SetHandle(first.DC());
  canvas.MoveTo(3, 4);
  // Binding the second DC directly, with no unbinding between, must carry the position along.
  canvas.SetHandle(second.DC());
  EXPECT_EQ(canvas.PenPos(), Point(3, 4));
  TPoint pos;
  // Asks GDI, since PenPos alone could be answered from a value the canvas remembers.
  GetCurrentPositionEx(second.DC(), &pos);
  EXPECT_EQ(pos, Point(3, 4));
  canvas.SetPenPos(Point(1, 2));
  EXPECT_EQ(canvas.PenPos(), Point(1, 2));
}

TEST(Canvas, ChangingAndChangedSurroundEveryDrawingCall) {
  TMemoryDC dc(8, 8);
  TCanvas canvas;
  canvas.SetHandle(dc.DC());
  std::vector<std::string> events;
  // The handler also checks that the sender is the canvas itself.
  canvas.OnChanging = TNotifyEvent([&](TObject* sender) {
    EXPECT_EQ(sender, &canvas);
    events.push_back("changing");
  });
  canvas.OnChange = TNotifyEvent([&](TObject*) { events.push_back("change"); });
  struct TCase {
    const char* What;
    void (*Call)(TCanvas&);
  };
  const TCase cases[] = {
      {"FillRect", [](TCanvas& c) { c.FillRect(Rect(0, 0, 2, 2)); }},
      {"FrameRect", [](TCanvas& c) { c.FrameRect(Rect(0, 0, 2, 2)); }},
      {"Rectangle", [](TCanvas& c) { c.Rectangle(0, 0, 2, 2); }},
      {"LineTo", [](TCanvas& c) { c.LineTo(3, 3); }},
      {"TextOut", [](TCanvas& c) { c.TextOut(0, 0, "a"); }},
      {"SetPixels", [](TCanvas& c) { c.SetPixels(1, 1, clRed); }},
  };
  for (const TCase& c : cases) {
    // Cleared for each case, so the comparison demands exactly one pair in this order: a nested or
    // repeated notification fails too.
    events.clear();
    c.Call(canvas);
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "change"})) << c.What;
  }
}

TEST(Canvas, ShapesAndPixels) {
  TMemoryDC dc(8, 8);
  dc.Fill(clWhite);
  TCanvas canvas;
  canvas.SetHandle(dc.DC());
  canvas.Brush()->SetColor(clRed);
  // The frame is drawn with the brush, not the pen, and is one pixel wide: of the 4 x 4 area, (0,
  // 0) and (3, 3) are red while (1, 1) keeps the white.
  canvas.FrameRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(dc.At(0, 0), clRed);
  EXPECT_EQ(dc.At(3, 3), clRed);
  EXPECT_EQ(dc.At(1, 1), clWhite);  // a frame leaves the inside alone

  canvas.Brush()->SetColor(clYellow);
  canvas.Pen()->SetColor(clBlue);
  // Right and bottom are exclusive, so the outline's far corner is (7, 7), the last pixel of the
  // bitmap.
  canvas.Rectangle(Rect(4, 4, 8, 8));
  EXPECT_EQ(dc.At(4, 4), clBlue);    // pen outline
  EXPECT_EQ(dc.At(7, 7), clBlue);
  EXPECT_EQ(dc.At(5, 5), clYellow);  // brush inside

  // The system colour is resolved on writing; reading the pixel gives the RGB value, not the
  // constant.
  canvas.SetPixels(2, 6, clBtnShadow);
  EXPECT_EQ(canvas.Pixels(2, 6), ColorToRGB(clBtnShadow));
  EXPECT_EQ(dc.At(2, 6), ColorToRGB(clBtnShadow));
  // A point outside the 8 x 8 bitmap gives CLR_INVALID rather than an exception.
  EXPECT_EQ(canvas.Pixels(20, 20), TColor(CLR_INVALID));
}

TEST(Canvas, ClipRectFollowsTheDC) {
  TMemoryDC dc(10, 8);
  TCanvas canvas;
  canvas.SetHandle(dc.DC());
  EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 10, 8));
  // Clips the DC behind the canvas's back: ClipRect has to ask the DC each time, as a remembered
  // rectangle would still be 10 x 8.
  IntersectClipRect(dc.DC(), 2, 3, 6, 7);
  EXPECT_EQ(canvas.ClipRect(), Rect(2, 3, 6, 7));
}

TEST(Canvas, TextOutMovesThePenToTheEndOfTheText) {
  TMemoryDC dc(200, 30);
  dc.Fill(clWhite);
  TCanvas canvas;
  canvas.SetHandle(dc.DC());
  canvas.Font()->SetColor(clBlack);
  const std::string text = "Print";
  // Measured before drawing, because the expected pen position is the start plus this width, with
  // y unchanged.
  const TSize extent = canvas.TextExtent(text);
  EXPECT_GT(extent.cx, 0);
  EXPECT_GT(extent.cy, 0);
  EXPECT_EQ(canvas.TextWidth(text), extent.cx);
  EXPECT_EQ(canvas.TextHeight(text), extent.cy);
  canvas.TextOut(10, 5, text);
  EXPECT_EQ(canvas.PenPos(), Point(10 + extent.cx, 5));
  // Some glyph pixels landed inside the text's cell and none left of it.
  int dark = 0;
  // Every column of the text's rows is read, so a glyph pixel left of x = 10 is noticed. The rows
  // stay inside the bitmap as long as the text is at most 25 pixels high (5 + 25 = 30).
  for (int y = 5; y < 5 + extent.cy; ++y)
    for (int x = 0; x < 200; ++x)
      if (dc.At(x, y) != clWhite) {
        // Anything not pure white counts, including the blended edge pixels of smoothed glyphs.
        ++dark;
        EXPECT_GE(x, 10);
      }
  EXPECT_GT(dark, 0);
}

TEST(Canvas, TextRectClipsToItsRectangleAndKeepsTheDCsClip) {
  TMemoryDC dc(120, 30);
  dc.Fill(clBlack);
  TCanvas canvas;
  canvas.SetHandle(dc.DC());
  canvas.Brush()->SetColor(clWhite);
  canvas.Font()->SetColor(clRed);
  // 20 pixels wide and 15 high, x 10 to 29 and y 5 to 19: too narrow for twelve wide letters, so
  // the text must be cut off.
  const TRect r = Rect(10, 5, 30, 20);
  canvas.TextRect(r, 12, 6, "WWWWWWWWWWWW");
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x)
      if (!r.Contains(Point(x, y))) {
        // ASSERT stops at the first wrong pixel; a failed clip could otherwise report thousands.
        ASSERT_EQ(dc.At(x, y), clBlack) << x << "," << y;
      }
  EXPECT_EQ(dc.At(10, 5), clWhite);  // the rectangle is filled with the brush
  EXPECT_EQ(dc.At(29, 19), clWhite);
  int red = 0;
  // White has a high green part and red text a low one, so this counts text pixels and skips the
  // filled background.
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) red += GetRValue(dc.At(x, y)) > 0x80 && GetGValue(dc.At(x, y)) < 0x80;
  EXPECT_GT(red, 0);
  // GetClipRgn copies into a region that must already exist; it returns 0 when the DC has none.
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc.DC(), clip), 0) << "the DC had no clip region and should have none again";
  DeleteObject(clip);
  // Drawing after it reaches the whole DC again.
  canvas.FillRect(Rect(100, 25, 110, 30));
  // This point lies outside the text rectangle and would have stayed black if the clip had been
  // left behind.
  EXPECT_EQ(dc.At(105, 27), clWhite);
}

TEST(Canvas, RefreshTakesTheToolsOutUntilTheNextCall) {
  TMemoryDC dc(4, 4);
  const TSelected original(dc.DC());
  TCanvas canvas;
  canvas.SetHandle(dc.DC());
  canvas.Handle();
  // Unlike unbinding, this keeps the DC: the state falls back to what it was just after SetHandle.
  canvas.Refresh();
  EXPECT_EQ(canvas.State(), TCanvasState{csHandleValid});
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_PEN), original.Pen);
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_BRUSH), original.Brush);
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_FONT), original.Font);
  canvas.LineTo(2, 2);
  EXPECT_EQ(GetCurrentObject(dc.DC(), OBJ_PEN), canvas.Pen()->Handle());
}

TEST(Canvas, DrawStretchDrawAndCopyRect) {
  TBitmap picture;
  picture.SetSize(2, 2);
  // Four different colours, one per corner, so a flipped or mirrored copy cannot pass.
  picture.Canvas()->SetPixels(0, 0, clRed);
  picture.Canvas()->SetPixels(1, 0, clLime);
  picture.Canvas()->SetPixels(0, 1, clBlue);
  picture.Canvas()->SetPixels(1, 1, clYellow);

  TMemoryDC dc(12, 12);
  dc.Fill(clBlack);
  TCanvas canvas;
  canvas.SetHandle(dc.DC());
  canvas.Draw(1, 1, &picture);
  EXPECT_EQ(dc.At(1, 1), clRed);
  EXPECT_EQ(dc.At(2, 1), clLime);
  EXPECT_EQ(dc.At(1, 2), clBlue);
  EXPECT_EQ(dc.At(2, 2), clYellow);
  EXPECT_EQ(dc.At(3, 3), clBlack);

  canvas.StretchDraw(Rect(4, 4, 8, 8), &picture);  // each pixel becomes 2 x 2
  EXPECT_EQ(dc.At(4, 4), clRed);
  EXPECT_EQ(dc.At(5, 5), clRed);
  EXPECT_EQ(dc.At(6, 4), clLime);
  EXPECT_EQ(dc.At(7, 5), clLime);
  EXPECT_EQ(dc.At(4, 7), clBlue);
  EXPECT_EQ(dc.At(7, 7), clYellow);
  EXPECT_EQ(dc.At(8, 8), clBlack);

  // A bitmap without a size and a null graphic both draw nothing and raise nothing.
  TBitmap empty;
  canvas.Draw(0, 0, &empty);
  canvas.Draw(0, 0, nullptr);
  EXPECT_EQ(dc.At(0, 0), clBlack);

  TMemoryDC target(6, 6);
  target.Fill(clWhite);
  TCanvas other;
  other.SetHandle(target.DC());
  // The source rectangle is where Draw put the picture above, so the colours are known. Source and
  // target are canvases on different DCs.
  other.CopyRect(Rect(0, 0, 2, 2), &canvas, Rect(1, 1, 3, 3));
  EXPECT_EQ(target.At(0, 0), clRed);
  EXPECT_EQ(target.At(1, 1), clYellow);
  // 2 x 2 becomes 4 x 4: source column 1 fills target columns 2 and 3, source column 2 fills 4 and
  // 5, and rows likewise.
  other.CopyRect(Rect(2, 2, 6, 6), &canvas, Rect(1, 1, 3, 3));  // scaled
  EXPECT_EQ(target.At(2, 2), clRed);
  EXPECT_EQ(target.At(3, 3), clRed);
  EXPECT_EQ(target.At(5, 2), clLime);
  EXPECT_EQ(target.At(5, 5), clYellow);
}

TEST(Canvas, PublishesItsTools) {
  std::vector<std::string> names;
  for (const TPropInfo* row : TCanvas::StaticClass()->Properties()) names.push_back(row->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Brush", "CopyMode", "Font", "Pen"}));
  TCanvas canvas;
  // The dotted path goes through the Brush property to the brush's own Color.
  SetOrdProp(canvas, "Brush.Color", clRed);
  EXPECT_EQ(canvas.Brush()->Color(), clRed);
  EXPECT_EQ(GetOrdProp(canvas, "CopyMode"), std::int64_t(SRCCOPY));
}

}  // namespace
}  // namespace vcl
