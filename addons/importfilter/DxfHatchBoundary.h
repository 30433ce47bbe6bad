// CDxfHatchBoundary: the boundary paths of a DXF HATCH as one path, each boundary path a closed
// sub-path, so that the even-odd rule fills the hatch's area with its islands nested. It is built
// from the numbers of the hatch's boundary groups in file order, each path begun by its type flag
// (92):
// - a polyline path (flag bit 2): vertices (10, 20) with their bulges (42);
// - an edge path: edges begun by their type (72): lines (1) from 10/20 to 11/21; circular arcs
//   (2) round 10/20 of radius 40 from angle 50 to 51 in degrees; elliptic arcs (3) round 10/20
//   with the major axis' end 11/21 (from the centre), the minor axis' ratio 40 and the angles 50
//   and 51 of their ends as seen from the centre; splines (4) of degree 94 with knots (40),
//   control points (10, 20) and weights (42), or through fit points (11, 21) with their end
//   tangents (12/22, 13/23). Arcs run counter-clockwise unless their flag 73 is 0: a clockwise
//   arc's angles are those of its mirror image in the major axis (360 minus the angle).
// Edges are chained as they meet: one that ends where the chain ends is taken backwards, one that
// ends where it starts comes before it, one that starts where it starts turns the chain round; an
// edge that meets neither end starts a new sub-path when the chain is closed and is joined to it
// by a line otherwise.
//
// Everything is in the hatch's own coordinates until the sub-path is added, mapped. The work is
// bounded by the points kept: the build stops once the path has more than it may hold.
#pragma once

#include <vector>

#include "addons/importfilter/ImportMatrix.h"
#include "addons/importfilter/ImportPath.h"

struct DxfNumber {
  int code;
  double value;
};

class CDxfHatchBoundary {
public:
  enum Result { kBuilt, kTooManyPoints, kNoSpline };

  // Appends the boundary paths of the groups (from the first path's flag on) to the path, mapped.
  // With externalOnly, only the paths flagged external (bit 1) or outermost (bit 16) are taken
  // when there are any. kTooManyPoints once the path holds more than mostPoints points; kNoSpline
  // for a spline edge whose data make no spline.
  static Result Append(const std::vector<DxfNumber>& groups, bool externalOnly,
                       const ImportMatrix& matrix, size_t mostPoints, CImportPath* path);
};
