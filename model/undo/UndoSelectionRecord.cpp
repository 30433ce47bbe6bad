#include "model/undo/UndoSelectionRecord.h"

#include "model/blocks/Block.h"

void CUndoSelectionRecord::Add(CBlock* block) {
  if (!block) return;
  m_flags.emplace_back(block, block->m_selected);
  Watch(block);
}

BOOL CUndoSelectionRecord::Undo(CBlockView* /*view*/) {
  for (const auto& flag : m_flags)
    if (!IsGone(flag.first)) flag.first->m_selected = flag.second;
  return TRUE;
}
