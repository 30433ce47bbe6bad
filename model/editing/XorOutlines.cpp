#include "model/editing/XorOutlines.h"

#include <algorithm>

#include "framework/DC.h"
#include "model/editing/FeedbackTools.h"

namespace {

// Outlines drawn per call: a bound on the memory gathered and on what one call hands the system.
const size_t kOutlinesPerCall = 1024;
// Upright outlines drawn as rectangles before the rest go into one picture: fewer are drawn sooner
// one by one than the picture is made and put on the context.
const int kUprightOutlinesAlone = 64;

}  // namespace

CXorOutlines::CXorOutlines(CDC* dc, bool boxes)
    : m_dc(dc), m_scope(dc, CFeedbackTools::RedPen()), m_boxes(boxes), m_clip() {
  if (::GetClipBox(dc->GetSafeHdc(), &m_clip) == ERROR) m_boxes = false;
}

CXorOutlines::~CXorOutlines() {
  Draw();
  if (m_mask) m_mask->Apply();
}

CXorRectangleMask* CXorOutlines::Mask() {
  if (m_maskTried) return m_mask.get();
  m_maskTried = true;
  LOGPEN pen;
  HDC dc = m_dc->GetSafeHdc();
  if (::GetObject(::GetCurrentObject(dc, OBJ_PEN), sizeof pen, &pen) != sizeof pen ||
      pen.lopnStyle != PS_SOLID || pen.lopnWidth.x > 1 || !CXorRectangleMask::IsExact(dc))
    return nullptr;
  m_mask = std::make_unique<CXorRectangleMask>(dc, m_clip, pen.lopnColor);
  if (m_mask->IsEmpty()) m_mask.reset();
  return m_mask.get();
}

void CXorOutlines::AddClosed(const POINT (&corners)[4]) {
  if (!m_boxes) return;
  RECT bounds = {corners[0].x, corners[0].y, corners[0].x + 1, corners[0].y + 1};
  for (const POINT& corner : corners) {
    bounds.left = std::min(bounds.left, corner.x);
    bounds.top = std::min(bounds.top, corner.y);
    bounds.right = std::max(bounds.right, corner.x + 1);
    bounds.bottom = std::max(bounds.bottom, corner.y + 1);
  }
  RECT shown;
  if (!::IntersectRect(&shown, &bounds, &m_clip)) return;
  // An upright outline is the rectangle's own outline, pixel for pixel, which the platform draws
  // at half the cost of a line round it.
  const bool upright = corners[0].y == corners[1].y && corners[1].x == corners[2].x &&
                       corners[2].y == corners[3].y && corners[3].x == corners[0].x &&
                       corners[0].x < corners[1].x && corners[0].y < corners[3].y;
  if (upright) {
    const RECT rectangle = {corners[0].x, corners[0].y, corners[2].x + 1, corners[2].y + 1};
    CXorRectangleMask* mask = ++m_uprightOutlines > kUprightOutlinesAlone ? Mask() : nullptr;
    if (mask)
      mask->Turn(rectangle);
    else
      ::Rectangle(m_dc->GetSafeHdc(), rectangle.left, rectangle.top, rectangle.right,
                  rectangle.bottom);
    return;
  }
  m_points.insert(m_points.end(), corners, corners + 4);
  m_points.push_back(corners[0]);
  m_counts.push_back(5);
  if (m_counts.size() >= kOutlinesPerCall) Draw();
}

void CXorOutlines::Draw() {
  if (m_counts.empty()) return;
  ::PolyPolyline(m_dc->GetSafeHdc(), m_points.data(), m_counts.data(),
                 static_cast<DWORD>(m_counts.size()));
  m_points.clear();
  m_counts.clear();
}
