#include "model/undo/UndoMoveRecord.h"

#include "framework/InvalidateBatch.h"
#include "model/blocks/Block.h"
#include "model/blocks/BlockView.h"

BOOL CUndoMoveRecord::Undo(CBlockView* view) {
  if (!m_block) return FALSE;
  m_block->Offset(-m_dx, -m_dy);
  HWND window = view ? view->GetViewWindow() : nullptr;
  // A move of a whole selection undoes one record per block: one repaint for them all.
  if (window) CInvalidateBatch::Invalidate(window, nullptr, FALSE);
  return TRUE;
}
