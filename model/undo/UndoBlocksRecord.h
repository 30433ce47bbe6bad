// CUndoBlocksRecord: base of the undo records that stand for one change of many blocks at once
// (a whole selection, every block a command took out of the list or put into it), so that undoing
// it is one pass over the list. It watches each of its blocks; one destroyed meanwhile is passed
// over when the record is undone.
#pragma once

#include <unordered_set>

#include "model/undo/UndoRecord.h"

class CUndoBlocksRecord : public CUndoRecord {
protected:
  CUndoBlocksRecord() = default;
  // Whether the block was destroyed since the record took it.
  bool IsGone(CBlock* block) const { return m_gone.count(block) != 0; }
  void OnBlockDestroyed(CBlock* block) override { m_gone.insert(block); }

private:
  std::unordered_set<CBlock*> m_gone;
};
