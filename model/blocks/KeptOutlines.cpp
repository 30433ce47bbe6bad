#include "model/blocks/KeptOutlines.h"

#include <memory>

#include "framework/SizeClassPool.h"
#include "framework/SpinGuard.h"

struct CKeptOutlines::CEntry {
  // A drawing keeps tens of thousands of them.
  static void* operator new(size_t size) { return CSizeClassPool::Shared().Allocate(size); }
  static void operator delete(void* entry, size_t size) {
    CSizeClassPool::Shared().Free(entry, size);
  }

  COutlineKey key;
  size_t hash = 0;
  size_t holds = 0;
  COutline outline;
};

namespace {

using CEntry = CKeptOutlines::CEntry;

// The entries by key, in open addressing with linear probing: a lookup mostly reads one slot of
// one array, where a table of linked nodes would read a node or two from anywhere in memory.
// Under half of the slots are used; a slot is free when it holds no entry.
class CEntryTable {
public:
  CEntryTable() : m_slots(kFirstSlots, Slot{0, nullptr}) {}

  // The slot that holds key, else the free slot where it would go.
  size_t Probe(const COutlineKey& key, size_t hash) const {
    size_t i = Home(hash);
    while (m_slots[i].entry && (m_slots[i].hash != hash || !(m_slots[i].entry->key == key)))
      i = Next(i);
    return i;
  }
  CEntry* At(size_t slot) const { return m_slots[slot].entry; }
  // Puts the entry into the free slot that Probe gave for it.
  void Put(size_t slot, CEntry* entry) {
    if ((m_used + 1) * 2 > m_slots.size()) {
      Grow();
      slot = Probe(entry->key, entry->hash);
    }
    m_slots[slot] = {entry->hash, entry};
    ++m_used;
  }
  // Empties the slot; the entries after it that probing would no longer reach move back.
  void Remove(size_t slot) {
    m_slots[slot].entry = nullptr;
    --m_used;
    for (size_t i = Next(slot); m_slots[i].entry; i = Next(i)) {
      const size_t home = Home(m_slots[i].hash);
      const bool reachable = slot <= i ? slot < home && home <= i : slot < home || home <= i;
      if (reachable) continue;
      m_slots[slot] = m_slots[i];
      m_slots[i].entry = nullptr;
      slot = i;
    }
  }
  size_t Used() const { return m_used; }

private:
  struct Slot {
    size_t hash;
    CEntry* entry;
  };
  static const size_t kFirstSlots = 1024;

  size_t Home(size_t hash) const { return hash & (m_slots.size() - 1); }
  size_t Next(size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }
  void Grow() {
    std::vector<Slot> old(2 * m_slots.size(), Slot{0, nullptr});
    old.swap(m_slots);
    for (const Slot& slot : old)
      if (slot.entry) m_slots[Probe(slot.entry->key, slot.hash)] = slot;
  }

  std::vector<Slot> m_slots;
  size_t m_used = 0;
};

struct Shared {
  LONG lock = 0;
  CEntryTable entries;
};

// Never destroyed: shapes destroyed after the program's statics still let their outlines go.
Shared& Kept() {
  static Shared* kept = new Shared;
  return *kept;
}

}  // namespace

CKeptOutlines::CHold& CKeptOutlines::CHold::operator=(CHold&& other) noexcept {
  if (this != &other) {
    Release();
    m_entry = std::exchange(other.m_entry, nullptr);
  }
  return *this;
}

bool CKeptOutlines::CHold::IsFor(const COutlineKey& key) const {
  return m_entry && m_entry->key == key;
}

const CKeptOutlines::COutline& CKeptOutlines::CHold::Outline() const { return m_entry->outline; }

void CKeptOutlines::CHold::Release() {
  if (!m_entry) return;
  std::unique_ptr<CEntry> forgotten;  // deleted after the lock
  Shared& kept = Kept();
  {
    CSpinGuard guard(kept.lock);
    if (--m_entry->holds == 0) {
      kept.entries.Remove(kept.entries.Probe(m_entry->key, m_entry->hash));
      forgotten.reset(m_entry);
    }
  }
  m_entry = nullptr;
}

CKeptOutlines::CHold CKeptOutlines::Find(const COutlineKey& key, size_t hash) {
  Shared& kept = Kept();
  CSpinGuard guard(kept.lock);
  CEntry* entry = kept.entries.At(kept.entries.Probe(key, hash));
  if (entry) ++entry->holds;
  return CHold(entry);
}

CKeptOutlines::CHold CKeptOutlines::Keep(const COutlineKey& key, size_t hash, COutline outline) {
  std::unique_ptr<CEntry> made(new CEntry);
  made->key = key;
  made->hash = hash;
  made->outline = std::move(outline);
  Shared& kept = Kept();
  CSpinGuard guard(kept.lock);
  const size_t slot = kept.entries.Probe(key, hash);
  CEntry* entry = kept.entries.At(slot);
  if (!entry) kept.entries.Put(slot, entry = made.release());
  ++entry->holds;
  return CHold(entry);
}

size_t CKeptOutlines::Count() {
  Shared& kept = Kept();
  CSpinGuard guard(kept.lock);
  return kept.entries.Used();
}
