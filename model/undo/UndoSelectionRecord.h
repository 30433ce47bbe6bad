// CUndoSelectionRecord: the selected flags that one change of the selection (select all, deselect
// all, a band) gave new values, as they were before; undo gives them back. It changes nothing that
// is saved.
#pragma once

#include <utility>
#include <vector>

#include "model/undo/UndoBlocksRecord.h"

class CUndoSelectionRecord : public CUndoBlocksRecord {
public:
  // Keeps the block's flag as it is now, before the change.
  void Add(CBlock* block);
  bool IsEmpty() const { return m_flags.empty(); }
  BOOL Undo(CBlockView* view) override;
  bool ChangesDocument() const override { return false; }

private:
  std::vector<std::pair<CBlock*, int>> m_flags;
};
