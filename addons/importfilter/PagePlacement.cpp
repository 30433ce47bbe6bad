#include "addons/importfilter/PagePlacement.h"

#include <algorithm>
#include <cmath>

namespace {

bool Within(double low, double high, double reach) { return -reach <= low && high <= reach; }

int ToInt(double metres) { return static_cast<int>(std::max(-2.0e9, std::min(2.0e9, metres))); }

}  // namespace

bool CPagePlacement::Place(double left, double top, double right, double bottom, double reach,
                           ImportPoint2* move) {
  *move = {0, 0};
  if (Within(left, right, reach) && Within(top, bottom, reach)) return true;
  if (!(right - left <= reach) || !(bottom - top <= reach)) return false;
  *move = {-left, -top};
  return true;
}

int CPagePlacement::MetresBelow(double millimetres) {
  return ToInt(std::floor(millimetres / 1000));
}

int CPagePlacement::MetresAbove(double millimetres) { return ToInt(std::ceil(millimetres / 1000)); }
