// The table of kept shape outlines, no window: outlines held and let go in a mixed order, some held
// twice, are found while held, built once, and forgotten with their last hold. Their keys crowd
// the table's last slots and, past its end, its first ones, whatever power of two its size is.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "model/blocks/KeptOutlines.h"

namespace {

COutlineKey KeyOf(int value) {
  COutlineKey key;
  key.Add(value * 0.25f);
  return key;
}

TEST(KeptOutlines, EachOutlineIsFoundWhileHeldAndForgottenWithItsLastHold) {
  std::vector<int> values;  // hashes ending in twenty bits nearly all ones or all zeros
  for (int value = 0; values.size() < 300; ++value)
    if ((KeyOf(value).Hash() + 64) % 0x100000 < 128) values.push_back(value);
  for (int i = 0; i < 100; ++i) values.push_back(values[i * 3]);  // held twice
  const size_t keptBefore = CKeptOutlines::Count();
  int builds = 0;
  auto hold = [&builds](int value) {
    return CKeptOutlines::Hold(KeyOf(value), [&builds, value] {
      ++builds;
      return CKeptOutlines::COutline{{MakePointRecord(value * 0.25f, 1, 0x11)}, false, {}};
    });
  };
  std::vector<CKeptOutlines::CHold> holds;
  for (int value : values) holds.push_back(hold(value));
  std::vector<size_t> order(holds.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (size_t gone : order) {
    holds[gone] = CKeptOutlines::CHold();
    for (size_t i = 0; i < holds.size(); ++i) {
      if (!holds[i].IsFor(KeyOf(values[i]))) continue;
      ASSERT_EQ(values[i] * 0.25f, hold(values[i]).Outline().records[0].x);
    }
  }
  EXPECT_EQ(300, builds);
  EXPECT_EQ(keptBefore, CKeptOutlines::Count());
}

}  // namespace
