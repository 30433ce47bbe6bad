// CXorOutlines: the selection outlines of many blocks drawn in XOR (the red feedback pen, no brush,
// NOT-XOR) on one device context with few calls. Box outlines are drawn as rectangles when they
// stand upright, those after the first few in one picture where that is exact (CXorRectangleMask),
// else gathered and drawn together, which gives the picture that drawing them one by one gives,
// since XOR drawings do not depend on their order. A block whose outline is of its own kind draws
// it on Context(), which stands ready in the same way. Box outlines outside the context's clipping
// box are passed over, and all of them when asked for the others only. Lives on the stack for one
// drawing; what it gathered is drawn when it ends.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "model/editing/XorRectangleMask.h"
#include "model/editing/XorScope.h"

class CDC;

class CXorOutlines {
public:
  explicit CXorOutlines(CDC* dc, bool boxes = true);
  ~CXorOutlines();
  CXorOutlines(const CXorOutlines&) = delete;
  CXorOutlines& operator=(const CXorOutlines&) = delete;

  // A closed outline through the four corners, in their order.
  void AddClosed(const POINT (&corners)[4]);
  CDC* Context() const { return m_dc; }

private:
  void Draw();
  // The picture the upright outlines after the first few are turned in, null while there is none
  // or where it would not be exact.
  CXorRectangleMask* Mask();

  CDC* m_dc;
  CXorScope m_scope;
  bool m_boxes;
  RECT m_clip;
  std::vector<POINT> m_points;
  std::vector<DWORD> m_counts;
  int m_uprightOutlines = 0;
  std::unique_ptr<CXorRectangleMask> m_mask;
  bool m_maskTried = false;
};
