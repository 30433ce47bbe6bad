#include "model/undo/UndoReorderRecord.h"

#include "model/blocks/BlockView.h"
#include "model/document/BlockListSplice.h"
#include "model/document/SegArray.h"
#include "model/undo/UndoBlockRecord.h"

CUndoReorderRecord::CUndoReorderRecord(const CSegArray& list) {
  m_order.reserve(static_cast<size_t>(list.GetSize()));
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    m_order.push_back(list.GetBlock(i));
    Watch(list.GetBlock(i));
  }
}

BOOL CUndoReorderRecord::Undo(CBlockView* view) {
  CSegArray* list = CUndoBlockRecord::BlockListOf(view);
  if (!list) return FALSE;
  std::vector<CBlock*> order;
  order.reserve(m_order.size());
  for (CBlock* block : m_order)
    if (!IsGone(block)) order.push_back(block);
  CBlockListSplice::Reorder(*list, order);
  if (HWND window = view->GetViewWindow()) ::InvalidateRect(window, nullptr, FALSE);
  return TRUE;
}
