// COutlineKey: the values a shape builds its outline from (its type, its matrix and its own
// geometry), compared bit for bit: two shapes of equal keys build the same outline and the same
// box. A key holds up to kValues values; one given more is incomplete and matches nothing.
#pragma once

#include <windows.h>

#include <cstddef>

class COutlineKey {
public:
  void Add(float value) { AddBits(&value); }
  void Add(int value) { AddBits(&value); }
  // False when more values were added than a key holds.
  bool IsComplete() const { return m_count <= kValues; }
  bool operator==(const COutlineKey& other) const;
  size_t Hash() const;

private:
  static const int kValues = 16;
  void AddBits(const void* value);
  DWORD m_bits[kValues] = {};
  int m_count = 0;
};
