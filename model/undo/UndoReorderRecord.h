// CUndoReorderRecord: the drawing order of the view's whole block list before a command moved
// many blocks in it (to the front or the back); undo puts the list back in that order in one pass.
#pragma once

#include <vector>

#include "model/undo/UndoBlocksRecord.h"

class CSegArray;

class CUndoReorderRecord : public CUndoBlocksRecord {
public:
  // Keeps the list's order as it is now, before the change.
  explicit CUndoReorderRecord(const CSegArray& list);
  BOOL Undo(CBlockView* view) override;

private:
  std::vector<CBlock*> m_order;
};
