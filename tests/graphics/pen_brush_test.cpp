// TPen and TBrush: defaults, change notification, Assign, handles and published rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/writer.h"
#include "gdi/gdi.h"
#include "graphics/brush.h"
#include "graphics/colors.h"
#include "graphics/pen.h"

namespace vcl {
namespace {

// Keeps the order in which the class lists its rows, so the comparisons below check the order as
// well as the names.
std::vector<std::string> RowNames(TClass c) {
  std::vector<std::string> names;
  for (const TPropInfo* row : c->Properties()) names.push_back(row->Name);
  return names;
}

// Runs one change and returns how often OnChange fired. The handler refers to the local count, so
// it must be removed before returning; a later change would otherwise write to a variable that no
// longer exists. Any handler set earlier is lost.
int Notifications(TGraphicsObject& object, void (*change)(TGraphicsObject&)) {
  int count = 0;
  object.OnChange = TNotifyEvent([&count](TObject*) { ++count; });
  change(object);
  object.OnChange = TNotifyEvent();
  return count;
}

TEST(Pen, DefaultsAreASolidBlackOnePixelCopyPen) {
  TPen pen;
  EXPECT_EQ(pen.Color(), clBlack);
  EXPECT_EQ(pen.Width(), 1);
  EXPECT_EQ(pen.Style(), psSolid);
  EXPECT_EQ(pen.Mode(), pmCopy);
  LOGPEN lp;
  // An ASSERT, because the checks below read the structure that this call fills.
  ASSERT_EQ(GetObjectA(pen.Handle(), sizeof lp, &lp), int(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));
  EXPECT_EQ(lp.lopnWidth.X, 1);
  EXPECT_EQ(lp.lopnColor, 0u);
  EXPECT_EQ(PenModeToROP2(pen.Mode()), R2_COPYPEN);
}

TEST(Pen, ChangesNotifyAndRemakeTheHandle) {
  struct TCase {
    const char* What;
    void (*Change)(TGraphicsObject&);
  };
  const TCase cases[] = {
      {"Color", [](TGraphicsObject& p) { static_cast<TPen&>(p).SetColor(clRed); }},
      {"Width", [](TGraphicsObject& p) { static_cast<TPen&>(p).SetWidth(3); }},
      {"Style", [](TGraphicsObject& p) { static_cast<TPen&>(p).SetStyle(psDot); }},
      {"Mode", [](TGraphicsObject& p) { static_cast<TPen&>(p).SetMode(pmXor); }},
  };
  for (const TCase& c : cases) {
    TPen pen;
    // Makes the handle first, so that HandleAllocated() being false afterwards proves that the
    // change dropped it. This holds for Mode too, although LOGPEN has no field for it.
    pen.Handle();
    EXPECT_EQ(Notifications(pen, c.Change), 1) << c.What;
    EXPECT_FALSE(pen.HandleAllocated()) << c.What;
    // The same value again must be silent, which also means that each value in the table has to
    // differ from the constructor's.
    EXPECT_EQ(Notifications(pen, c.Change), 0) << c.What << " again";
  }
  TPen pen;
  pen.SetColor(clBtnShadow);
  pen.SetWidth(2);
  LOGPEN lp;
  GetObjectA(pen.Handle(), sizeof lp, &lp);
  EXPECT_EQ(lp.lopnColor, COLORREF(ColorToRGB(clBtnShadow)));  // system colours are resolved for the handle
  EXPECT_EQ(lp.lopnWidth.X, 2);
}

TEST(Pen, ModesMapToRasterOperations) {
  struct TCase {
    TPenMode Mode;
    int Rop2;
  };
  for (TCase c : {TCase{pmBlack, R2_BLACK}, TCase{pmWhite, R2_WHITE}, TCase{pmNot, R2_NOT},
                  TCase{pmCopy, R2_COPYPEN}, TCase{pmXor, R2_XORPEN}, TCase{pmNop, 11}, TCase{pmNotCopy, 4},
                  TCase{pmNotXor, 10}, TCase{pmMerge, 15}, TCase{pmMask, 9}})
    EXPECT_EQ(PenModeToROP2(c.Mode), c.Rop2) << c.Mode;
}

TEST(Pen, AssignCopiesEverySetting) {
  // Each setting is moved off its default, so one that Assign forgot would show up below.
  TPen source;
  source.SetColor(clYellow);
  source.SetWidth(4);
  source.SetStyle(psDash);
  source.SetMode(pmNot);
  TPen pen;
  int count = 0;
  pen.OnChange = TNotifyEvent([&count](TObject*) { ++count; });
  pen.Assign(&source);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(pen.Color(), clYellow);
  EXPECT_EQ(pen.Width(), 4);
  EXPECT_EQ(pen.Style(), psDash);
  EXPECT_EQ(pen.Mode(), pmNot);
}

TEST(Pen, PublishedRowsHaveTheConstructorsDefaults) {
  EXPECT_EQ(RowNames(TPen::StaticClass()), (std::vector<std::string>{"Color", "Mode", "Style", "Width"}));
  TPen pen;
  // Unlike the font, a new pen has every published row at its default, so the writer has nothing
  // to write for it.
  for (const TPropInfo* row : TPen::StaticClass()->Properties())
    EXPECT_TRUE(row->IsDefaultValue(pen)) << row->Name;
  // One changed value is enough to make its row count as not default.
  pen.SetWidth(2);
  EXPECT_FALSE(TPen::StaticClass()->FindProperty("Width")->IsDefaultValue(pen));
  EXPECT_EQ(PropertyValueText(pen, *TPen::StaticClass()->FindProperty("Mode")), "pmCopy");
}

TEST(Brush, DefaultsAreSolidWhite) {
  TBrush brush;
  EXPECT_EQ(brush.Color(), clWhite);
  EXPECT_EQ(brush.Style(), bsSolid);
  LOGBRUSH lb;
  ASSERT_EQ(GetObjectA(brush.Handle(), sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbStyle, UINT(BS_SOLID));
  EXPECT_EQ(lb.lbColor, 0xFFFFFFu);
}

TEST(Brush, ColourOfAClearBrushMakesItSolid) {
  TBrush brush;
  brush.SetStyle(bsClear);
  LOGBRUSH lb;
  GetObjectA(brush.Handle(), sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, UINT(BS_NULL));
  // The brush is white already, so the colour itself does not change here. The call still notifies
  // because it turns the style from clear to solid; the second call finds both in place and stays
  // silent.
  EXPECT_EQ(Notifications(brush, [](TGraphicsObject& b) { static_cast<TBrush&>(b).SetColor(clWhite); }), 1);
  EXPECT_EQ(brush.Style(), bsSolid);
  EXPECT_EQ(Notifications(brush, [](TGraphicsObject& b) { static_cast<TBrush&>(b).SetColor(clWhite); }), 0);
}

TEST(Brush, AssignCopiesColourAndStyle) {
  TBrush source;
  source.SetColor(clBtnFace);
  TBrush brush;
  int count = 0;
  brush.OnChange = TNotifyEvent([&count](TObject*) { ++count; });
  brush.Assign(&source);
  // Only the colour differs at this point, and that alone is enough for a notification.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(brush.Color(), clBtnFace);
  LOGBRUSH lb;
  // The brush keeps the system colour as its own value, while the handle gets the RGB colour it
  // stands for.
  GetObjectA(brush.Handle(), sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, COLORREF(ColorToRGB(clBtnFace)));
  // The first Assign copied values and made no link: changing the source does not reach the brush
  // until it is assigned again, and that second copy notifies once more because the style now
  // differs.
  source.SetStyle(bsClear);
  brush.Assign(&source);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(brush.Style(), bsClear);
}

TEST(Brush, PublishedRowsHaveTheConstructorsDefaults) {
  EXPECT_EQ(RowNames(TBrush::StaticClass()), (std::vector<std::string>{"Color", "Style"}));
  // An untouched brush has both rows at their defaults, so a description needs neither.
  TBrush brush;
  for (const TPropInfo* row : TBrush::StaticClass()->Properties())
    EXPECT_TRUE(row->IsDefaultValue(brush)) << row->Name;
}

}  // namespace
}  // namespace vcl
