// CFontFileName: the name under which a font builder writes its file. A name of plain Latin
// characters is kept as typed, and so is any other that names a file already there (a font the
// user adds to or rebuilds on the system that made it). A new file of any other name would open on
// no system of another code page (a Chinese name on an English system, where the name cannot even
// be typed): it takes the first free name "FONT0001.CFT" to "FONT9999.CFT" of its folder instead.
// Nothing the user sees is lost with the typed name: lists show a font by the names in its file.
#pragma once

#include <windows.h>

#include <string>

#include "framework/String.h"

class CFontFileName {
public:
  static constexpr char kNumberedName[] = "FONT%04d.CFT";
  static constexpr int kLastNumber = 9999;

  // The path to write for the name typed (in its wide form) in the folder (the system's name,
  // ending with a backslash, or empty); numbered tells whether the name was replaced. The file
  // name is empty when every numbered name is taken.
  static CString PathFor(LPCSTR folder, const std::wstring& typed, bool* numbered);
};
