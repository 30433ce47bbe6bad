// CFileDialog: the system's open or save dialog. The filter is "text|pattern|...|" with '|'
// separators as in the class library. The title (m_ofn.lpstrTitle) and the filter's texts are our
// own GBK text; the file names and the initial folder are the system's, in its code page. The
// system's dialog is shown through its wide call, so that the title and the file kinds read the
// same on a system of any code page; what it gives back comes in the system's code page again, a
// character that page lacks as '?', as its 8-bit call gives it. Hooks and templates of m_ofn are
// not passed on.
#pragma once

#include "framework/CommonDialog.h"
#include "framework/PtrList.h"
#include "framework/String.h"

class CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)
public:
  explicit CFileDialog(BOOL openDialog, LPCSTR defaultExtension = nullptr,
                       LPCSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       LPCSTR filter = nullptr, CWnd* parent = nullptr);

  OPENFILENAMEA m_ofn;
  BOOL m_bOpenFileDialog;

  INT_PTR DoModal() override;

  // The chosen file: full path, name with extension, extension, name without extension.
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  // Several files (OFN_ALLOWMULTISELECT): walk them with GetNextPathName.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& position) const;
  // Lets a caller (or a test's handler) set the chosen file.
  void SetFileName(LPCSTR path);

private:
  // Shows the system's dialog through its wide call; false when the user cancelled.
  bool RunSystemDialog();

  // Room for several selected files with long paths.
  static const int kFileBufferSize = 32768;
  CString m_fileBuffer;
  CString m_filter;
  CString m_defaultExtension;
  CString m_titleBuffer;
};
