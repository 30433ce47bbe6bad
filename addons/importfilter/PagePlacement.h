// CPagePlacement: where an imported drawing comes on the page. A drawing keeps the place its
// file gives it while it lies within the page's reach (a point farther from the origin is no
// drawing a document keeps). One that lies beyond it, as building plans in site coordinates do
// kilometres from their origin, is moved so that its top left corner comes to the page's
// origin; one larger than the reach cannot be placed at all.
#pragma once

#include "addons/importfilter/ImportMatrix.h"

class CPagePlacement {
public:
  // The box of the drawing on the page (page units, y down) and the reach along either axis.
  // False when the drawing cannot be placed; else the move (zero when it stays).
  static bool Place(double left, double top, double right, double bottom, double reach,
                    ImportPoint2* move);
  // Whole metres that hold the millimetres, rounded away from the box's inside (low rounds
  // down, high up) and kept within an int.
  static int MetresBelow(double millimetres);
  static int MetresAbove(double millimetres);
};
