// CInvalidateBatch: while one is open, the areas given to Invalidate are gathered into one
// rectangle per window (their union; the whole client area once one of them is), which the system
// is given when the outermost batch closes. A command that repaints thousands of blocks one by one
// then asks the system once, not once per block. Outside a batch Invalidate passes each area on at
// once. Batches nest. User-interface thread only.
#pragma once

#include <windows.h>

class CInvalidateBatch {
public:
  CInvalidateBatch();
  ~CInvalidateBatch();
  CInvalidateBatch(const CInvalidateBatch&) = delete;
  CInvalidateBatch& operator=(const CInvalidateBatch&) = delete;

  // As InvalidateRect: a null rectangle stands for the whole client area; an erase asked for any
  // part is asked for the union.
  static void Invalidate(HWND window, const RECT* rect, BOOL erase);
  // Gives the system what was gathered so far, for a paint that is to happen at once.
  static void Flush();
};
