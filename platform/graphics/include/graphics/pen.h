// TPen: the line-drawing tool of a canvas (colour, width, style and raster mode), with its pen handle made when
// first needed and made anew after a change.
#pragma once

#include "base/types.h"
#include "gdi/gdi.h"
#include "graphics/graphics_object.h"

namespace vcl {

enum TPenStyle : int { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : int {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen, pmMaskNotPen,
  pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

// The raster operation (R2_xxx for SetROP2) of a pen mode.
int PenModeToROP2(TPenMode mode);

class TPen : public TGraphicsObject {
  VCL_CLASS(TPen, TGraphicsObject)
 public:
  TPen();

  void Assign(TPersistent* source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  int Width() const { return FWidth; }
  void SetWidth(int value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode value);

  // The pen handle for these settings; made on first use and again after a change. Owned by the pen.
  HPEN Handle() { return ToolHandle(); }

 protected:
  HGDIOBJ CreateHandle() const override;

 private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};

}  // namespace vcl
