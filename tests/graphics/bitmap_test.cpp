// TBitmap: size and handle, the canvas drawing into it, resizing, Assign, handle ownership and failure texts.
#include <gtest/gtest.h>

#include "base/sysutils.h"
#include "gdi/surface.h"
#include "graphics/bitmap.h"
#include "graphics/colors.h"

namespace vcl {
namespace {

// Reads the pixel memory behind the handle and not through the canvas, so a drawing test does not
// depend on the canvas to check itself. The bitmap needs a handle, so its size must not be zero.
TColor At(const TBitmap& bitmap, int x, int y) {
  return PixelToColor(GetBitmapSurface(bitmap.Handle())->Row(y)[x]);
}

TEST(Bitmap, HasNoHandleWhileWidthOrHeightIsZero) {
  TBitmap bitmap;
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.Handle(), nullptr);
  // The width is remembered although there is nothing to show for it yet; the handle appears once
  // both sides are above zero.
  bitmap.SetWidth(5);
  EXPECT_EQ(bitmap.Width(), 5);
  EXPECT_EQ(bitmap.Handle(), nullptr);
  bitmap.SetHeight(3);
  ASSERT_NE(bitmap.Handle(), nullptr);
  EXPECT_FALSE(bitmap.Empty());
  BITMAP bm;
  // GetObject returns the number of bytes it filled in, so a full structure is the sign of
  // success.
  ASSERT_EQ(GetObjectA(bitmap.Handle(), sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 5);
  EXPECT_EQ(bm.bmHeight, 3);
  EXPECT_EQ(bm.bmBitsPixel, bitmap.BitsPerPixel());
  EXPECT_EQ(bitmap.BitsPerPixel(), 32);
  bitmap.SetWidth(0);
  EXPECT_EQ(bitmap.Handle(), nullptr);
  // Losing the handle does not reset the other side.
  EXPECT_EQ(bitmap.Height(), 3);
  bitmap.SetSize(-4, 2);  // a negative size is no size
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, CanvasDrawsIntoThePixels) {
  TBitmap bitmap;
  bitmap.SetSize(6, 4);
  EXPECT_EQ(At(bitmap, 0, 0), clWhite);  // a new bitmap shows the canvas brush
  EXPECT_EQ(At(bitmap, 5, 3), clWhite);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(clRed);
  // Right and bottom are exclusive: columns and rows 1 and 2 are painted, and (3, 1) stays white.
  canvas->FillRect(Rect(1, 1, 3, 3));
  canvas->MoveTo(0, 3);
  // The end point is not drawn, so the line has to go to 6 to colour the last column, 5.
  canvas->LineTo(6, 3);
  EXPECT_EQ(At(bitmap, 1, 1), clRed);
  EXPECT_EQ(At(bitmap, 2, 2), clRed);
  EXPECT_EQ(At(bitmap, 3, 1), clWhite);
  EXPECT_EQ(At(bitmap, 5, 3), clBlack);
  EXPECT_EQ(canvas->Pixels(1, 1), clRed);
  EXPECT_EQ(canvas->ClipRect(), Rect(0, 0, 6, 4));
}

TEST(Bitmap, ResizingKeepsThePictureAndTheCanvasSettings) {
  TBitmap bitmap;
  bitmap.SetSize(3, 3);
  TCanvas* canvas = bitmap.Canvas();
  // Set before the resize, because the area gained there is painted with whatever brush the canvas
  // has at that moment.
  canvas->Brush()->SetColor(clYellow);
  canvas->Pen()->SetColor(clBlue);
  canvas->FillRect(Rect(0, 0, 3, 3));
  canvas->SetPixels(2, 2, clRed);
  const HBITMAP before = bitmap.Handle();

  bitmap.SetSize(5, 4);
  EXPECT_EQ(bitmap.Canvas(), canvas);
  EXPECT_NE(bitmap.Handle(), before);
  EXPECT_FALSE(canvas->HandleAllocated()) << "the canvas lets go of the old bitmap";
  EXPECT_EQ(At(bitmap, 0, 0), clYellow);
  EXPECT_EQ(At(bitmap, 2, 2), clRed);
  EXPECT_EQ(At(bitmap, 4, 3), clYellow);  // new area in the canvas brush
  EXPECT_EQ(canvas->Brush()->Color(), clYellow);
  EXPECT_EQ(canvas->Pen()->Color(), clBlue);

  // Drawing after the resize reaches the new bitmap, also in the area that is new.
  canvas->MoveTo(0, 3);
  // The canvas let go of its DC during the resize, so this drawing has to obtain one for the new
  // bitmap.
  canvas->LineTo(5, 3);
  EXPECT_EQ(At(bitmap, 4, 3), clBlue);

  bitmap.SetSize(2, 2);
  EXPECT_EQ(At(bitmap, 0, 0), clYellow);
  EXPECT_EQ(canvas->ClipRect(), Rect(0, 0, 2, 2));
}

TEST(Bitmap, ImpossibleSizeRaisesOutOfResourcesAndKeepsThePicture) {
  TBitmap bitmap;
  bitmap.SetSize(4, 4);
  bitmap.Canvas()->SetPixels(1, 1, clRed);
  const HBITMAP before = bitmap.Handle();
  try {
    // 30000 * 30000 pixels of 4 bytes are 3,600,000,000 bytes, more than a signed 32-bit size can
    // hold.
    bitmap.SetSize(30000, 30000);
    ADD_FAILURE() << "a 30000 x 30000 bitmap was made";
  } catch (const EOutOfResources& e) {
    EXPECT_EQ(e.Message(), "Out of system resources");
  }
  // The new bitmap has to be made before the old one is given up; otherwise a failure would lose
  // the picture.
  EXPECT_EQ(bitmap.Handle(), before);
  EXPECT_EQ(bitmap.Width(), 4);
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);
}

TEST(Bitmap, AssignCopiesSizeAndPixelsIntoABitmapOfItsOwn) {
  TBitmap source;
  source.SetSize(3, 2);
  source.Canvas()->SetPixels(2, 1, clLime);
  TBitmap copy;
  int changes = 0;
  copy.OnChange = TNotifyEvent([&changes](TObject*) { ++changes; });
  copy.Assign(&source);
  // Size and pixels both change, yet the holder is told once.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(copy.Modified());
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.Height(), 2);
  ASSERT_NE(copy.Handle(), nullptr);
  EXPECT_NE(copy.Handle(), source.Handle());
  EXPECT_EQ(At(copy, 2, 1), clLime);
  // Drawing on the copy must not reach the source, which shows that the two do not share pixels.
  copy.Canvas()->SetPixels(2, 1, clRed);
  EXPECT_EQ(At(source, 2, 1), clLime);

  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
  EXPECT_EQ(copy.Width(), 0);
  TBitmap empty;
  // An empty source empties the target as well; the old picture does not stay.
  source.Assign(&empty);
  EXPECT_TRUE(source.Empty());
  TBrush brush;
  EXPECT_THROW(copy.Assign(&brush), EConvertError);
}

TEST(Bitmap, DrawingOnTheCanvasNotifiesTheHolder) {
  TBitmap bitmap;
  bitmap.SetSize(2, 2);
  int changes = 0;
  bitmap.OnChange = TNotifyEvent([&](TObject* sender) {
    EXPECT_EQ(sender, &bitmap);
    ++changes;
  });
  bitmap.Canvas()->FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(changes, 1);
  bitmap.SetSize(3, 3);
  EXPECT_EQ(changes, 2);
  // Setting the size it already has is no change, so the count stays at 2.
  bitmap.SetSize(3, 3);
  EXPECT_EQ(changes, 2);
}

TEST(Bitmap, HandleOwnershipCanBeHandedOverBothWays) {
  TBitmap bitmap;
  HBITMAP handle = CreateBitmapFromSurface(7, 5);
  // The bitmap adopts this very handle, with no copy made, and takes its size from it.
  bitmap.SetHandle(handle);
  EXPECT_EQ(bitmap.Handle(), handle);
  EXPECT_EQ(bitmap.Width(), 7);
  EXPECT_EQ(bitmap.Height(), 5);
  // Makes the canvas select the bitmap into a DC, which is the state ReleaseHandle() has to undo:
  // GDI does not delete a bitmap that a DC still holds.
  bitmap.Canvas()->FillRect(Rect(0, 0, 7, 5));
  EXPECT_TRUE(bitmap.Canvas()->HandleAllocated());

  EXPECT_EQ(bitmap.ReleaseHandle(), handle);
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_FALSE(bitmap.Canvas()->HandleAllocated());
  // Ours now: no DC holds it any more, so it can be deleted.
  EXPECT_TRUE(DeleteObject(handle));
}

TEST(Bitmap, CanvasOfAnEmptyBitmapStillHasADC) {
  TBitmap bitmap;
  EXPECT_NE(bitmap.Canvas()->Handle(), nullptr);
  bitmap.Canvas()->FillRect(Rect(0, 0, 10, 10));  // lands nowhere, and does not fail
  // The canvas already has a DC from the empty state, so it must switch to the new bitmap for the
  // red fill to arrive.
  bitmap.SetSize(2, 2);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(At(bitmap, 1, 1), clRed);
}

}  // namespace
}  // namespace vcl
