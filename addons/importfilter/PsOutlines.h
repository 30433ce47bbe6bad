// CPsOutlines: the geometry behind PostScript's fill rules and clipping, for one read. A drawing
// fills by the even-odd rule only, so a path filled by the nonzero rule (fill), or filled or
// stroked inside a clip, is handed to the drawing as what it really paints: the area as clean
// even-odd outlines, the lines cut where they leave the clip. The work goes through the transform
// library's winding sweep (CWindingSweep) on the path flattened to within kTolerance; where the
// result is the path itself (no contour that the nonzero rule fills is a hole, nothing lies
// outside the clip), the path is kept as it is, curves and all. Cheap tests of the path's points
// spare the sweep where the answer is plain: a path inside a convex clip, made of convex sub-paths
// that lie apart or inside each other (the sub-paths that do not bound the nonzero area are left
// out, the rest kept as they are).
//
// A clip written as rows (CPsClipRows) is the area the rows cover.
//
// Coordinates are the reader's (millimetres, y up). Each path looked at costs the read's work a
// step a point, as an operator's does. Every sweep is paid for from the read's spare work before
// and while it runs (kStepsPerEdge for each edge it takes, kStepsPerStop for each stop it makes
// at an end or a crossing), so that a path of many crossing edges stops the sweep instead of the
// clock, and the read goes on with the path or clip left as it is; a path or clip of more than
// kMostEdges edges is not swept at all.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "addons/importfilter/ImportPath.h"
#include "addons/importfilter/PsBudget.h"
#include "addons/transform/OutlineTypes.h"

class CPsOutlines {
public:
  static const double kTolerance;
  static const size_t kMostEdges = 250000;
  static const size_t kStepsPerEdge = 32;
  static const size_t kStepsPerStop = 96;

  // What became of a path: kept as it is, changed (the result holds what it paints, perhaps
  // nothing), or left as it is because it could not be swept.
  enum Result { kKept, kChanged, kNotApplied };
  typedef std::shared_ptr<const OutlineArea> Clip;

  // The budget must outlive the object and every clip it makes.
  explicit CPsOutlines(CPsBudget* budget) : m_budget(budget) {}

  // The path filled by its rule (even-odd or nonzero) and cut to the clip (null: none).
  Result Fill(const CImportPath& path, bool evenOdd, const Clip& clip, CImportPath* result);
  // The path's sub-paths as lines, cut where they leave the clip.
  Result Cut(const CImportPath& path, const Clip& clip, CImportPath* result);
  // The clip that clip (eoclip) with the path makes inside the clip before; null when it cannot
  // be made. Its memory is paid for while it is held.
  Clip Clipped(const CImportPath& path, bool evenOdd, const Clip& before);

  // The area's rings as closed sub-paths of the path, and how many points they take at most.
  static void AddArea(const OutlineArea& area, CImportPath* path);
  static size_t EdgesOf(const OutlineArea& area);

private:
  typedef std::vector<std::vector<OutlinePoint>> Rings;
  // Tests that spare most paths the sweep. For a path of convex sub-paths each apart from or
  // inside each other one: which sub-paths bound what the nonzero rule fills (the even-odd rule
  // fills the same area with those alone). False when it cannot be told so.
  static bool NonzeroBoundaries(const CImportPath& path, std::vector<bool>* bounding);
  static void CopySubpaths(const CImportPath& path, const std::vector<bool>& which,
                           CImportPath* result);
  // True when the path surely lies inside the clip (or there is none): the box of its points
  // inside a clip of one convex ring.
  static bool InsideClip(const CImportPath& path, const Clip& clip);
  // The sub-paths flattened, each a list of points (a closed one ends on its start), paid from
  // the spare work; false when they hold more than kMostEdges edges or the work cannot be spared.
  bool Flatten(const CImportPath& path, Rings* rings);
  // The area the rings fill by the rule, inside the clip (null: anywhere); false when the sweep
  // cannot be paid for.
  bool Swept(const Rings& rings, bool evenOdd, const Clip& inside, OutlineArea* area);
  // Whether the budget has room for a sweep of so many edges (paid for now).
  bool PayForEdges(size_t edges);
  // The progress callback that pays for the stops as the sweep makes them.
  std::function<bool(double)> PayingProgress();
  static size_t EdgesOf(const Rings& rings);

  CPsBudget* m_budget;
};
