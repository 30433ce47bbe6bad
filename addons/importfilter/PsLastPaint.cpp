#include "addons/importfilter/PsLastPaint.h"

#include <cmath>
#include <utility>

#include "model/geometry/PointRecord.h"

namespace {

bool SamePlace(const ImportPathPoint& a, const ImportPathPoint& b) {
  return std::fabs(a.x - b.x) <= CPsLastPaint::kTolerance &&
         std::fabs(a.y - b.y) <= CPsLastPaint::kTolerance;
}

size_t Bytes(const std::vector<ImportPathPoint>& points, const std::vector<size_t>& starts) {
  return points.capacity() * sizeof(ImportPathPoint) + starts.capacity() * sizeof(size_t);
}

}  // namespace

CPsLastPaint::~CPsLastPaint() {
  Release(&m_painted);
  Release(&m_now);
}

void CPsLastPaint::Release(Outline* outline) {
  m_budget->Release(Bytes(outline->points, outline->starts));
  *outline = Outline();
}

bool CPsLastPaint::Take(const CImportPath& path) {
  if (m_nowGeneration == path.Generation() && !m_now.starts.empty()) return true;
  const std::vector<ImportPathPoint>& points = path.Points();
  if (points.size() > kMostPoints || !m_budget->Work(points.size())) return false;
  // The outline's room is kept from path to path, and paid for as it grows.
  Outline& now = m_now;
  const size_t held = Bytes(now.points, now.starts);
  m_nowGeneration = 0;
  now.points.clear();
  now.starts.clear();
  if (points.size() > now.points.capacity()) {
    Outline larger;
    if (!m_budget->Charge(points.size() * (sizeof(ImportPathPoint) + sizeof(size_t)))) return false;
    larger.points.reserve(points.size());
    larger.starts.reserve(points.size());
    std::swap(now, larger);
    m_budget->Release(held);
  }
  for (size_t begin = 0, end; begin < points.size(); begin = end) {
    end = begin + 1;
    while (end < points.size() && !IsSubpathStart(points[end].flags)) ++end;
    // A line back to the start (or the point a close adds there) and lines of no length are
    // left out: programs close the fill and the border of one shape differently.
    size_t last = end;
    while (last > begin + 1 && IsOnCurvePoint(points[last - 1].flags) &&
           SamePlace(points[last - 1], points[begin]))
      --last;
    if (last == begin + 1) continue;  // a lone move
    now.starts.push_back(now.points.size());
    for (size_t i = begin; i < last; ++i) {
      if (i > begin && IsOnCurvePoint(points[i].flags) && SamePlace(points[i], points[i - 1]))
        continue;
      now.points.push_back(
          {points[i].x, points[i].y, IsControlPoint(points[i].flags) ? BYTE(0) : BYTE(1)});
    }
  }
  m_nowGeneration = path.Generation();
  return !now.starts.empty();
}

bool CPsLastPaint::Matches(const Outline& outline, size_t first, size_t count) const {
  if (first + count > outline.starts.size() || count != m_now.starts.size()) return false;
  const size_t from = outline.starts[first];
  const size_t to = first + count < outline.starts.size() ? outline.starts[first + count]
                                                          : outline.points.size();
  if (to - from != m_now.points.size()) return false;
  for (size_t i = 0; i < count; ++i)
    if (outline.starts[first + i] - from != m_now.starts[i]) return false;
  for (size_t i = 0; i < m_now.points.size(); ++i) {
    const ImportPathPoint &a = outline.points[from + i], &b = m_now.points[i];
    if (a.flags != b.flags || !SamePlace(a, b)) return false;
  }
  return true;
}

bool CPsLastPaint::Repeats(const CImportPath& path, bool filled, const CPsOutlines::Clip& clip) {
  if (m_generation == 0 || clip != m_clip) return false;
  if (path.Generation() == m_generation) return true;
  if (m_painted.starts.empty()) return false;
  // Most paths are another: their start is neither the last one's nor that of its next sub-path.
  const ImportPathPoint& start = path.Points()[0];
  const size_t next = m_stroked < m_painted.starts.size() ? m_painted.starts[m_stroked] : 0;
  if (!SamePlace(start, m_painted.points[0]) && !SamePlace(start, m_painted.points[next]))
    return false;
  if (!Take(path)) return false;
  if (Matches(m_painted, 0, m_painted.starts.size())) return true;
  // A stroke of the filled path's next sub-paths.
  if (filled || !m_filled || !Matches(m_painted, m_stroked, m_now.starts.size())) return false;
  m_stroked += m_now.starts.size();
  return true;
}

void CPsLastPaint::Added(const CImportPath& path, bool filled, bool shaped,
                         const CPsOutlines::Clip& clip, size_t first, size_t end) {
  // The outlines change places: the one painted before lends its room to the next path.
  if (!Take(path)) m_now.starts.clear();
  std::swap(m_painted, m_now);
  m_nowGeneration = 0;
  m_generation = path.Generation();
  m_stroked = 0;
  m_clip = clip;
  m_filled = filled;
  m_shaped = shaped;
  m_first = first;
  m_end = end;
}
