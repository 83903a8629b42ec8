// TBrush: the fill tool of a canvas (colour and style), with its brush handle made when first needed and made
// anew after a change.
#pragma once

#include "base/types.h"
#include "gdi/gdi.h"
#include "graphics/graphics_object.h"

namespace vcl {

// The drawing service fills solid or not at all: no hatch patterns.
enum TBrushStyle : int { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
  VCL_CLASS(TBrush, TGraphicsObject)
 public:
  TBrush();

  void Assign(TPersistent* source) override;

  TColor Color() const { return FColor; }
  // Setting a colour makes a clear brush solid, as a colour is only seen through a solid brush.
  void SetColor(TColor value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle value);

  // The brush handle for these settings; made on first use and again after a change. Owned by the brush.
  HBRUSH Handle() { return ToolHandle(); }

 protected:
  HGDIOBJ CreateHandle() const override;

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

}  // namespace vcl
