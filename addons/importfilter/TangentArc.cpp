#include "addons/importfilter/TangentArc.h"

#include <cmath>

namespace {

// Lines whose directions' cross product (of unit length) is below this go on straight, or back.
const double kStraight = 1e-12;

}  // namespace

CTangentArc::CTangentArc(ImportPoint2 p0, ImportPoint2 p1, ImportPoint2 p2, double radius) {
  // Unit directions from the corner p1 back along the first line and on along the second.
  const double backLength = std::hypot(p0.x - p1.x, p0.y - p1.y);
  const double onLength = std::hypot(p2.x - p1.x, p2.y - p1.y);
  m_first = m_second = p1;
  if (!(backLength > 0 && onLength > 0)) return;
  m_defined = true;
  const ImportPoint2 back = {(p0.x - p1.x) / backLength, (p0.y - p1.y) / backLength};
  const ImportPoint2 on = {(p2.x - p1.x) / onLength, (p2.y - p1.y) / onLength};
  const double cross = back.x * on.y - back.y * on.x;
  const double dot = back.x * on.x + back.y * on.y;
  if (radius == 0 || std::fabs(cross) < kStraight) return;
  // The angle between the lines at the corner is a; the tangent points lie r / tan(a / 2) from
  // the corner, the centre r / sin(a / 2) along the bisector.
  const double half = std::atan2(std::fabs(cross), dot) / 2;
  const double along = radius / std::tan(half), out = radius / std::sin(half);
  m_first = {p1.x + back.x * along, p1.y + back.y * along};
  m_second = {p1.x + on.x * along, p1.y + on.y * along};
  const double bisectorLength = std::hypot(back.x + on.x, back.y + on.y);
  m_centre = {p1.x + (back.x + on.x) / bisectorLength * out,
              p1.y + (back.y + on.y) / bisectorLength * out};
  m_radius = std::fabs(radius);
  m_start = std::atan2(m_first.y - m_centre.y, m_first.x - m_centre.x);
  const double pi = 3.14159265358979323846;
  double sweep = std::atan2(m_second.y - m_centre.y, m_second.x - m_centre.x) - m_start;
  if (sweep > pi) sweep -= 2 * pi;
  if (sweep < -pi) sweep += 2 * pi;
  m_end = m_start + sweep;
  m_hasArc = true;
  // Lines all but straight put the tangent points beyond any number.
  m_defined = std::isfinite(m_centre.x) && std::isfinite(m_centre.y) && std::isfinite(m_end);
}
