#include "model/document/BlockListSplice.h"

#include <algorithm>

#include "model/blocks/Block.h"
#include "model/document/SegArray.h"

namespace {

void Assign(CSegArray& list, const std::vector<CObject*>& blocks) {
  list.SetSize(static_cast<INT_PTR>(blocks.size()));
  if (!blocks.empty()) std::copy(blocks.begin(), blocks.end(), list.GetData());
}

}  // namespace

std::vector<CBlockListSplice::Taken> CBlockListSplice::TakeOut(
    CSegArray& list, const std::function<bool(CBlock*)>& take) {
  std::vector<Taken> taken;
  CObject** slots = list.GetData();
  INT_PTR kept = 0;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    CBlock* block = list.GetBlock(i);
    if (block && take(block))
      taken.push_back({block, i});
    else
      slots[kept++] = slots[i];
  }
  list.SetSize(kept);
  return taken;
}

void CBlockListSplice::PutBack(CSegArray& list, const std::vector<Taken>& taken) {
  std::vector<CObject*> merged;
  merged.reserve(static_cast<size_t>(list.GetSize()) + taken.size());
  INT_PTR next = 0;
  for (const Taken& entry : taken) {
    while (static_cast<INT_PTR>(merged.size()) < entry.index && next < list.GetSize())
      merged.push_back(list.GetAt(next++));
    merged.push_back(entry.block);
  }
  while (next < list.GetSize()) merged.push_back(list.GetAt(next++));
  Assign(list, merged);
}

std::vector<CBlock*> CBlockListSplice::Remove(CSegArray& list,
                                              const std::unordered_set<CBlock*>& blocks) {
  std::vector<CBlock*> removed;
  for (const Taken& entry :
       TakeOut(list, [&blocks](CBlock* block) { return blocks.count(block) != 0; }))
    removed.push_back(entry.block);
  return removed;
}

void CBlockListSplice::Reorder(CSegArray& list, const std::vector<CBlock*>& order) {
  std::unordered_set<CBlock*> held;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) held.insert(list.GetBlock(i));
  std::vector<CObject*> reordered;
  reordered.reserve(static_cast<size_t>(list.GetSize()));
  std::unordered_set<CBlock*> placed;
  for (CBlock* block : order) {
    if (held.count(block) && placed.insert(block).second) reordered.push_back(block);
  }
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (!placed.count(list.GetBlock(i))) reordered.push_back(list.GetAt(i));
  Assign(list, reordered);
}
