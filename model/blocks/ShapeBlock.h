// CShapeBlock: what the simple shape blocks (line, rectangle, circle and arc, polygon and star)
// share: a colour, drawing through their contour, conversion to a curve, colour combo entries and
// fitting into a box. Each shape keeps its geometry in block coordinates that the block matrix maps
// to the page.
#pragma once

#include <windows.h>

#include <vector>

#include "model/blocks/Block.h"
#include "model/blocks/KeptOutlines.h"
#include "model/blocks/OutlineKey.h"
#include "model/geometry/PointRecord.h"

class CShapeBlock : public CBlock {
public:
  // Pixels of the handle and control-point squares and of their hit tolerance.
  static const int kControlPixels = 3;
  // The colour argument of ToCurve that matches every block.
  static const DWORD kAnyColour = 0xFFFFFFFF;

  CShapeBlock();

  void DrawOutline(CDC* dc, CMatrix2D* matrix, int flag) override;
  void DrawFilled(CDC* dc, CMatrix2D* matrix, int flag) override;
  void DrawForPrint(CDC* dc, CMatrix2D* matrix, int flag) override;
  // A curve of the outline on the page in the block's colour; null when colour is neither
  // kAnyColour nor the block's own.
  CBlock* ToCurve(DWORD colour) override;
  void SetColour(CBlockView* view, DWORD colour, BOOL redraw) override;
  void AddColourToCombo(HWND combo) override;
  void SetBox(float left, float top, float right, float bottom) override;
  // An unfilled shape whose outline is kept (see GetOutlineKey) draws the outline kept on the page,
  // built again only when the values it was built from have changed, and not at all when another
  // shape of the same values keeps it (CKeptOutlines).
  BOOL PaintOutline(COutlinePainter& painter, CMatrix2D* matrix) override;

  // The colour as a platform colour (red and blue swapped).
  COLORREF ColourRef() const;

  // 0x00RRGGBB
  DWORD m_colour;

protected:
  // Adds the shape's own values that GetContour builds its outline from; false (here) for a shape
  // whose outline is not kept, which the views draw through Draw. The type and the block matrix
  // are added by the caller.
  virtual bool GetOutlineKey(COutlineKey* key) const;

  // The pixel tolerance in page units (one page unit per pixel without a view).
  static float PixelUnits(CBlockView* view, int pixels);
  // The point taken into block coordinates through the inverse of the block matrix.
  FPOINT ToBlock(float x, float y) const;
  // Block coordinates mapped to the page.
  FPOINT ToPage(const FPOINT& point) const;
  // Whether the page point lies in the square of the control tolerance around a block point.
  bool HitsControlSquare(CBlockView* view, const FPOINT& blockPoint, float x, float y) const;
  // A contour built in block coordinates brought to the page: its points are mapped by the block
  // matrix, the block's box becomes its box, and the given matrix is left pending on it.
  CContour* FinishContour(CContour* blockContour, const CMatrix2D* matrix);
  // Draws the outline and then the node-edit overlay on the view window in NOT-XOR.
  void DrawOutlineAndOverlayXor(CBlockView* view);
  // A square of the control size around a block point, mapped by block matrix x matrix.
  void DrawControlSquare(CDC* dc, const CMatrix2D& toDevice, const FPOINT& blockPoint) const;
  // The block matrix followed by the given one (when given).
  CMatrix2D BlockToDevice(const CMatrix2D* matrix) const;

  // Printing strokes an unfilled outline through the contour's own stroke instead of its path
  // drawing.
  bool m_printsThroughStroke;

private:
  // What GetContour builds without a matrix.
  CKeptOutlines::COutline BuildOutline();

  // The outline on the page as GetContour builds it without a matrix, shared with the shapes of
  // the same key.
  CKeptOutlines::CHold m_keptOutline;
};
