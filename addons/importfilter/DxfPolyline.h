// CDxfPolyline: the vertices of a DXF polyline (LWPOLYLINE, POLYLINE, a hatch's polyline
// boundary) as a path. A vertex's bulge is the tangent of a quarter of the arc's angle from it to
// the next vertex, positive counter-clockwise; 0 is a straight segment. Arcs are exact circle
// pieces (CArcBeziers).
#pragma once

#include <vector>

#include "addons/importfilter/ImportMatrix.h"
#include "addons/importfilter/ImportPath.h"

struct DxfVertex {
  double x, y, bulge;
};

class CDxfPolyline {
public:
  // The points Append gives, counted without drawing: a line is one, an arc its pieces' three.
  static size_t Points(const std::vector<DxfVertex>& vertices, bool closed);
  // Appends the vertices, mapped, as one sub-path begun by a move; a closed polyline gets the
  // segment back to its start. Stops once the path holds more points than a curve.
  static void Append(CImportPath* path, const std::vector<DxfVertex>& vertices, bool closed,
                     const ImportMatrix& m);
};
