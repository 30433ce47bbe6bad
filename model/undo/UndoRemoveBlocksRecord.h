// CUndoRemoveBlocksRecord: blocks one command took out of the view's block list, with the indices
// they had (ascending); undo puts them all back there, selected, in one pass. Deleted blocks belong
// to the record until then and are deleted with it; blocks that went into a new group stay the
// group's (the group's own record takes it apart first); groups taken apart are the record's, but
// their children are the document's, so that only the groups themselves go with it.
#pragma once

#include <vector>

#include "model/document/BlockListSplice.h"
#include "model/undo/UndoBlocksRecord.h"

class CUndoRemoveBlocksRecord : public CUndoBlocksRecord {
public:
  enum Keeping { kDeleted, kGrouped, kUngrouped };

  CUndoRemoveBlocksRecord(std::vector<CBlockListSplice::Taken> removed, Keeping keeping);
  ~CUndoRemoveBlocksRecord() override;
  BOOL Undo(CBlockView* view) override;

private:
  std::vector<CBlockListSplice::Taken> m_removed;
  Keeping m_keeping;
  // Undone: the list holds the blocks again.
  bool m_putBack = false;
};
