// CPsGraphicsStates: the graphics states of one PostScript read as gsave, save, grestore, restore
// and grestoreall keep them, each with its transformation, colour, settings, clip and path. A
// saved state shares its path with the states above it until one of them changes it; only then is
// the path copied. Saving costs nothing however long the path is, and a path is paid for (the
// budget's work and memory) when it is copied or grows, and given back when no state holds it any
// more. Clips are shared alike and never changed: a new clip is a new area (CPsOutlines), paid
// for while a state holds it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "addons/importfilter/ImportMatrix.h"
#include "addons/importfilter/ImportPath.h"
#include "addons/importfilter/PsBudget.h"
#include "addons/transform/OutlineTypes.h"

class CPsGraphicsStates {
public:
  static const size_t kDeepest = 256;

  // Numeric settings that painting here does not use but programs ask for again.
  enum Setting { kLineWidth, kLineCap, kLineJoin, kMiterLimit, kFlatness, kSettings };

  struct State {
    ImportMatrix ctm;
    DWORD colour = 0;
    int components = 1;  // of the colour space; 0 for a pattern
    // The colour as it was set, in the space's components (gray; red, green, blue; cyan,
    // magenta, yellow, black), so that a program reading it back gets what it gave.
    double values[4] = {0, 0, 0, 0};
    double settings[kSettings] = {1, 0, 0, 10, 1};
    // What painting is cut to (shared by the states saved with it); null for the whole page.
    std::shared_ptr<const OutlineArea> clip;
    // The path the clip was last cut with, and its rule: the shape that a shading over the clip
    // fills. Null while nothing was cut.
    std::shared_ptr<const CImportPath> clipPath;
    bool clipEvenOdd = false;
    void InitClip() { clip = nullptr, clipPath = nullptr; }
    int font = 0;  // CPsFonts' index of the current font
  };

  // The budget must outlive the states.
  CPsGraphicsStates(CPsBudget* budget, const ImportMatrix& ctm);

  // Valid until the next save.
  State& Current() { return m_levels.back().state; }
  const CImportPath& Path() const { return m_levels.back().path->path; }
  // The current path, shared: paid for while it is held, and copied before it changes.
  std::shared_ptr<const CImportPath> SharedPath() const;
  // The levels saved and the current one: 1 when nothing is saved.
  size_t Depth() const { return m_levels.size(); }
  // The current path, its own (copied when it is shared), with room for so many more points
  // paid for; null when the budget refuses.
  CImportPath* EditPath(size_t morePoints);
  // Empties the current path without copying it.
  void NewPath();

  // False, saving nothing, at the deepest level.
  bool Gsave();
  bool Save();
  // Back to the state before the last gsave, never past the last save's.
  void Grestore();
  // Back to the state before the last save.
  void Restore();
  // Back to the state of the last save, or the first.
  void GrestoreAll();

private:
  struct HeldPath {
    CImportPath path;
    // Points paid for: never fewer than the points' vector holds room for.
    size_t paidPoints = 0;
  };
  struct Level {
    State state;
    std::shared_ptr<HeldPath> path;
  };
  std::shared_ptr<HeldPath> NewHeldPath() const;

  CPsBudget* m_budget;
  std::vector<Level> m_levels;
  std::vector<size_t> m_saveLevels;  // the level each save made
};
