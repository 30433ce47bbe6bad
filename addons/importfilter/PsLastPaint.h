// CPsLastPaint: the last paint of a PostScript read that added curves to the drawing, so that an
// outline painted again right after comes in once: a cutter would cut it twice. Programs paint a
// shape with a border as its path filled and then stroked (or the other way round): the path
// kept for both (gsave fill grestore stroke), built afresh for the border in a graphics state of
// its own (LibreOffice, cairo, libplot), or, for a shape with holes, filled whole and stroked one
// sub-path at a time (LibreOffice). Paths are compared by their points in device space, each
// sub-path by a 64-bit fingerprint of its points (lone moves left out, and how it is closed), and
// only within the same clip: what a clip cut differs from the path.
//
// The fingerprints are paid for from the read's budget (work to make them, memory while they are
// kept); an unchanged path (the same generation) is known to repeat without them.
#pragma once

#include <cstdint>
#include <vector>

#include "addons/importfilter/ImportPath.h"
#include "addons/importfilter/PsBudget.h"
#include "addons/importfilter/PsOutlines.h"

class CPsLastPaint {
public:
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
  // A sub-path's fingerprint: its points, each on the outline or a control point.
  static uint64_t SubpathPrint(const ImportPathPoint* points, size_t count);
  // The fingerprints of the path's sub-paths into m_prints, paid for; false when the budget
  // runs out.
  bool Fingerprint(const CImportPath& path);
  void Keep(std::vector<uint64_t>* prints);

  CPsBudget* m_budget;
  // The path painted last: its generation, its sub-paths' fingerprints and how many of them
  // later strokes repeated.
  unsigned m_generation = 0;
  std::vector<uint64_t> m_painted;
  size_t m_stroked = 0;
  CPsOutlines::Clip m_clip;
  bool m_filled = false;
  bool m_shaped = false;
  size_t m_first = 0;
  size_t m_end = 0;
  // The fingerprints of the path painted now, and its generation.
  std::vector<uint64_t> m_prints;
  unsigned m_printsGeneration = 0;
};
