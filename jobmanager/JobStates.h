// CJobStates: what the manager remembers of each listed job across restarts, its copies asked for
// and done and its mark, in "ORVQUEUE.INI" beside the job files: one section per job file, named
// by the file's name (the job file itself is the editor's and is never written). A row's change is
// written as it happens, so that a manager ended in any way leaves the queue as it was.
#pragma once

#include <windows.h>

#include "jobmanager/JobItemData.h"
#include "model/settings/IniFile.h"

class CJobStates {
public:
  // The folder with its trailing backslash; an empty one keeps nothing.
  explicit CJobStates(LPCSTR folder);

  void Remember(LPCSTR jobPath, CJobItemData item, int copiesDone) const;
  // The row's item data (queued, with the copies and the mark remembered) and its copies done;
  // false, changing nothing, for a job not remembered.
  bool Recall(LPCSTR jobPath, CJobItemData* item, int* copiesDone) const;
  void Forget(LPCSTR jobPath) const;
  void ForgetAll() const;

private:
  static CString SectionOf(LPCSTR jobPath);

  CIniFile m_file;
};
