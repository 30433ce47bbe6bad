// COutlinePainter: draws the outlines of a repaint, block after block, with a thin one-pixel pen of
// their colours (the context's own colour pen, DC_PEN) and one stroke buffer for all of them. The
// pen's colour changes only when an outline's colour differs from the one drawn before it; the pen
// and pen colour the context had come back once, when the painter ends, or before a block that
// draws any other way (Restore), so that such a block finds the context as it was. Lives on the
// stack for one repaint of one context.
#pragma once

#include <windows.h>

#include <vector>

#include "model/geometry/PointRecord.h"
#include "model/geometry/StrokeBuffer.h"

class CDC;
class CMatrix2D;
class CPointStore;

class COutlinePainter {
public:
  explicit COutlinePainter(CDC* dc);
  ~COutlinePainter();
  COutlinePainter(const COutlinePainter&) = delete;
  COutlinePainter& operator=(const COutlinePainter&) = delete;

  // The records (up to their end record) mapped by the matrix (null: as they are) and drawn as
  // CContour::DrawThin draws them, in the colour.
  void DrawThin(COLORREF colour, const CPointStore& records, const CMatrix2D* matrix);
  void DrawThin(COLORREF colour, const std::vector<POINTREC>& records, const CMatrix2D* matrix);
  // Gives the context its own pen and pen colour back; the next outline selects its pen again.
  void Restore();
  // The context, for a block that draws otherwise (after Restore).
  CDC* Context() const { return m_dc; }

private:
  template <class Records>
  void Draw(COLORREF colour, const Records& records, const CMatrix2D* matrix);
  void SelectColour(COLORREF colour);
  // The matrix to map through: none for the identity, as a contour's drawing does.
  static const CMatrix2D* Mapping(const CMatrix2D* matrix);

  CDC* m_dc;
  HGDIOBJ m_originalPen = nullptr;
  COLORREF m_originalPenColour = 0;
  bool m_penKnown = false;
  COLORREF m_colour = 0;
  CStrokeBuffer m_strokes;
};
