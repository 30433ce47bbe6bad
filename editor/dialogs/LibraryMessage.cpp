#include "editor/dialogs/LibraryMessage.h"

#include "editor/ProgramObjects.h"
#include "framework/GbkText.h"
#include "framework/MessageBox.h"
#include "framework/String.h"
#include "framework/WinApp.h"
#include "media/library/MountLibList.h"
#include "model/settings/ProgramPaths.h"
#include "resources/Resource.h"

void ShowLibraryMessage(HWND owner, UINT stringId, LPCSTR detail, UINT icon) {
  CString format, text;
  format.LoadString(stringId);
  if (detail)
    text.Format(format, detail);
  else
    text = format;
  AfxShowMessageBox(owner, text, AfxGetAppName(), MB_OK | icon);
}

void ReportUnopenableLibraries(HWND owner) {
  CString names;
  for (const CString& name : g_mountLibList.GetUnopenableFiles()) names += "\n" + name;
  if (!names.IsEmpty()) ShowLibraryMessage(owner, IDS_LIBRARY_UNOPENABLE, names);
}

void ReportLibraryNotCreated(HWND owner, LPCSTR path) {
  ShowLibraryMessage(owner, IDS_LIBRARY_CREATE_FAILED,
                     CGbkText::FromSystem(CString(path).Left(FolderPartLength(path))));
}
