#include "addons/importfilter/PsOutlines.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "addons/importfilter/PsClipRows.h"
#include "addons/transform/OutlineFlattener.h"
#include "addons/transform/WindingSweep.h"
#include "model/geometry/PointRecord.h"

const double CPsOutlines::kTolerance = 0.005;

namespace {

typedef CWindingSweep::Cover Cover;

// What the sweep holds for each edge while it runs, roughly, paid for while it runs.
const size_t kBytesPerEdge = 256;
// The sweep tells its progress every so many stops.
const size_t kStopsPerProgress = 4096;
// Areas that differ by less than this (square millimetres) are the same.
const double kSameArea = CPsOutlines::kTolerance * CPsOutlines::kTolerance;

double LengthOf(const OutlineLine& line) {
  double length = 0;
  for (size_t i = 1; i < line.size(); ++i)
    length += std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y());
  return length;
}

// The sweep's memory, paid for while it runs.
class SweepMemory {
public:
  // A sweep the memory left cannot hold is not made; the read goes on without it.
  SweepMemory(CPsBudget* budget, size_t edges)
      : m_budget(budget),
        m_bytes(edges * kBytesPerEdge),
        m_paid(budget->HasRoomFor(m_bytes) && budget->Charge(m_bytes)) {}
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

const double kFullTurn = 6.28318530717958647692;
// The cheap tests compare every point of one sub-path with every corner of another, and a
// painted path with the clip's whole ring: beyond so many points the (priced) sweep decides.
const size_t kMostComparedSubpaths = 64;
const size_t kMostComparedPoints = 1024;

struct Box {
  double left, bottom, right, top;
  bool Meets(const Box& other) const {
    return left <= other.right && other.left <= right && bottom <= other.top && other.bottom <= top;
  }
};

// Which way the closed polygon of the n points (point(i) gives x and y) runs when it is convex and
// goes once round: 1 counter-clockwise, -1 clockwise; 0 when it is not so. A path whose control
// polygon is convex is convex itself (no line meets the curve more often than it meets the
// polygon), and runs the same way.
template <class Point>
int Turn(size_t n, Point point) {
  double turning = 0, previousX = 0, previousY = 0, firstX = 0, firstY = 0;
  int sign = 0;
  bool started = false;
  auto turn = [&](double dx, double dy) {
    const double cross = previousX * dy - previousY * dx;
    const int side = (cross > 0) - (cross < 0);
    if (side != 0 && sign != 0 && side != sign) return false;
    if (side != 0) sign = side;
    turning += std::atan2(cross, previousX * dx + previousY * dy);
    return true;
  };
  for (size_t i = 0; i < n; ++i) {
    const auto a = point(i), b = point((i + 1) % n);
    const double dx = b.first - a.first, dy = b.second - a.second;
    if (dx == 0 && dy == 0) continue;
    if (!started) {
      firstX = dx, firstY = dy, started = true;
    } else if (!turn(dx, dy)) {
      return 0;
    }
    previousX = dx, previousY = dy;
  }
  if (!started || !turn(firstX, firstY)) return 0;
  return std::fabs(std::fabs(turning) - kFullTurn) < 1e-6 ? sign : 0;
}

// The sub-paths of the points: where each begins, and the end.
std::vector<size_t> SubpathStarts(const std::vector<ImportPathPoint>& points) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < points.size(); ++i)
    if (IsSubpathStart(points[i].flags) || i == 0) starts.push_back(i);
  starts.push_back(points.size());
  return starts;
}

Box BoxOf(const ImportPathPoint* points, size_t count) {
  Box box = {points[0].x, points[0].y, points[0].x, points[0].y};
  for (size_t i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].x), box.right = std::max(box.right, points[i].x);
    box.bottom = std::min(box.bottom, points[i].y), box.top = std::max(box.top, points[i].y);
  }
  return box;
}

// A convex sub-path, with the way it turns and the box of its points.
struct Subpath {
  const ImportPathPoint* points;
  size_t count;
  int turn;
  Box box;
};

// Whether the outer sub-path surely holds the inner one: every point of the inner (controls
// too, so its whole curve) strictly inside the polygon of the outer's points on its curve, which
// a convex curve holds.
bool Holds(const Subpath& outer, const Subpath& inner) {
  std::vector<const ImportPathPoint*> corners;
  for (size_t i = 0; i < outer.count; ++i) {
    const ImportPathPoint& p = outer.points[i];
    const bool repeated = !corners.empty() && corners.back()->x == p.x && corners.back()->y == p.y;
    if (IsOnCurvePoint(p.flags) && !repeated) corners.push_back(&p);
  }
  if (corners.size() > 1 && corners.back()->x == corners[0]->x &&
      corners.back()->y == corners[0]->y)
    corners.pop_back();
  // A curve of fewer corners (a loop of one piece) holds nothing that is told cheaply.
  const size_t n = corners.size();
  if (n < 3) return false;
  for (size_t k = 0; k < inner.count; ++k) {
    const ImportPathPoint& p = inner.points[k];
    for (size_t i = 0; i < n; ++i) {
      const ImportPathPoint& a = *corners[i];
      const ImportPathPoint& b = *corners[(i + 1) % n];
      const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      if (cross * outer.turn <= 0) return false;
    }
  }
  return true;
}

}  // namespace

bool CPsOutlines::NonzeroBoundaries(const CImportPath& path, std::vector<bool>* bounding) {
  const std::vector<ImportPathPoint>& points = path.Points();
  const std::vector<size_t> starts = SubpathStarts(points);
  const size_t count = starts.size() - 1;
  if (count > kMostComparedSubpaths || points.size() > kMostComparedPoints) return false;
  std::vector<Subpath> subpaths(count);
  for (size_t i = 0; i < count; ++i) {
    Subpath& subpath = subpaths[i];
    subpath.points = &points[starts[i]];
    subpath.count = starts[i + 1] - starts[i];
    const ImportPathPoint* first = subpath.points;
    subpath.turn = Turn(subpath.count,
                        [first](size_t k) { return std::make_pair(first[k].x, first[k].y); });
    if (subpath.turn == 0) return false;
    subpath.box = BoxOf(first, subpath.count);
  }
  // Each sub-path apart from or inside each other one: the winding number just inside it is the
  // sum of the turns of those that hold it and its own.
  std::vector<int> winding(count);
  for (size_t i = 0; i < count; ++i) winding[i] = subpaths[i].turn;
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = 0; j < count; ++j) {
      if (i == j || !subpaths[i].box.Meets(subpaths[j].box)) continue;
      if (Holds(subpaths[j], subpaths[i]))
        winding[i] += subpaths[j].turn;
      else if (!Holds(subpaths[i], subpaths[j]))
        return false;  // they cross, or cannot be told apart cheaply
    }
  }
  // A sub-path bounds the filled area where the rule's answer differs on its two sides.
  bounding->resize(count);
  for (size_t i = 0; i < count; ++i)
    (*bounding)[i] = (winding[i] != 0) != (winding[i] - subpaths[i].turn != 0);
  return true;
}

bool CPsOutlines::InsideClip(const CImportPath& path, const Clip& clip) {
  if (!clip) return true;
  if (clip->size() != 1 || !(*clip)[0].inners().empty() || path.IsEmpty()) return false;
  const OutlinePolygon::ring_type& ring = (*clip)[0].outer();
  if (ring.size() > kMostComparedPoints) return false;
  if (Turn(ring.size(), [&ring](size_t k) { return std::make_pair(ring[k].x(), ring[k].y()); }) ==
      0)
    return false;
  const Box box = BoxOf(path.Points().data(), path.Size());
  for (const OutlinePoint& corner :
       {OutlinePoint(box.left, box.bottom), OutlinePoint(box.right, box.bottom),
        OutlinePoint(box.right, box.top), OutlinePoint(box.left, box.top)})
    if (!bg::covered_by(corner, (*clip)[0])) return false;
  return true;
}

void CPsOutlines::CopySubpaths(const CImportPath& path, const std::vector<bool>& which,
                               CImportPath* result) {
  const std::vector<ImportPathPoint>& points = path.Points();
  size_t subpath = 0;
  bool copying = false;
  for (size_t i = 0; i < points.size(); ++i) {
    const ImportPathPoint& p = points[i];
    if (IsSubpathStart(p.flags)) {
      copying = which[subpath++];
      if (copying) result->MoveTo(p.x, p.y);
      continue;
    }
    if (!copying) continue;
    if (IsOnCurvePoint(p.flags)) {
      result->LineTo(p.x, p.y);
    } else if (i + 2 < points.size()) {
      result->CurveTo(p.x, p.y, points[i + 1].x, points[i + 1].y, points[i + 2].x, points[i + 2].y);
      i += 2;
    }
    if (SubpathBitsOf(points[i].flags) & kPointClose) result->Close();
  }
}

bool CPsOutlines::Flatten(const CImportPath& path, Rings* rings) {
  if (!m_budget->SpareWork(path.Size())) return false;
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
      if (edges + rings->back().size() >= kMostEdges) return false;
      rings->back().push_back(at);
    } else {
      // Two controls, then the piece's end.
      std::vector<OutlinePoint>& ring = rings->back();
      const OutlinePoint start = ring.back();
      const ImportPathPoint& c2 = points[i + 1];
      const ImportPathPoint& end = points[i + 2];
      if (!COutlineFlattener::FlattenBezier(start, at, OutlinePoint(c2.x, c2.y),
                                            OutlinePoint(end.x, end.y), kMostEdges - edges, &ring))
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
  return edges <= 2 * kMostEdges && m_budget->SpareWork(edges * kStepsPerEdge);
}

std::function<bool(double)> CPsOutlines::PayingProgress() {
  CPsBudget* budget = m_budget;
  // The sweep tells 0 as it starts and 1 as it ends, and its share done between; stops at its
  // very ends are the edges' own ends, paid for with the edges.
  return [budget](double done) {
    return done <= 0 || done >= 1 || budget->SpareWork(kStopsPerProgress * kStepsPerStop);
  };
}

CPsOutlines::Result CPsOutlines::Fill(const CImportPath& path, bool evenOdd, const Clip& clip,
                                      CImportPath* result) {
  if (!m_budget->Work(path.Size())) return kNotApplied;
  if (InsideClip(path, clip)) {
    if (evenOdd) return kKept;
    std::vector<bool> bounding;
    if (NonzeroBoundaries(path, &bounding)) {
      if (std::find(bounding.begin(), bounding.end(), false) == bounding.end()) return kKept;
      CopySubpaths(path, bounding, result);
      return kChanged;
    }
  }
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
  if (!m_budget->Work(path.Size())) return kNotApplied;
  if (InsideClip(path, clip)) return kKept;
  Rings rings;
  if (!Flatten(path, &rings)) return kNotApplied;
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

bool CPsOutlines::Swept(const Rings& rings, bool evenOdd, const Clip& inside, OutlineArea* area) {
  const size_t edges = EdgesOf(rings) + (inside ? EdgesOf(*inside) : 0);
  if (!PayForEdges(edges)) return false;
  SweepMemory memory(m_budget, edges);
  if (!memory.Paid()) return false;
  CWindingSweep sweep;
  for (const std::vector<OutlinePoint>& ring : rings) sweep.AddRing(ring, 0, 0);
  sweep.SetFill(0, evenOdd ? CWindingSweep::kOdd : CWindingSweep::kNonZero);
  if (inside) sweep.AddArea(*inside, 1, 1);
  const bool clipped = inside != nullptr;
  try {
    *area = sweep.Area([clipped](const Cover& c) { return c[0] > 0 && (!clipped || c[1] > 0); },
                       PayingProgress());
  } catch (const SweepCancelled&) {
    return false;
  } catch (const std::invalid_argument&) {
    return false;
  }
  return true;
}

CPsOutlines::Clip CPsOutlines::Clipped(const CImportPath& path, bool evenOdd, const Clip& before) {
  if (!m_budget->Work(path.Size())) return nullptr;
  Rings rings;
  if (CPsClipRows::Pieces(path, evenOdd, m_budget, &rings)) {
    // The pieces lie side by side and over each other, all running one way.
    OutlineArea covered;
    if (!Swept(rings, false, nullptr, &covered) || !CPsClipRows::Outline(covered, m_budget, &rings))
      return nullptr;
    evenOdd = true;
  } else if (!Flatten(path, &rings)) {
    return nullptr;
  }
  OutlineArea area;
  if (!Swept(rings, evenOdd, before, &area)) return nullptr;
  const size_t bytes = sizeof(OutlineArea) + EdgesOf(area) * sizeof(OutlinePoint) +
                       area.size() * sizeof(OutlinePolygon);
  if (!m_budget->HasRoomFor(bytes) || !m_budget->Charge(bytes)) return nullptr;
  CPsBudget* budget = m_budget;
  return Clip(new OutlineArea(std::move(area)), [budget, bytes](const OutlineArea* held) {
    budget->Release(bytes);
    delete held;
  });
}
