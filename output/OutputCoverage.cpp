#include "output/OutputCoverage.h"

#include <algorithm>
#include <cmath>

#include "output/OutputTexts.h"

namespace {

// Sizes the user is told, in whole millimetres: a page as it is set, a size to set rounded up
// (a hair of float noise aside), so that the drawing fits.
int Whole(float millimetres) { return static_cast<int>(std::lround(millimetres)); }
int WholeUp(float millimetres) { return static_cast<int>(std::ceil(millimetres - 0.01f)); }

}  // namespace

COutputCoverage::COutputCoverage(const CFRect& page, Limit limit)
    : m_page(page), m_limit(limit), m_objects(0), m_cut(0), m_leftOut(0), m_bounds(1, 1, 0, 0) {}

COutputCoverage::Fate COutputCoverage::FateIn(const CFRect& box, const std::vector<CFRect>& kept) {
  bool crosses = false;
  for (const CFRect& rect : kept) {
    if (box.IsInside(rect.left, rect.top, rect.right, rect.bottom)) return kKept;
    if (!box.IsOutside(rect.left, rect.top, rect.right, rect.bottom)) crosses = true;
  }
  return crosses ? kCut : kLeftOut;
}

void COutputCoverage::Count(const CFRect& box, Fate fate) {
  if (m_objects++ == 0) {
    m_bounds = box;
  } else {
    m_bounds.left = std::min(m_bounds.left, box.left);
    m_bounds.top = std::min(m_bounds.top, box.top);
    m_bounds.right = std::max(m_bounds.right, box.right);
    m_bounds.bottom = std::max(m_bounds.bottom, box.bottom);
  }
  if (fate == kCut) ++m_cut;
  if (fate == kLeftOut) ++m_leftOut;
}

CString COutputCoverage::Describe() const {
  CString text;
  if (!LeavesOut()) return text;
  // Areas are the user's own choice of what to cut: no page size would change it.
  if (m_limit == kAreas) {
    text.Format(OutputText::Load(OutputText::kOffAreasNotCut), m_objects, m_leftOut, m_cut);
    return text;
  }
  text.Format(OutputText::Load(m_limit == kPage ? OutputText::kOffPageNotCut
                                                : OutputText::kOffPageNotEngraved),
              Whole(m_page.Width()), Whole(m_page.Height()), m_objects, m_leftOut, m_cut);
  return text + "\n" + PageHint();
}

CString COutputCoverage::PageHint() const {
  // The page starts at (0, 0): what reaches past its left or top edge widens the page it needs by
  // as much once it is moved onto it.
  const bool past = m_bounds.left < 0.0f || m_bounds.top < 0.0f;
  const float width = std::max(m_page.right, m_bounds.right - std::min(m_bounds.left, 0.0f));
  const float height = std::max(m_page.bottom, m_bounds.bottom - std::min(m_bounds.top, 0.0f));
  CString text;
  text.Format(OutputText::Load(past ? OutputText::kMoveOntoPage : OutputText::kPageToHoldAll),
              WholeUp(width), WholeUp(height));
  return text;
}

CString COutputCoverage::DescribeMerged() const {
  CString text;
  if (!LeavesOut()) return text;
  text.Format(OutputText::Load(OutputText::kMergedBeyondPage), WholeUp(m_bounds.Width()),
              WholeUp(m_bounds.Height()), Whole(m_page.Width()), Whole(m_page.Height()));
  return text + "\n" + PageHint();
}
