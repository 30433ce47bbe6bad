#include "addons/importfilter/PsOutlines.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "addons/transform/WindingSweep.h"
#include "model/geometry/PointRecord.h"

const double CPsOutlines::kTolerance = 0.005;

namespace {

typedef CWindingSweep::Cover Cover;

// Beziers are split no deeper: 2^16 pieces is far finer than the tolerance on any page.
const int kDeepestSplit = 16;
// What the sweep holds for each edge while it runs, roughly, paid for while it runs.
const size_t kBytesPerEdge = 256;
// The sweep tells its progress every so many stops.
const size_t kStopsPerProgress = 4096;
// Areas that differ by less than this (square millimetres) are the same.
const double kSameArea = CPsOutlines::kTolerance * CPsOutlines::kTolerance;

double DistanceToChord(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double length = std::hypot(dx, dy);
  if (length == 0) return std::hypot(p.x() - a.x(), p.y() - a.y());
  return std::fabs((p.x() - a.x()) * dy - (p.y() - a.y()) * dx) / length;
}

OutlinePoint Middle(const OutlinePoint& a, const OutlinePoint& b) {
  return OutlinePoint((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
}

// Appends the piece's points after its start; false once the points pass the limit.
bool FlattenBezier(const OutlinePoint& p0, const OutlinePoint& p1, const OutlinePoint& p2,
                   const OutlinePoint& p3, int depth, size_t limit,
                   std::vector<OutlinePoint>* out) {
  if (out->size() > limit) return false;
  if (depth >= kDeepestSplit || (DistanceToChord(p1, p0, p3) <= CPsOutlines::kTolerance &&
                                 DistanceToChord(p2, p0, p3) <= CPsOutlines::kTolerance)) {
    out->push_back(p3);
    return true;
  }
  const OutlinePoint a = Middle(p0, p1), b = Middle(p1, p2), c = Middle(p2, p3);
  const OutlinePoint d = Middle(a, b), e = Middle(b, c), m = Middle(d, e);
  return FlattenBezier(p0, a, d, m, depth + 1, limit, out) &&
         FlattenBezier(m, e, c, p3, depth + 1, limit, out);
}

double LengthOf(const OutlineLine& line) {
  double length = 0;
  for (size_t i = 1; i < line.size(); ++i)
    length += std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y());
  return length;
}

// The sweep's memory, paid for while it runs.
class SweepMemory {
public:
  SweepMemory(CPsBudget* budget, size_t edges)
      : m_budget(budget), m_bytes(edges * kBytesPerEdge), m_paid(budget->Charge(m_bytes)) {}
  ~SweepMemory() {
    if (m_paid) m_budget->Release(m_bytes);
  }
  SweepMemory(const SweepMemory&) = delete;
  SweepMemory& operator=(const SweepMemory&) = delete;
  bool Paid() const { return m_paid; }

private:
  CPsBudget* m_budget;
  size_t m_bytes;
  bool m_paid;
};

}  // namespace

bool CPsOutlines::Flatten(const CImportPath& path, Rings* rings) {
  const std::vector<ImportPathPoint>& points = path.Points();
  size_t edges = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const ImportPathPoint& p = points[i];
    const OutlinePoint at(p.x, p.y);
    if (IsSubpathStart(p.flags) || rings->empty()) {
      if (!rings->empty()) edges += rings->back().size();
      if (edges > kMostEdges) return false;
      rings->push_back({at});
    } else if (IsOnCurvePoint(p.flags) || i + 2 >= points.size()) {
      rings->back().push_back(at);
    } else {
      // Two controls, then the piece's end.
      std::vector<OutlinePoint>& ring = rings->back();
      const OutlinePoint start = ring.back();
      const ImportPathPoint& c2 = points[i + 1];
      const ImportPathPoint& end = points[i + 2];
      if (!FlattenBezier(start, at, OutlinePoint(c2.x, c2.y), OutlinePoint(end.x, end.y), 0,
                         kMostEdges - edges, &ring))
        return false;
      i += 2;
    }
  }
  if (!rings->empty()) edges += rings->back().size();
  // A move alone (cairo ends a clip with one) bounds nothing and draws nothing.
  rings->erase(std::remove_if(rings->begin(), rings->end(),
                              [](const std::vector<OutlinePoint>& ring) {
                                return ring.size() < 2;
                              }),
               rings->end());
  return edges <= kMostEdges;
}

size_t CPsOutlines::EdgesOf(const Rings& rings) {
  size_t edges = 0;
  for (const std::vector<OutlinePoint>& ring : rings) edges += ring.size();
  return edges;
}

size_t CPsOutlines::EdgesOf(const OutlineArea& area) {
  size_t edges = 0;
  for (const OutlinePolygon& polygon : area) {
    edges += polygon.outer().size();
    for (const auto& hole : polygon.inners()) edges += hole.size();
  }
  return edges;
}

void CPsOutlines::AddArea(const OutlineArea& area, CImportPath* path) {
  auto addRing = [path](const OutlinePolygon::ring_type& ring) {
    if (ring.size() < 3) return;
    path->MoveTo(ring[0].x(), ring[0].y());
    // The ring repeats its first point at its end; the close draws that edge.
    for (size_t i = 1; i + 1 < ring.size(); ++i) path->LineTo(ring[i].x(), ring[i].y());
    path->Close();
  };
  for (const OutlinePolygon& polygon : area) {
    addRing(polygon.outer());
    for (const auto& hole : polygon.inners()) addRing(hole);
  }
}

bool CPsOutlines::PayForEdges(size_t edges) {
  return edges <= 2 * kMostEdges && m_budget->Work(edges * kStepsPerEdge);
}

std::function<bool(double)> CPsOutlines::PayingProgress() {
  CPsBudget* budget = m_budget;
  return [budget](double) { return budget->Work(kStopsPerProgress * kStepsPerStop); };
}

CPsOutlines::Result CPsOutlines::Fill(const CImportPath& path, bool evenOdd, const Clip& clip,
                                      CImportPath* result) {
  Rings rings;
  if (!Flatten(path, &rings)) return kNotApplied;
  const size_t edges = EdgesOf(rings) * (evenOdd ? 1 : 2) + (clip ? EdgesOf(*clip) : 0);
  if (!PayForEdges(edges)) return kNotApplied;
  SweepMemory memory(m_budget, edges);
  if (!memory.Paid()) return kNotApplied;
  // Operand 0 is the path by its own rule, 1 the path as the drawing fills it (even-odd), 2 the
  // clip.
  CWindingSweep sweep;
  for (const std::vector<OutlinePoint>& ring : rings) sweep.AddRing(ring, 0, 0);
  sweep.SetFill(0, evenOdd ? CWindingSweep::kOdd : CWindingSweep::kNonZero);
  if (!evenOdd)
    for (const std::vector<OutlinePoint>& ring : rings) sweep.AddRing(ring, 1, 1);
  if (clip) sweep.AddArea(*clip, 2, 2);
  const bool clipped = clip != nullptr;
  const CWindingSweep::Rule painted = [clipped](const Cover& c) {
    return c[0] > 0 && (!clipped || c[2] > 0);
  };
  const CWindingSweep::Rule differs = [&painted, evenOdd](const Cover& c) {
    return painted(c) != (evenOdd ? c[0] > 0 : c[1] > 0);
  };
  double difference = 0;
  OutlineArea area;
  try {
    area = sweep.Area(painted, PayingProgress(), &differs, &difference);
  } catch (const SweepCancelled&) {
    return kNotApplied;
  } catch (const std::invalid_argument&) {
    return kNotApplied;
  }
  if (difference <= kSameArea) return kKept;
  AddArea(area, result);
  return kChanged;
}

CPsOutlines::Result CPsOutlines::Cut(const CImportPath& path, const Clip& clip,
                                     CImportPath* result) {
  Rings rings;
  if (!clip || !Flatten(path, &rings)) return kNotApplied;
  const size_t edges = EdgesOf(rings) + EdgesOf(*clip);
  if (!PayForEdges(edges)) return kNotApplied;
  SweepMemory memory(m_budget, edges);
  if (!memory.Paid()) return kNotApplied;
  CWindingSweep sweep;
  sweep.AddArea(*clip, 1, 1);
  double length = 0;
  for (const std::vector<OutlinePoint>& ring : rings) {
    const OutlineLine line(ring.begin(), ring.end());
    length += LengthOf(line);
    sweep.AddLine(line, 0, 0);
  }
  OutlineLines kept;
  try {
    kept = sweep.Lines(
        [](int operand, const Cover& below, const Cover& above) {
          return operand == 0 && (below[1] > 0 || above[1] > 0);
        },
        PayingProgress());
  } catch (const SweepCancelled&) {
    return kNotApplied;
  } catch (const std::invalid_argument&) {
    return kNotApplied;
  }
  double keptLength = 0;
  for (const OutlineLine& line : kept) keptLength += LengthOf(line);
  if (length - keptLength <= kTolerance) return kKept;
  for (const OutlineLine& line : kept) {
    if (line.empty()) continue;
    result->MoveTo(line[0].x(), line[0].y());
    for (size_t i = 1; i < line.size(); ++i) result->LineTo(line[i].x(), line[i].y());
  }
  return kChanged;
}

CPsOutlines::Clip CPsOutlines::Clipped(const CImportPath& path, bool evenOdd, const Clip& before) {
  Rings rings;
  if (!Flatten(path, &rings)) return nullptr;
  const size_t edges = EdgesOf(rings) + (before ? EdgesOf(*before) : 0);
  if (!PayForEdges(edges)) return nullptr;
  OutlineArea area;
  {
    SweepMemory memory(m_budget, edges);
    if (!memory.Paid()) return nullptr;
    CWindingSweep sweep;
    for (const std::vector<OutlinePoint>& ring : rings) sweep.AddRing(ring, 0, 0);
    sweep.SetFill(0, evenOdd ? CWindingSweep::kOdd : CWindingSweep::kNonZero);
    if (before) sweep.AddArea(*before, 1, 1);
    const bool inside = before != nullptr;
    try {
      area = sweep.Area([inside](const Cover& c) { return c[0] > 0 && (!inside || c[1] > 0); },
                        PayingProgress());
    } catch (const SweepCancelled&) {
      return nullptr;
    } catch (const std::invalid_argument&) {
      return nullptr;
    }
  }
  const size_t bytes = sizeof(OutlineArea) + EdgesOf(area) * sizeof(OutlinePoint) +
                       area.size() * sizeof(OutlinePolygon);
  if (!m_budget->Charge(bytes)) return nullptr;
  CPsBudget* budget = m_budget;
  return Clip(new OutlineArea(std::move(area)), [budget, bytes](const OutlineArea* held) {
    budget->Release(bytes);
    delete held;
  });
}
