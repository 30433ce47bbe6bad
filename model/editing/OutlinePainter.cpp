#include "model/editing/OutlinePainter.h"

#include "framework/DC.h"
#include "model/geometry/Contour.h"
#include "model/geometry/Matrix2D.h"

COutlinePainter::COutlinePainter(CDC* dc) : m_dc(dc) {}

COutlinePainter::~COutlinePainter() { Restore(); }

void COutlinePainter::Restore() {
  if (!m_penKnown) return;
  m_dc->SelectObject(m_originalPen);
  ::SetDCPenColor(m_dc->GetSafeHdc(), m_originalPenColour);
  m_penKnown = false;
}

const CMatrix2D* COutlinePainter::Mapping(const CMatrix2D* matrix) {
  return matrix && !matrix->IsIdentity() ? matrix : nullptr;
}

void COutlinePainter::SelectColour(COLORREF colour) {
  if (m_penKnown && colour == m_colour) return;
  HDC dc = m_dc->GetSafeHdc();
  // The context's own colour pen takes each colour in turn: changing its colour costs less than
  // selecting another pen.
  COLORREF previousColour = ::SetDCPenColor(dc, colour);
  if (!m_penKnown) {
    m_originalPenColour = previousColour;
    m_originalPen = m_dc->SelectObject(::GetStockObject(DC_PEN));
  }
  m_colour = colour;
  m_penKnown = true;
}

template <class Records>
void COutlinePainter::Draw(COLORREF colour, const Records& records, const CMatrix2D* matrix) {
  SelectColour(colour);
  CContour::DrawThinRecords(m_dc, records, Mapping(matrix), m_strokes);
  m_strokes.Clear();
}

void COutlinePainter::DrawThin(COLORREF colour, const CPointStore& records,
                               const CMatrix2D* matrix) {
  Draw(colour, records, matrix);
}

void COutlinePainter::DrawThin(COLORREF colour, const std::vector<POINTREC>& records,
                               const CMatrix2D* matrix) {
  Draw(colour, records, matrix);
}
