#include "framework/SystemFileName.h"

#include <vector>

bool CSystemFileName::FromWide(LPCWSTR wide, CString* name) {
  char narrow[MAX_PATH * 2] = {};
  wchar_t back[MAX_PATH] = {};
  if (!::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, narrow, sizeof narrow, nullptr,
                             nullptr) ||
      !::MultiByteToWideChar(CP_ACP, 0, narrow, -1, back, MAX_PATH) || lstrcmpW(wide, back) != 0)
    return false;
  *name = narrow;
  return true;
}

CString CSystemFileName::FromWideLossy(LPCWSTR wide) {
  if (!wide || !*wide) return CString();
  int length = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return CString();
  std::vector<char> narrow(static_cast<size_t>(length));
  ::WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow.data(), length, nullptr, nullptr);
  return CString(narrow.data());
}

std::wstring CSystemFileName::ToWide(LPCSTR name) {
  if (!name || !*name) return std::wstring();
  int length = ::MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
  if (length <= 1) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, name, -1, &wide[0], length);
  wide.resize(static_cast<size_t>(length - 1));
  return wide;
}

bool CSystemFileName::IsPortable(const std::wstring& name) {
  for (wchar_t c : name)
    if (c >= 0x80) return false;
  return true;
}

CString CSystemFileName::FreeNumbered(LPCSTR folder, LPCSTR format, int last) {
  for (int n = 1; n <= last; ++n) {
    CString name;
    name.Format(format, n);
    if (::GetFileAttributesA(CString(folder) + name) == INVALID_FILE_ATTRIBUTES) return name;
  }
  return CString();
}

void CSystemFileName::FindFiles(LPCSTR folder, LPCWSTR pattern,
                                const std::function<bool(const CString& name)>& found,
                                const std::function<void(LPCWSTR name)>& unreachable) {
  WIN32_FIND_DATAW file = {};
  HANDLE search = ::FindFirstFileW((ToWide(folder) + pattern).c_str(), &file);
  if (search == INVALID_HANDLE_VALUE) return;
  bool more = true;
  do {
    if (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    CString name;
    if (FromWide(file.cFileName, &name))
      more = found(name);
    else
      unreachable(file.cFileName);
  } while (more && ::FindNextFileW(search, &file));
  ::FindClose(search);
}
