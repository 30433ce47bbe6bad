#include "model/undo/UndoAddBlocksRecord.h"

#include <unordered_set>
#include <utility>

#include "model/blocks/Block.h"
#include "model/blocks/BlockView.h"
#include "model/document/BlockListSplice.h"
#include "model/document/SegArray.h"
#include "model/undo/UndoBlockRecord.h"

CUndoAddBlocksRecord::CUndoAddBlocksRecord(std::vector<CBlock*> added, Keeping keeping)
    : m_added(std::move(added)), m_keeping(keeping) {
  for (CBlock* block : m_added) Watch(block);
}

BOOL CUndoAddBlocksRecord::Undo(CBlockView* view) {
  CSegArray* list = CUndoBlockRecord::BlockListOf(view);
  if (!list) return FALSE;
  std::unordered_set<CBlock*> added;
  for (CBlock* block : m_added)
    if (!IsGone(block)) added.insert(block);
  std::vector<CBlock*> removed = CBlockListSplice::Remove(*list, added);
  UnwatchAll();
  m_added.clear();
  if (HWND window = view->GetViewWindow()) ::InvalidateRect(window, nullptr, TRUE);
  for (CBlock* block : removed) {
    if (m_keeping == kNew)
      delete block;
    else
      block->m_selected = 0;
  }
  return TRUE;
}
