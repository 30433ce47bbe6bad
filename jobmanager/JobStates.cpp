#include "jobmanager/JobStates.h"

#include <algorithm>

namespace {

const char kFileName[] = "ORVQUEUE.INI";
const char kCopiesKey[] = "Copies";
const char kDoneKey[] = "Done";
const char kMarkedKey[] = "Marked";

}  // namespace

CJobStates::CJobStates(LPCSTR folder) : m_file(CIniFile::ReturnSelf) {
  if (folder && folder[0]) m_file.SetPath(CString(folder) + kFileName);
}

CString CJobStates::SectionOf(LPCSTR jobPath) {
  const CString path(jobPath);
  return path.Mid(path.ReverseFind('\\') + 1);
}

void CJobStates::Remember(LPCSTR jobPath, CJobItemData item, int copiesDone) const {
  const CString section = SectionOf(jobPath);
  m_file.WriteInt(section, kCopiesKey, item.GetCopiesRequested());
  m_file.WriteInt(section, kDoneKey, copiesDone);
  m_file.WriteInt(section, kMarkedKey, item.IsMarked() ? 1 : 0);
}

bool CJobStates::Recall(LPCSTR jobPath, CJobItemData* item, int* copiesDone) const {
  const CString section = SectionOf(jobPath);
  const int copies = m_file.GetInt(section, kCopiesKey, -1);
  if (copies < 0) return false;
  const bool marked = m_file.GetInt(section, kMarkedKey, 0) != 0;
  *item = CJobItemData::Make(copies, CJobItemData::kQueued | (marked ? CJobItemData::kMarked : 0));
  *copiesDone = std::min(std::max(m_file.GetInt(section, kDoneKey, 0), 0),
                         CJobItemData::kMaxCopies);
  return true;
}

void CJobStates::Forget(LPCSTR jobPath) const {
  m_file.WriteString(SectionOf(jobPath), nullptr, nullptr);
}

void CJobStates::ForgetAll() const {
  if (m_file.HasPath()) DeleteFileA(m_file.GetPath());
}
