// CSystemFileName: file names as the system's 8-bit file calls take them, in the system's own code
// page (not GBK: a folder an English system names "Café" is no GBK text), and names that every
// system takes alike. A name the system gives in its wide form may hold characters its code page
// lacks (a Chinese name on an English system): no 8-bit call reaches that file, so such a name is
// refused here rather than turned into one of '?' that names no file.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "framework/String.h"

class CSystemFileName {
public:
  // The 8-bit form of a wide name; false when some character has no form in the system's code page.
  static bool FromWide(LPCWSTR wide, CString* name);
  // The 8-bit form of a wide name as the system's own 8-bit calls give it: a character the code
  // page lacks becomes '?'.
  static CString FromWideLossy(LPCWSTR wide);
  static std::wstring ToWide(LPCSTR name);
  // Whether the name holds plain Latin characters only, which every code page reads alike: a file
  // of such a name opens on a system of any language.
  static bool IsPortable(const std::wstring& name);
  // The first of the names that format (one "%04d") gives for the numbers 1 to last that names no
  // file of the folder (ending with a backslash); empty when every one does.
  static CString FreeNumbered(LPCSTR folder, LPCSTR format, int last);
  // Walks the files (not the folders) of the folder (ending with a backslash) that the pattern
  // matches, in the order the system finds them: found gets each 8-bit name, and ends the walk by
  // returning false; unreachable gets the wide name of each file no 8-bit name reaches.
  static void FindFiles(LPCSTR folder, LPCWSTR pattern,
                        const std::function<bool(const CString& name)>& found,
                        const std::function<void(LPCWSTR name)>& unreachable);
};
