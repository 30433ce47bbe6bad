// CUndoAddBlocksRecord: blocks one command added to the view's block list (pasted, or the children
// an ungrouping set free); undo takes them all out in one pass. New blocks are deleted; children
// are only deselected, since the ungrouping's own record gives their group back. A block the list
// no longer holds belongs elsewhere by then and is left alone.
#pragma once

#include <vector>

#include "model/undo/UndoBlocksRecord.h"

class CUndoAddBlocksRecord : public CUndoBlocksRecord {
public:
  enum Keeping { kNew, kUngrouped };

  CUndoAddBlocksRecord(std::vector<CBlock*> added, Keeping keeping);
  BOOL Undo(CBlockView* view) override;

private:
  std::vector<CBlock*> m_added;
  Keeping m_keeping;
};
