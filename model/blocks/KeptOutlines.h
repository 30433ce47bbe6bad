// CKeptOutlines: the outlines on the page that unfilled shapes keep for drawing (see
// CShapeBlock::PaintOutline), one for each key, shared by all shapes whose values give that key.
// A pasted or duplicated shape has its original's values until one of them changes, so it draws
// the outline the original built instead of building it again. An outline lives while a shape
// holds it (CHold) and is forgotten when the last hold lets it go. The table is shared by the
// program's threads (shapes are also deleted on worker threads); outlines are built outside its
// lock.
#pragma once

#include <windows.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "model/blocks/OutlineKey.h"
#include "model/geometry/FRect.h"
#include "model/geometry/PointRecord.h"

class CKeptOutlines {
public:
  // What a shape builds: the records of its outline (end record included), and the box the build
  // gave the shape, when it gave one.
  struct COutline {
    std::vector<POINTREC> records;
    bool givesBox = false;
    CFRect box;
  };
  struct CEntry;  // the table's own

  // One shape's hold on a kept outline, or on none.
  class CHold {
  public:
    CHold() = default;
    ~CHold() { Release(); }
    CHold(CHold&& other) noexcept : m_entry(std::exchange(other.m_entry, nullptr)) {}
    CHold& operator=(CHold&& other) noexcept;
    CHold(const CHold&) = delete;
    CHold& operator=(const CHold&) = delete;

    // Whether this is a hold on the outline of key.
    bool IsFor(const COutlineKey& key) const;
    // The outline held; only for a hold on one.
    const COutline& Outline() const;

  private:
    friend class CKeptOutlines;
    explicit CHold(CEntry* entry) : m_entry(entry) {}
    void Release();
    CEntry* m_entry = nullptr;
  };

  // A hold on the outline kept for key; when none is kept, build() makes it (a COutline).
  template <class Build>
  static CHold Hold(const COutlineKey& key, Build build) {
    const size_t hash = key.Hash();
    CHold held = Find(key, hash);
    return held.m_entry ? std::move(held) : Keep(key, hash, build());
  }
  // How many outlines are kept.
  static size_t Count();

private:
  // A hold on the outline kept for key, or on none.
  static CHold Find(const COutlineKey& key, size_t hash);
  // A hold on the outline kept for key: this one, unless another was kept meanwhile.
  static CHold Keep(const COutlineKey& key, size_t hash, COutline outline);
};
