// CBlockListSplice: many blocks taken out of a block list, put back into it or reordered in one
// pass over the list, so that a command on a selection of any size costs time in proportion to
// the list (taking blocks out one at a time moves the rest of the list for each). The blocks stay
// whoever's they were: the list only lets go of them or takes them back.
#pragma once

#include <windows.h>

#include <functional>
#include <unordered_set>
#include <vector>

class CBlock;
class CSegArray;

class CBlockListSplice {
public:
  // A block with the index it had in the list before it was taken out.
  struct Taken {
    CBlock* block;
    INT_PTR index;
  };

  // Takes out every block that take accepts; the others keep their order. The taken blocks come
  // back in list order, with their indices.
  static std::vector<Taken> TakeOut(CSegArray& list, const std::function<bool(CBlock*)>& take);
  // Puts the blocks (in ascending order of index) back at their indices; the list's own blocks
  // keep their order around them. An index past the list's end puts the block at the end.
  static void PutBack(CSegArray& list, const std::vector<Taken>& taken);
  // Takes out the blocks of the set that the list holds; those it held, in list order.
  static std::vector<CBlock*> Remove(CSegArray& list, const std::unordered_set<CBlock*>& blocks);
  // The list's blocks that order holds, in that order, followed by those it does not hold in
  // their own order.
  static void Reorder(CSegArray& list, const std::vector<CBlock*>& order);
};
