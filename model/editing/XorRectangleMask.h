// CXorRectangleMask: the one-pixel outlines of many upright rectangles in NOT-XOR with a pen of
// one colour, drawn onto a context in one blit instead of one call each. The outlines are turned
// in a picture of an area of the context: a pixel an outline turns takes the value that NOT-XOR
// with the pen puts into the context (every bit of the pen's pixel inverted), and turned again it
// is cleared, as the context's pixel would come back. A SRCINVERT blit then puts the picture onto
// the context through the context's own clip, giving the pixels that drawing each outline with
// Rectangle gives. That holds for contexts of 24 and 32 bits per pixel whose logical units are
// their pixels (IsExact). Coordinates are the context's logical ones.
#pragma once

#include <windows.h>

class CXorRectangleMask {
public:
  // Whether the picture gives on dc exactly what the pen gives.
  static bool IsExact(HDC dc);

  // A picture of area for the pen's colour; empty when no memory was to be had.
  CXorRectangleMask(HDC dc, const RECT& area, COLORREF pen);
  ~CXorRectangleMask();
  CXorRectangleMask(const CXorRectangleMask&) = delete;
  CXorRectangleMask& operator=(const CXorRectangleMask&) = delete;

  bool IsEmpty() const { return !m_pixels; }
  // Turns the pixels the outline of Rectangle(left, top, right, bottom) draws, within the area;
  // the rectangle is two pixels wide and high or more.
  void Turn(const RECT& rectangle);
  // Puts what was turned onto the context.
  void Apply();

private:
  // Turns the pixels of row y from left to right, both included, within the area.
  void TurnRow(int y, int left, int right);

  HDC m_dc;
  RECT m_area;
  DWORD m_turn;
  HDC m_memory = nullptr;
  HBITMAP m_bitmap = nullptr;
  DWORD* m_pixels = nullptr;
};
