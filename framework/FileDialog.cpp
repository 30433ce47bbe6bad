#include "framework/FileDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/GbkText.h"
#include "framework/PtrList.h"
#include "framework/SystemFileName.h"

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL openDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags,
                         LPCSTR filter, CWnd* parent)
    : CCommonDialog(parent), m_ofn(), m_bOpenFileDialog(openDialog) {
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
  m_fileBuffer.GetBufferSetLength(kFileBufferSize);
  SetFileName(fileName);
  m_ofn.nMaxFile = kFileBufferSize;
  m_titleBuffer.GetBufferSetLength(MAX_PATH);
  m_ofn.lpstrFileTitle = m_titleBuffer.GetBuffer();
  m_ofn.nMaxFileTitle = MAX_PATH;
  if (defaultExtension) {
    m_defaultExtension = defaultExtension;
    m_ofn.lpstrDefExt = m_defaultExtension;
  }
  if (filter) {
    // '|' separators become the zeros the system expects; the list ends with two zeros.
    m_filter = filter;
    if (m_filter.IsEmpty() || m_filter[m_filter.GetLength() - 1] != '|') m_filter += '|';
    m_filter += '|';
    LPSTR text = m_filter.GetBuffer();
    for (int i = 0; i < m_filter.GetLength(); ++i) {
      if (CString::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < m_filter.GetLength())
        ++i;
      else if (text[i] == '|')
        text[i] = '\0';
    }
    m_ofn.lpstrFilter = text;
  }
}

void CFileDialog::SetFileName(LPCSTR path) {
  LPSTR buffer = m_fileBuffer.GetBuffer();
  memset(buffer, 0, kFileBufferSize);
  if (path) lstrcpynA(buffer, path, kFileBufferSize - 1);
  m_ofn.lpstrFile = buffer;
}

INT_PTR CFileDialog::DoModal() {
  m_ofn.hwndOwner = OwnerWindow();
  m_ofn.lpstrFile = m_fileBuffer.GetBuffer();
  INT_PTR result;
  if (AnsweredByHandler(&result)) return result;
  return RunSystemDialog() ? IDOK : IDCANCEL;
}

namespace {

// A list of texts each ended by a zero, the list by a second zero, in its wide form.
std::wstring WideList(LPCSTR list, std::wstring (*toWide)(LPCSTR)) {
  std::wstring wide;
  for (LPCSTR part = list; part && *part; part += lstrlenA(part) + 1) wide += toWide(part) + L'\0';
  return wide + L'\0';
}

std::wstring WideOrEmpty(LPCSTR text, std::wstring (*toWide)(LPCSTR)) {
  return text ? toWide(text) : std::wstring();
}

}  // namespace

bool CFileDialog::RunSystemDialog() {
  const std::wstring filter = WideList(m_ofn.lpstrFilter, CGbkText::ToWide),
                     title = WideOrEmpty(m_ofn.lpstrTitle, CGbkText::ToWide),
                     folder = WideOrEmpty(m_ofn.lpstrInitialDir, CSystemFileName::ToWide),
                     extension = WideOrEmpty(m_ofn.lpstrDefExt, CSystemFileName::ToWide);
  std::vector<wchar_t> file(m_ofn.nMaxFile + 1, L'\0'), fileTitle(MAX_PATH, L'\0');
  const std::wstring start = CSystemFileName::ToWide(m_ofn.lpstrFile);
  start.copy(file.data(), std::min<size_t>(start.size(), m_ofn.nMaxFile - 1));
  OPENFILENAMEW wide = {};
  wide.lStructSize = sizeof wide;
  wide.hwndOwner = m_ofn.hwndOwner;
  wide.lpstrFilter = m_ofn.lpstrFilter ? filter.c_str() : nullptr;
  wide.nFilterIndex = m_ofn.nFilterIndex;
  wide.lpstrFile = file.data();
  wide.nMaxFile = m_ofn.nMaxFile;
  wide.lpstrFileTitle = fileTitle.data();
  wide.nMaxFileTitle = MAX_PATH;
  wide.lpstrInitialDir = m_ofn.lpstrInitialDir ? folder.c_str() : nullptr;
  wide.lpstrTitle = m_ofn.lpstrTitle ? title.c_str() : nullptr;
  wide.Flags = m_ofn.Flags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE);
  wide.lpstrDefExt = m_ofn.lpstrDefExt ? extension.c_str() : nullptr;
  if (!(m_bOpenFileDialog ? ::GetOpenFileNameW(&wide) : ::GetSaveFileNameW(&wide))) return false;
  m_ofn.nFilterIndex = wide.nFilterIndex;
  // Several chosen files come as the folder and the names, each ended by a zero, the list by two.
  LPSTR buffer = m_fileBuffer.GetBuffer();
  memset(buffer, 0, kFileBufferSize);
  size_t at = 0;
  for (const wchar_t* part = file.data(); *part; part += wcslen(part) + 1) {
    const CString narrow = CSystemFileName::FromWideLossy(part);
    if (at + narrow.GetLength() + 2 > static_cast<size_t>(kFileBufferSize)) break;
    memcpy(buffer + at, static_cast<LPCSTR>(narrow), narrow.GetLength());
    at += narrow.GetLength() + 1;
  }
  lstrcpynA(m_titleBuffer.GetBuffer(), CSystemFileName::FromWideLossy(fileTitle.data()), MAX_PATH);
  return true;
}

CString CFileDialog::GetPathName() const {
  LPCSTR buffer = m_ofn.lpstrFile;
  if (!buffer) return CString();
  // With several files the buffer holds the folder, a zero, then the names.
  if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && buffer[lstrlenA(buffer) + 1] != '\0') {
    POSITION position = GetStartPosition();
    return GetNextPathName(position);
  }
  return CString(buffer);
}

CString CFileDialog::GetFileName() const {
  CString path = GetPathName();
  int slash = path.ReverseFind('\\');
  return slash >= 0 ? path.Mid(slash + 1) : path;
}

CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot >= 0 ? name.Mid(dot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot >= 0 ? name.Left(dot) : name;
}

POSITION CFileDialog::GetStartPosition() const {
  return (m_ofn.lpstrFile && m_ofn.lpstrFile[0]) ? reinterpret_cast<POSITION>(m_ofn.lpstrFile)
                                                 : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& position) const {
  LPCSTR buffer = m_ofn.lpstrFile;
  auto current = reinterpret_cast<LPCSTR>(position);
  bool multiple = (m_ofn.Flags & OFN_ALLOWMULTISELECT) && buffer[lstrlenA(buffer) + 1] != '\0';
  if (!multiple) {
    position = nullptr;
    return CString(buffer);
  }
  if (current == buffer) current += lstrlenA(buffer) + 1;  // skip the folder
  CString folder(buffer);
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
  CString path = folder + current;
  LPCSTR next = current + lstrlenA(current) + 1;
  position = *next ? reinterpret_cast<POSITION>(const_cast<LPSTR>(next)) : nullptr;
  return path;
}
