// COutputCoverage: what an output leaves out of a drawing. The cut output is cut to the page (or to
// the output areas the user flagged) and the fill to its raster: an object inside keeps whole, one
// crossing the edge is cut there, one wholly outside is left out. Each output counts the drawing's
// objects by its own rule; the user is told what is left out (Describe) where the output is
// prepared and again after it ran, with the page size that would hold all of it.
//
// Boxes are page units (millimetres, y downward); the page starts at (0, 0).
#pragma once

#include <vector>

#include "framework/String.h"
#include "model/geometry/FRect.h"

class COutputCoverage {
public:
  enum Fate { kKept, kCut, kLeftOut };
  // Whom the edge belongs to: the page, the output areas (the cut output), or the page as the
  // fill keeps it (engraved, not cut).
  enum Limit { kPage, kAreas, kEngravedPage };

  explicit COutputCoverage(const CFRect& page = CFRect(0, 0, 0, 0), Limit limit = kPage);

  // Kept inside one of the rectangles (edges included), left out when it meets none of them
  // beyond a touch, cut otherwise.
  static Fate FateIn(const CFRect& box, const std::vector<CFRect>& kept);

  void Count(const CFRect& box, Fate fate);

  int GetObjects() const { return m_objects; }
  int GetCut() const { return m_cut; }
  int GetLeftOut() const { return m_leftOut; }
  bool LeavesOut() const { return m_cut + m_leftOut > 0; }
  // Every object counted; empty (left > right) before the first.
  const CFRect& GetBounds() const { return m_bounds; }

  // What is left out and how to keep all of it, for the user; empty when nothing is left out.
  CString Describe() const;
  // The page setting that holds the whole drawing from the page's origin: where the drawing
  // reaches past the left or top edge, it must be moved onto the page first.
  CString PageHint() const;
  // After a merge: the merged drawing's size and the hint, when it reaches beyond the page.
  CString DescribeMerged() const;

private:
  CFRect m_page;
  Limit m_limit;
  int m_objects;
  int m_cut;
  int m_leftOut;
  CFRect m_bounds;
};
