#include "model/editing/XorRectangleMask.h"

#include <algorithm>

bool CXorRectangleMask::IsExact(HDC dc) {
  int bits = ::GetDeviceCaps(dc, BITSPIXEL) * ::GetDeviceCaps(dc, PLANES);
  // A memory context draws at the depth of its bitmap, whatever its device's is.
  BITMAP bitmap;
  if (::GetObjectType(dc) == OBJ_MEMDC &&
      ::GetObject(::GetCurrentObject(dc, OBJ_BITMAP), sizeof bitmap, &bitmap) == sizeof bitmap)
    bits = bitmap.bmBitsPixel * bitmap.bmPlanes;
  // A logical unit is one pixel, in the device's directions; the origins may differ.
  POINT corners[2] = {{0, 0}, {1, 1}};
  return bits >= 24 && ::LPtoDP(dc, corners, 2) && corners[1].x - corners[0].x == 1 &&
         corners[1].y - corners[0].y == 1;
}

CXorRectangleMask::CXorRectangleMask(HDC dc, const RECT& area, COLORREF pen)
    : m_dc(dc),
      m_area(area),
      m_turn(~(static_cast<DWORD>(GetRValue(pen)) << 16 | GetGValue(pen) << 8 | GetBValue(pen))) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  BITMAPINFO info = {{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
  void* bits = nullptr;
  m_memory = ::CreateCompatibleDC(dc);
  m_bitmap = m_memory ? ::CreateDIBSection(m_memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                      : nullptr;
  if (!m_bitmap) return;
  ::SelectObject(m_memory, m_bitmap);
  m_pixels = static_cast<DWORD*>(bits);  // top-down rows, zero as a new section is
}

CXorRectangleMask::~CXorRectangleMask() {
  if (m_memory) ::DeleteDC(m_memory);  // lets the bitmap go
  if (m_bitmap) ::DeleteObject(m_bitmap);
}

void CXorRectangleMask::Turn(const RECT& rectangle) {
  if (!m_pixels) return;
  // The pen runs along the rectangle's outermost pixels, each once.
  const int right = rectangle.right - 1, bottom = rectangle.bottom - 1;
  TurnRow(rectangle.top, rectangle.left, right);
  TurnRow(bottom, rectangle.left, right);
  for (int y = rectangle.top + 1; y < bottom; ++y) {
    TurnRow(y, rectangle.left, rectangle.left);
    TurnRow(y, right, right);
  }
}

void CXorRectangleMask::TurnRow(int y, int left, int right) {
  if (y < m_area.top || y >= m_area.bottom) return;
  DWORD* row = m_pixels + static_cast<size_t>(y - m_area.top) * (m_area.right - m_area.left);
  for (int x = std::max(left, static_cast<int>(m_area.left)); x <= right && x < m_area.right; ++x)
    row[x - m_area.left] ^= m_turn;
}

void CXorRectangleMask::Apply() {
  if (!m_pixels) return;
  ::BitBlt(m_dc, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top,
           m_memory, 0, 0, SRCINVERT);
}
