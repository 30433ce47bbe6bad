#include "model/blocks/OutlineKey.h"

#include <cstring>

void COutlineKey::AddBits(const void* value) {
  if (m_count < kValues) memcpy(&m_bits[m_count], value, sizeof(DWORD));
  ++m_count;
}

bool COutlineKey::operator==(const COutlineKey& other) const {
  return m_count == other.m_count && memcmp(m_bits, other.m_bits, sizeof m_bits) == 0;
}

size_t COutlineKey::Hash() const {
  // FNV-1a over the values in use, its bits then mixed down (MurmurHash3's finish), since tables
  // take the low bits and values often differ in their high bits only.
  DWORD hash = 2166136261u ^ static_cast<DWORD>(m_count);
  for (int i = 0; i < m_count && i < kValues; ++i) hash = (hash ^ m_bits[i]) * 16777619u;
  hash ^= hash >> 16;
  hash *= 0x85EBCA6Bu;
  hash ^= hash >> 13;
  hash *= 0xC2B2AE35u;
  hash ^= hash >> 16;
  return hash;
}
