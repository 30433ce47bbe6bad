// The messages of the graphics-library dialogs: the text of a string resource, formatted with a
// detail text when the message has one (%s), under the application's name.
#pragma once

#include <windows.h>

void ShowLibraryMessage(HWND owner, UINT stringId, LPCSTR detail = nullptr,
                        UINT icon = MB_ICONWARNING);

// Names in one message the library folder's files that the last scan of the mounted libraries
// could not open by their names; shows nothing when there are none.
void ReportUnopenableLibraries(HWND owner);

// Says that no library file could be made at the path, naming its folder (the system's name).
void ReportLibraryNotCreated(HWND owner, LPCSTR path);
