#include "model/undo/UndoRemoveBlocksRecord.h"

#include <utility>

#include "model/blocks/Block.h"
#include "model/blocks/BlockView.h"
#include "model/blocks/GroupBlock.h"
#include "model/document/SegArray.h"
#include "model/undo/UndoBlockRecord.h"

CUndoRemoveBlocksRecord::CUndoRemoveBlocksRecord(std::vector<CBlockListSplice::Taken> removed,
                                                 Keeping keeping)
    : m_removed(std::move(removed)), m_keeping(keeping) {
  for (const CBlockListSplice::Taken& entry : m_removed) Watch(entry.block);
}

CUndoRemoveBlocksRecord::~CUndoRemoveBlocksRecord() {
  if (m_putBack || m_keeping == kGrouped) return;
  // Deleting them must not come back to this record as blocks destroyed.
  UnwatchAll();
  for (const CBlockListSplice::Taken& entry : m_removed) {
    if (IsGone(entry.block)) continue;
    if (m_keeping == kUngrouped && entry.block->m_type == kGroupBlock)
      static_cast<CGroupBlock*>(entry.block)->GetChildren().RemoveAll();
    delete entry.block;
  }
}

BOOL CUndoRemoveBlocksRecord::Undo(CBlockView* view) {
  CSegArray* list = CUndoBlockRecord::BlockListOf(view);
  if (!list || m_putBack) return FALSE;
  std::vector<CBlockListSplice::Taken> back;
  back.reserve(m_removed.size());
  // A block destroyed meanwhile leaves no place behind: those after it come one place earlier.
  INT_PTR gone = 0;
  for (const CBlockListSplice::Taken& entry : m_removed) {
    if (IsGone(entry.block)) {
      ++gone;
      continue;
    }
    entry.block->m_selected = 1;
    back.push_back({entry.block, entry.index - gone});
  }
  CBlockListSplice::PutBack(*list, back);
  m_putBack = true;
  if (HWND window = view->GetViewWindow()) ::InvalidateRect(window, nullptr, FALSE);
  return TRUE;
}
