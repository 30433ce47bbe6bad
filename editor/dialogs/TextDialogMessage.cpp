#include "editor/dialogs/TextDialogMessage.h"

#include "editor/ProgramObjects.h"
#include "framework/MessageBox.h"
#include "framework/String.h"
#include "framework/WinApp.h"
#include "resources/Resource.h"

void ShowTextDialogMessage(HWND owner, UINT stringId, LPCSTR detail, int number) {
  CString format, text, caption;
  format.LoadString(stringId);
  if (detail)
    text.Format(format, detail);
  else
    text.Format(format, number);
  if (!caption.LoadString(IDS_ERROR)) caption = "错误";
  AfxShowMessageBox(owner, CString("     ") + text + "     ", caption, MB_OK | MB_ICONEXCLAMATION);
}

void ShowTextDialogNotice(HWND owner, UINT stringId, LPCSTR file, int count, UINT noteId) {
  CString text;
  text.Format(AfxLoadString(stringId, "%s\n%d"), file, count);
  if (noteId) text += "\n" + AfxLoadString(noteId, "");
  AfxShowMessageBox(owner, text, AfxLoadString(IDS_NOTICE, "提示"), MB_OK | MB_ICONINFORMATION);
}

void ReportUnopenableFonts(HWND owner) {
  CString paths, text;
  for (const CString& path : g_cftFontTable.GetUnopenableFiles()) paths += "\n" + path;
  if (paths.IsEmpty()) return;
  text.Format(AfxLoadString(IDS_FONT_FILE_UNOPENABLE, "%s"), static_cast<LPCSTR>(paths));
  AfxShowMessageBox(owner, text, AfxGetAppName(), MB_OK | MB_ICONWARNING);
}
