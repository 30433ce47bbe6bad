// CHpglPolygon: HP-GL/2's polygon buffer, in plotter units as the plot lies on the page. It holds
// subpolygons of straight and Bezier pieces, each piece marked with whether the pen was down when
// it was given: a fill (FP) takes every piece, an edge (EP) only those drawn with the pen down.
// The pen's place when the buffer is begun is its first point; a subpolygon is closed by a piece
// back to its start (when it ends elsewhere), and the next point given then begins a new one
// without a piece to it. The buffer holds at most kMostPoints points: a polygon is drawn as one
// curve.
#pragma once

#include <vector>

#include "addons/importfilter/ImportMatrix.h"
#include "addons/importfilter/ImportPath.h"

class CHpglPolygon {
public:
  static const size_t kMostPoints;

  // Empties the buffer and begins it at the point.
  void Begin(ImportPoint2 at);
  void Clear();
  bool IsEmpty() const { return m_path.Size() < 2; }
  // Whether the next point begins a new subpolygon.
  bool BreakPending() const { return m_break; }
  void Break() { m_break = true; }

  // A piece to the point, or with a break pending the start of the new subpolygon there.
  void LineTo(ImportPoint2 to, bool penDown);
  // The path to append curves and arcs to, from the pen's place (where a pending break begins
  // the new subpolygon); Marked then marks what was appended.
  CImportPath& PathFrom(ImportPoint2 pen);
  void Marked(bool penDown);
  // Closes the subpolygon with a piece back to its start unless it ends there, and breaks it.
  void CloseSubpolygon(bool penDown);

  // False once more points were given than the buffer holds.
  bool Fits() const { return m_path.Size() <= kMostPoints; }
  const std::vector<ImportPathPoint>& Points() const { return m_path.Points(); }
  // Whether the piece that ends at the point was given with the pen down.
  bool PenDown(size_t point) const { return m_penDown[point]; }
  // The same points, the same pieces, drawn the same way.
  bool operator==(const CHpglPolygon& other) const;

private:
  CImportPath m_path;
  std::vector<bool> m_penDown;  // for each point of the path
  bool m_break = false;
};
