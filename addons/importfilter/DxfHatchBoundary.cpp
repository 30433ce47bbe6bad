#include "addons/importfilter/DxfHatchBoundary.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <utility>

#include "addons/importfilter/ArcBeziers.h"
#include "addons/importfilter/DxfPolyline.h"
#include "addons/importfilter/SplineBeziers.h"
#include "model/geometry/PointRecord.h"

namespace {

const double kPi = 3.14159265358979323846;
// Boundary path flags: external, outermost.
const int kOuterPath = 1 | 16;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// Ends of edges meet within a millionth of their distance from the origin: drawings written with
// six significant digits still chain.
bool Meet(ImportPoint2 p, ImportPoint2 q) {
  const double tolerance = 1e-6 * (1 + std::max(std::fabs(p.x), std::fabs(p.y)));
  return std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance;
}

// The groups of one boundary path or edge: the first value of a code, and the values of a code in
// turn.
class Groups {
public:
  Groups(const DxfNumber* begin, const DxfNumber* end) : m_begin(begin), m_end(end) {}
  double Value(int code, double fallback) const {
    for (const DxfNumber* at = m_begin; at != m_end; ++at)
      if (at->code == code) return at->value;
    return fallback;
  }
  bool Has(int code) const {
    for (const DxfNumber* at = m_begin; at != m_end; ++at)
      if (at->code == code) return true;
    return false;
  }
  std::vector<double> Values(int code) const {
    std::vector<double> values;
    for (const DxfNumber* at = m_begin; at != m_end; ++at)
      if (at->code == code) values.push_back(at->value);
    return values;
  }
  // The points of x and y codes paired in turn.
  std::vector<ImportPoint2> Points(int xCode) const {
    std::vector<ImportPoint2> points;
    for (const DxfNumber* at = m_begin; at != m_end; ++at) {
      if (at->code == xCode)
        points.push_back({at->value, 0});
      else if (at->code == xCode + 10 && !points.empty())
        points.back().y = at->value;
    }
    return points;
  }

private:
  const DxfNumber* m_begin;
  const DxfNumber* m_end;
};

// The sweep in degrees from one angle to the other counter-clockwise: a whole turn when they meet.
double SweepDegrees(double start, double end) {
  const double sweep = std::fmod(end - start, 360.0);
  return sweep <= 0 ? sweep + 360 : sweep;
}

// An elliptic arc's parameter at the angle (radians) seen from its centre.
double ParameterAt(double angle, double ratio) {
  return std::atan2(std::sin(angle) / ratio, std::cos(angle));
}

// The edge as a path of its own (in the hatch's coordinates); false for an edge of no shape
// (kept empty) or, with *failed set, a spline of data that make none.
bool EdgePath(const Groups& edge, int type, size_t mostPoints, CImportPath* path, bool* failed) {
  const ImportPoint2 centre = {edge.Value(10, 0), edge.Value(20, 0)};
  // Clockwise arcs are their mirror images in the major axis.
  const double turn = edge.Value(73, 1) == 0 ? -1 : 1;
  if (type == 1) {
    path->MoveTo(centre.x, centre.y);
    path->LineTo(edge.Value(11, 0), edge.Value(21, 0));
  } else if (type == 2) {
    const double radius = edge.Value(40, 0), start = edge.Value(50, 0);
    if (!(radius > 0) || !std::isfinite(start)) return false;
    const double sweep = SweepDegrees(start, edge.Value(51, 360));
    CArcBeziers::Append(path, centre, {radius, 0}, {0, turn * radius}, Radians(start),
                        Radians(start + sweep), ImportMatrix());
  } else if (type == 3) {
    const ImportPoint2 major = {edge.Value(11, 0), edge.Value(21, 0)};
    const double ratio = edge.Value(40, 1), start = edge.Value(50, 0), end = edge.Value(51, 360);
    if (!(ratio > 0) || (major.x == 0 && major.y == 0) || !std::isfinite(start)) return false;
    const ImportPoint2 minor = {-major.y * ratio * turn, major.x * ratio * turn};
    const double t0 = ParameterAt(Radians(start), ratio);
    double sweep = 2 * kPi;
    if (SweepDegrees(start, end) < 360) {
      sweep = std::fmod(ParameterAt(Radians(end), ratio) - t0, 2 * kPi);
      if (sweep <= 0) sweep += 2 * kPi;
    }
    CArcBeziers::Append(path, centre, major, minor, t0, t0 + sweep, ImportMatrix());
  } else if (type == 4) {
    const std::vector<ImportPoint2> controls = edge.Points(10);
    bool drawn = false;
    if (!controls.empty()) {
      drawn = CSplineBeziers::Append(path, static_cast<int>(edge.Value(94, 3)), edge.Values(40),
                                     controls, edge.Values(42), ImportMatrix(), mostPoints);
    } else {
      // End tangents count only as a pair.
      const bool tangents = edge.Has(12) && edge.Has(13);
      drawn = CSplineBeziers::AppendThrough(
          path, edge.Points(11),
          {tangents ? edge.Value(12, 0) : 0, tangents ? edge.Value(22, 0) : 0},
          {tangents ? edge.Value(13, 0) : 0, tangents ? edge.Value(23, 0) : 0}, ImportMatrix(),
          mostPoints);
    }
    *failed = !drawn;
  }
  return path->Size() > 1;
}

// A boundary path's edges as they meet, each taken forwards or backwards, the whole chain turned
// round by a flag, so that no edge's points are moved until the chain is written.
class EdgeChain {
public:
  bool Empty() const { return m_parts.empty(); }
  void Clear() {
    m_edges.clear();
    m_parts.clear();
    m_reversed = false;
    m_points = 0;
  }
  ImportPoint2 Start() const { return m_reversed ? Last(m_parts.back()) : First(m_parts.front()); }
  ImportPoint2 End() const { return m_reversed ? First(m_parts.front()) : Last(m_parts.back()); }
  bool Closed() const { return Meet(Start(), End()); }
  size_t Points() const { return m_points; }

  // Whether the edge from start to end belongs to the chain: it meets an end of it, or the chain
  // is still open (a line will join them).
  bool Takes(ImportPoint2 start, ImportPoint2 end) const {
    return Empty() || !Closed() || Meet(End(), start) || Meet(End(), end) || Meet(Start(), start) ||
           Meet(Start(), end);
  }

  // Adds the edge where it meets the chain (see the header).
  void Add(std::vector<ImportPathPoint>&& points) {
    m_points += points.size();
    m_edges.push_back(std::move(points));
    const Part edge = {m_edges.size() - 1, false};
    const ImportPoint2 start = First(edge), end = Last(edge);
    if (Empty() || Meet(End(), start)) {
      AtEnd(edge);
    } else if (Meet(End(), end)) {
      AtEnd({edge.edge, true});
    } else if (Meet(Start(), end)) {
      AtStart(edge);
    } else if (Meet(Start(), start)) {
      m_reversed = !m_reversed;
      AtEnd(edge);
    } else {
      AtEnd(edge);  // a line joins it
    }
  }

  // Appends the chain, mapped, as a closed sub-path.
  void WriteTo(CImportPath* path, const ImportMatrix& matrix) const {
    ImportPoint2 previous = {0, 0};  // where the part before ended, unmapped
    for (size_t k = 0; k < m_parts.size(); ++k) {
      const Part& part = m_parts[m_reversed ? m_parts.size() - 1 - k : k];
      const std::vector<ImportPathPoint>& points = m_edges[part.edge];
      const bool backwards = part.backwards != m_reversed;
      const size_t n = points.size();
      auto at = [&](size_t i) -> const ImportPathPoint& {
        return points[backwards ? n - 1 - i : i];
      };
      const ImportPoint2 start = matrix.Map(at(0).x, at(0).y);
      if (k == 0)
        path->MoveTo(start.x, start.y);
      else if (!Meet(previous, {at(0).x, at(0).y}))
        path->LineTo(start.x, start.y);
      for (size_t i = 1; i < n; ++i) {
        const ImportPoint2 p = matrix.Map(at(i).x, at(i).y);
        if (IsControlPoint(at(i).flags) && i + 2 < n) {
          const ImportPoint2 c2 = matrix.Map(at(i + 1).x, at(i + 1).y);
          const ImportPoint2 end = matrix.Map(at(i + 2).x, at(i + 2).y);
          path->CurveTo(p.x, p.y, c2.x, c2.y, end.x, end.y);
          i += 2;
        } else {
          path->LineTo(p.x, p.y);
        }
      }
      previous = {at(n - 1).x, at(n - 1).y};
    }
    path->Close();
  }

private:
  struct Part {
    size_t edge;
    bool backwards;
  };
  ImportPoint2 First(const Part& part) const {
    const ImportPathPoint& p = part.backwards ? m_edges[part.edge].back() : m_edges[part.edge][0];
    return {p.x, p.y};
  }
  ImportPoint2 Last(const Part& part) const { return First({part.edge, !part.backwards}); }
  // The edge taken so that it ends where the chain starts, or starts where it ends.
  void AtStart(Part edge) {
    if (m_reversed)
      m_parts.push_back({edge.edge, !edge.backwards});
    else
      m_parts.push_front(edge);
  }
  void AtEnd(Part edge) {
    if (m_reversed)
      m_parts.push_front({edge.edge, !edge.backwards});
    else
      m_parts.push_back(edge);
  }

  std::vector<std::vector<ImportPathPoint>> m_edges;
  std::deque<Part> m_parts;
  bool m_reversed = false;
  size_t m_points = 0;  // of its edges
};

// Builds the boundary path in [begin, end), which begins with its flag; false with *result set
// when it ends the build.
bool AppendBoundary(const DxfNumber* begin, const DxfNumber* end, const ImportMatrix& matrix,
                    size_t mostPoints, CImportPath* path, CDxfHatchBoundary::Result* result) {
  const size_t before = path->Size();
  if (static_cast<int>(begin->value) & 2) {
    const Groups groups(begin, end);
    std::vector<DxfVertex> vertices;
    for (const DxfNumber* at = begin; at != end; ++at) {
      if (at->code == 10)
        vertices.push_back({at->value, 0, 0});
      else if (at->code == 20 && !vertices.empty())
        vertices.back().y = at->value;
      else if (at->code == 42 && !vertices.empty())
        vertices.back().bulge = at->value;
    }
    if (vertices.empty()) return true;
    if (before + CDxfPolyline::Points(vertices, true) > mostPoints) {
      *result = CDxfHatchBoundary::kTooManyPoints;
      return false;
    }
    CDxfPolyline::Append(path, vertices, groups.Value(73, 1) != 0, matrix);
    path->Close();
    return true;
  }
  EdgeChain chain;
  auto flush = [&] {
    if (!chain.Empty()) chain.WriteTo(path, matrix);
    chain.Clear();
  };
  for (const DxfNumber* edge = begin + 1; edge != end;) {
    const DxfNumber* next = edge + 1;
    while (next != end && next->code != 72) ++next;
    if (edge->code == 72) {
      CImportPath piece;
      bool failed = false;
      const size_t left = mostPoints - std::min(mostPoints, path->Size() + chain.Points());
      const bool shaped = EdgePath(Groups(edge + 1, next), static_cast<int>(edge->value), left,
                                   &piece, &failed);
      if (failed || piece.Size() > left) {
        *result = failed ? CDxfHatchBoundary::kNoSpline : CDxfHatchBoundary::kTooManyPoints;
        return false;
      }
      if (shaped) {
        const ImportPathPoint& first = piece.Points()[0];
        if (!chain.Takes({first.x, first.y}, piece.CurrentPoint())) flush();
        chain.Add(std::vector<ImportPathPoint>(piece.Points()));
      }
    }
    edge = next;
  }
  flush();
  return true;
}

}  // namespace

CDxfHatchBoundary::Result CDxfHatchBoundary::Append(const std::vector<DxfNumber>& groups,
                                                    bool externalOnly, const ImportMatrix& matrix,
                                                    size_t mostPoints, CImportPath* path) {
  bool anyExternal = false;
  for (const DxfNumber& group : groups)
    anyExternal = anyExternal || (group.code == 92 && (static_cast<int>(group.value) & kOuterPath));
  Result result = kBuilt;
  const DxfNumber* const end = groups.data() + groups.size();
  for (const DxfNumber* boundary = groups.data(); boundary != end;) {
    const DxfNumber* next = boundary + 1;
    while (next != end && next->code != 92) ++next;
    const bool taken = !externalOnly || !anyExternal ||
                       (static_cast<int>(boundary->value) & kOuterPath);
    if (boundary->code == 92 && taken &&
        !AppendBoundary(boundary, next, matrix, mostPoints, path, &result))
      return result;
    boundary = next;
  }
  return path->Size() > mostPoints ? kTooManyPoints : kBuilt;
}
