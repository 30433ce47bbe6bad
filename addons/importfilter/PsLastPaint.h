// CPsLastPaint: the last paint of a PostScript read that added curves to the drawing, so that an
// outline painted again right after comes in once: a cutter would cut it twice. Programs paint a
// shape with a border as its path filled and then stroked (or the other way round): the path
// kept for both (gsave fill grestore stroke), built afresh for the border in a graphics state of
// its own (LibreOffice, cairo, libplot), or, for a shape with holes, filled whole and stroked one
// sub-path at a time (LibreOffice). Paths are compared by their points in device space, each to
// within kTolerance (cairo writes the border in the shape's own coordinates, rounded), without
// lone moves and whatever closes them, and only within the same clip: what a clip cut differs
// from the path.
//
// A path of more than kMostPoints points repeats only unchanged (the same generation); smaller
// ones are kept for the comparison, their memory paid for from the read's budget while they
// are kept, the work of each comparison too.
#pragma once

#include <vector>

#include "addons/importfilter/ImportPath.h"
#include "addons/importfilter/PsBudget.h"
#include "addons/importfilter/PsOutlines.h"

class CPsLastPaint {
public:
  static constexpr double kTolerance = 0.005;  // millimetres
  static const size_t kMostPoints = 100000;

  // The budget must outlive the object.
  explicit CPsLastPaint(CPsBudget* budget) : m_budget(budget) {}
  ~CPsLastPaint();
  CPsLastPaint(const CPsLastPaint&) = delete;
  CPsLastPaint& operator=(const CPsLastPaint&) = delete;

  // Whether painting the path now (filled or stroked, inside the clip) repeats the last paint:
  // the same points again, or, stroked after a fill, the fill's next sub-paths. False too when
  // the budget runs out.
  bool Repeats(const CImportPath& path, bool filled, const CPsOutlines::Clip& clip);
  // The path, painted inside the clip, added the curves from first up to end; shaped tells that
  // they are not the path itself (cut by the clip or reshaped by the fill rule).
  void Added(const CImportPath& path, bool filled, bool shaped, const CPsOutlines::Clip& clip,
             size_t first, size_t end);
  // The last paint's curves were filled by a paint that repeated it.
  void MarkFilled() { m_filled = true; }

  bool Filled() const { return m_filled; }
  bool Shaped() const { return m_shaped; }
  size_t First() const { return m_first; }
  size_t End() const { return m_end; }

private:
  // A path's sub-paths as compared: their points (on the outline or control points) and where
  // each sub-path starts among them.
  struct Outline {
    std::vector<ImportPathPoint> points;
    std::vector<size_t> starts;
  };
  // The path's outline into m_now, paid for; false when it is too large or the budget runs out.
  bool Take(const CImportPath& path);
  // Whether count sub-paths of the outline from its sub-path first are those of m_now.
  bool Matches(const Outline& outline, size_t first, size_t count) const;
  void Release(Outline* outline);

  CPsBudget* m_budget;
  // The path painted last: its generation, its outline (none when too large) and how many of
  // its sub-paths later strokes repeated.
  unsigned m_generation = 0;
  Outline m_painted;
  size_t m_stroked = 0;
  CPsOutlines::Clip m_clip;
  bool m_filled = false;
  bool m_shaped = false;
  size_t m_first = 0;
  size_t m_end = 0;
  // The outline of the path painted now, and its generation.
  Outline m_now;
  unsigned m_nowGeneration = 0;
};
