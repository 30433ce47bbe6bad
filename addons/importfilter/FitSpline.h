// CFitSpline: the spline a CAD drawing gives only by the points it passes through (its fit
// points) is the cubic B-spline that interpolates them, as CAD programs lay it: parameters by
// chord length, the parameters of the inner points as its knots, and at each end the direction
// the file gives (else one estimated from the five chords around that end, Akima's way), as long
// as the whole chord polygon. Its control points come from one tridiagonal system, so the work
// grows with the points alone.
#pragma once

#include <vector>

#include "addons/importfilter/ImportMatrix.h"

class CFitSpline {
public:
  // The points without those that repeat the one before (they bring no parameter of their own).
  static std::vector<ImportPoint2> Distinct(const std::vector<ImportPoint2>& points);
  // The clamped cubic's knots and control points (two more than the points) through at least
  // two distinct points; a zero tangent is none. False when no spline passes through them.
  static bool Solve(const std::vector<ImportPoint2>& points, ImportPoint2 startTangent,
                    ImportPoint2 endTangent, std::vector<double>* knots,
                    std::vector<ImportPoint2>* controls);
};
