#include "addons/importfilter/DxfPolyline.h"

#include <cmath>

#include "addons/importfilter/ArcBeziers.h"
#include "addons/importfilter/ImportedDrawing.h"

namespace {

// The line or arc from p to q, appended to a path that stands at p.
void AppendBulge(CImportPath* path, const DxfVertex& p, const DxfVertex& q, const ImportMatrix& m) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double chord = std::hypot(dx, dy);
  const double angle = 4.0 * std::atan(p.bulge);
  if (std::fabs(p.bulge) < 1e-12 || chord == 0 || !std::isfinite(angle)) {
    ImportPoint2 end = m.Map(q.x, q.y);
    path->LineTo(end.x, end.y);
    return;
  }
  // The centre lies on the chord's perpendicular, to the left for a counter-clockwise arc.
  const double offset = chord / (2.0 * std::tan(angle / 2.0));
  const ImportPoint2 centre = {(p.x + q.x) / 2 - dy / chord * offset,
                               (p.y + q.y) / 2 + dx / chord * offset};
  const double radius = std::hypot(p.x - centre.x, p.y - centre.y);
  const double start = std::atan2(p.y - centre.y, p.x - centre.x);
  if (!std::isfinite(radius) || !std::isfinite(start) ||
      !CArcBeziers::Append(path, centre, {radius, 0}, {0, radius}, start, start + angle, m)) {
    ImportPoint2 end = m.Map(q.x, q.y);
    path->LineTo(end.x, end.y);
  }
}

}  // namespace

size_t CDxfPolyline::Points(const std::vector<DxfVertex>& vertices, bool closed) {
  // A path that stands a little off an arc's start takes one more.
  auto segment = [](const DxfVertex& p, const DxfVertex& q) -> size_t {
    const double angle = 4.0 * std::atan(p.bulge);
    if (std::fabs(p.bulge) < 1e-12 || (p.x == q.x && p.y == q.y) || !std::isfinite(angle)) return 1;
    return 3 * static_cast<size_t>(CArcBeziers::Pieces(angle));
  };
  size_t points = 1;
  for (size_t i = 0; i + 1 < vertices.size(); ++i) points += segment(vertices[i], vertices[i + 1]);
  if (closed && vertices.size() > 1) points += segment(vertices.back(), vertices[0]);
  return points;
}

void CDxfPolyline::Append(CImportPath* path, const std::vector<DxfVertex>& vertices, bool closed,
                          const ImportMatrix& m) {
  ImportPoint2 start = m.Map(vertices[0].x, vertices[0].y);
  path->MoveTo(start.x, start.y);
  const size_t first = path->Size() - 1;
  auto full = [path, first] { return path->Size() - first > CImportedDrawing::kMostCurvePoints; };
  for (size_t i = 0; i + 1 < vertices.size() && !full(); ++i)
    AppendBulge(path, vertices[i], vertices[i + 1], m);
  if (closed && vertices.size() > 1 && !full()) AppendBulge(path, vertices.back(), vertices[0], m);
}
