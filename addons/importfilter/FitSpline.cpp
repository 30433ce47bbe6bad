#include "addons/importfilter/FitSpline.h"

#include <cmath>

namespace {

ImportPoint2 Minus(ImportPoint2 p, ImportPoint2 q) { return {p.x - q.x, p.y - q.y}; }
ImportPoint2 Scale(ImportPoint2 p, double a) { return {p.x * a, p.y * a}; }
ImportPoint2 Mix(ImportPoint2 p, double a, ImportPoint2 q, double b) {
  return {p.x * a + q.x * b, p.y * a + q.y * b};
}
double Cross(ImportPoint2 p, ImportPoint2 q) { return p.x * q.y - p.y * q.x; }
double Length(ImportPoint2 p) { return std::hypot(p.x, p.y); }

// The chord into point k (1..n), the ones beyond the ends continued as a parabola would.
class Chords {
public:
  explicit Chords(const std::vector<ImportPoint2>& points) : m_points(points) {}
  ImportPoint2 operator[](int k) const {
    const int n = static_cast<int>(m_points.size()) - 1;
    if (k < 1) return Mix((*this)[k + 1], 2, (*this)[k + 2], -1);
    if (k > n) return Mix((*this)[k - 1], 2, (*this)[k - 2], -1);
    return Minus(m_points[k], m_points[k - 1]);
  }

private:
  const std::vector<ImportPoint2>& m_points;
};

// The direction at point k from the chords on either side, each weighed by how straight the
// curve runs on the other side: a corner between straight runs keeps their directions.
ImportPoint2 EstimatedTangent(const std::vector<ImportPoint2>& points, int k) {
  if (points.size() == 2) return Minus(points[1], points[0]);
  const Chords q(points);
  const double before = std::fabs(Cross(q[k - 1], q[k]));
  const double after = std::fabs(Cross(q[k + 1], q[k + 2]));
  const double alpha = before + after > 0 ? before / (before + after) : 0.5;
  return Mix(q[k], 1 - alpha, q[k + 1], alpha);
}

// The given tangent, else the estimated one, as long as the chord polygon.
bool EndTangent(const std::vector<ImportPoint2>& points, int k, ImportPoint2 given, double total,
                ImportPoint2* tangent) {
  const bool usable = (given.x != 0 || given.y != 0) && std::isfinite(given.x) &&
                      std::isfinite(given.y);
  const ImportPoint2 direction = usable ? given : EstimatedTangent(points, k);
  const double length = Length(direction);
  if (!(length > 0) || !std::isfinite(length)) return false;
  *tangent = Scale(direction, total / length);
  return true;
}

// The four cubic basis functions that do not vanish on the span that begins at knots[span],
// at u (the span's own start).
void Basis(const std::vector<double>& knots, int span, double u, double n[4]) {
  double left[4], right[4];
  n[0] = 1;
  for (int j = 1; j <= 3; ++j) {
    left[j] = u - knots[span + 1 - j];
    right[j] = knots[span + j] - u;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      const double temp = n[r] / (right[r + 1] + left[j - r]);
      n[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    n[j] = saved;
  }
}

}  // namespace

std::vector<ImportPoint2> CFitSpline::Distinct(const std::vector<ImportPoint2>& points) {
  std::vector<ImportPoint2> distinct;
  distinct.reserve(points.size());
  for (const ImportPoint2& p : points)
    if (distinct.empty() || p.x != distinct.back().x || p.y != distinct.back().y)
      distinct.push_back(p);
  return distinct;
}

bool CFitSpline::Solve(const std::vector<ImportPoint2>& points, ImportPoint2 startTangent,
                       ImportPoint2 endTangent, std::vector<double>* knots,
                       std::vector<ImportPoint2>* controls) {
  const int n = static_cast<int>(points.size()) - 1;
  if (n < 1) return false;
  std::vector<double> u(n + 1, 0.0);
  for (int k = 1; k <= n; ++k) u[k] = u[k - 1] + Length(Minus(points[k], points[k - 1]));
  const double total = u[n];
  if (!(total > 0) || !std::isfinite(total)) return false;
  for (double& parameter : u) parameter /= total;
  u[n] = 1;
  ImportPoint2 d0, dn;
  if (!EndTangent(points, 0, startTangent, total, &d0) ||
      !EndTangent(points, n, endTangent, total, &dn))
    return false;

  knots->assign(4, 0.0);
  knots->insert(knots->end(), u.begin() + 1, u.end() - 1);
  knots->insert(knots->end(), 4, 1.0);
  std::vector<ImportPoint2>& p = *controls;
  p.assign(n + 3, points[0]);
  p[1] = Mix(points[0], 1, d0, u[1] / 3);
  p[n + 1] = Mix(points[n], 1, dn, -(1 - u[n - 1]) / 3);
  p[n + 2] = points[n];
  // At the inner point k only the control points k, k + 1 and k + 2 count: the rows of the
  // system for p[2..n], solved forward and back (Thomas's scheme; the matrix is totally
  // positive, so no pivot is needed).
  std::vector<double> upper(n + 1, 0.0);
  for (int k = 1; k < n; ++k) {
    double b[4];
    Basis(*knots, k + 3, u[k], b);
    ImportPoint2 rhs = points[k];
    if (k == 1) rhs = Minus(rhs, Scale(p[1], b[0]));
    if (k == n - 1) rhs = Minus(rhs, Scale(p[n + 1], b[2]));
    const double below = k == 1 ? 0 : b[0];
    const double pivot = b[1] - below * upper[k - 1];
    if (!(std::fabs(pivot) > 1e-12)) return false;
    upper[k] = k == n - 1 ? 0 : b[2] / pivot;
    p[k + 1] = Scale(Minus(rhs, Scale(p[k], below)), 1 / pivot);
  }
  for (int k = n - 2; k >= 1; --k) p[k + 1] = Minus(p[k + 1], Scale(p[k + 2], upper[k]));
  for (const ImportPoint2& control : p)
    if (!std::isfinite(control.x) || !std::isfinite(control.y)) return false;
  return true;
}
