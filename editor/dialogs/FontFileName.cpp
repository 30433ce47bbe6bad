#include "editor/dialogs/FontFileName.h"

#include "framework/SystemFileName.h"

CString CFontFileName::PathFor(LPCSTR folder, const std::wstring& typed, bool* numbered) {
  CString name;
  *numbered = !CSystemFileName::FromWide(typed.c_str(), &name) ||
              (!CSystemFileName::IsPortable(typed) &&
               ::GetFileAttributesA(CString(folder) + name) == INVALID_FILE_ATTRIBUTES);
  if (*numbered) name = CSystemFileName::FreeNumbered(folder, kNumberedName, kLastNumber);
  return CString(folder) + name;
}
