// CTangentArc: the arc of arcto and arct: the circle of the radius that touches two lines, the
// one from the current point p0 to p1 and the one from p1 to p2, between the points where it
// touches them (tangent points t1 on the first line, t2 on the second), all in user space. The
// arc turns the short way round, less than half a turn. A radius of 0, or lines that go on
// straight or turn straight back, leave no arc: both tangent points are p1.
#pragma once

#include "addons/importfilter/ImportMatrix.h"

class CTangentArc {
public:
  CTangentArc(ImportPoint2 p0, ImportPoint2 p1, ImportPoint2 p2, double radius);

  // False when p0 or p2 lies on p1 (no line has a direction there), or the points lie beyond
  // what numbers hold.
  bool Defined() const { return m_defined; }
  bool HasArc() const { return m_hasArc; }
  ImportPoint2 First() const { return m_first; }
  ImportPoint2 Second() const { return m_second; }
  ImportPoint2 Centre() const { return m_centre; }
  double Radius() const { return m_radius; }
  // The angles (radians) of the tangent points seen from the centre; the end lies less than a
  // half turn from the start, either way.
  double StartAngle() const { return m_start; }
  double EndAngle() const { return m_end; }

private:
  bool m_defined = false;
  bool m_hasArc = false;
  ImportPoint2 m_first = {0, 0}, m_second = {0, 0}, m_centre = {0, 0};
  double m_radius = 0, m_start = 0, m_end = 0;
};
