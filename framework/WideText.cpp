#include "framework/WideText.h"

#include <vector>

#include "framework/GbkText.h"
#include "framework/ResourceModule.h"

namespace {

const wchar_t kOwnProcedure[] = L"TalvexOwnProcedure";
const wchar_t kTextProcedure[] = L"TalvexTextProcedure";

// Messages that carry a window's or a list's text; the wide form of each goes on unconverted.
bool CarriesText(UINT message) {
  switch (message) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING:
      return true;
    default:
      return false;
  }
}

// Where the window keeps its text: the procedure named for it, else the default one.
LRESULT CallTextProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto text = reinterpret_cast<WNDPROC>(GetPropW(window, kTextProcedure));
  return text ? CallWindowProcW(text, window, message, wParam, lParam)
              : DefWindowProcW(window, message, wParam, lParam);
}

// A window title given at creation, when it is a text (dialog controls may name a resource).
bool IsTitle(LPCWSTR name) { return name && !IS_INTRESOURCE(name) && name[0] != 0xFFFF; }

// In front of one of our windows, as a procedure of wide messages: the window's text goes to and
// comes from the procedure that keeps it in its wide form, so that the caption the system draws
// (it asks the window for its text) and every reader see it as it was set. A class that handles
// such a message itself still gets it; everything else goes on to the window's own procedure.
LRESULT CALLBACK WideTextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (CarriesText(message) && !AfxHandlesMessage(window, message))
    return CallTextProcedure(window, message, wParam, lParam);
  // The window's own procedure takes 8-bit messages: the common controls notify it so.
  if (message == WM_NOTIFYFORMAT && lParam == NF_QUERY && !AfxHandlesMessage(window, message))
    return NFR_ANSI;
  auto own = reinterpret_cast<WNDPROC>(GetPropW(window, kOwnProcedure));
  const LRESULT result = own ? CallWindowProcW(own, window, message, wParam, lParam)
                             : DefWindowProcW(window, message, wParam, lParam);
  // The title given at creation went through the 8-bit procedure: set it again as given.
  if (message == WM_NCCREATE && result) {
    LPCWSTR title = reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpszName;
    if (IsTitle(title)) CallTextProcedure(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title));
  }
  if (message == WM_NCDESTROY) AfxForgetWideText(window);
  return result;
}

}  // namespace

void AfxKeepTextWide(HWND window, WNDPROC textProcedure) {
  if (!window) return;
  SetPropW(window, kTextProcedure, reinterpret_cast<HANDLE>(textProcedure));
  if (GetPropW(window, kOwnProcedure)) return;
  SetPropW(window, kOwnProcedure,
           reinterpret_cast<HANDLE>(GetWindowLongPtrW(window, GWLP_WNDPROC)));
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WideTextProc));
}

bool AfxKeepsTextWide(HWND window) { return window && GetPropW(window, kOwnProcedure); }

void AfxForgetWideText(HWND window) {
  RemovePropW(window, kOwnProcedure);
  RemovePropW(window, kTextProcedure);
}

std::wstring AfxLoadWideString(UINT id) {
  HINSTANCE module = AfxGetResourceHandle();
  // String resources live in blocks of 16; find the block first so a missing id is not an error.
  if (!FindResourceW(module, MAKEINTRESOURCEW((id >> 4) + 1), MAKEINTRESOURCEW(6)))
    return std::wstring();
  // With no room given, the system points at the resource's own text.
  LPCWSTR resource = nullptr;
  const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&resource), 0);
  if (length <= 0 || !resource) return std::wstring();
  return std::wstring(resource, static_cast<size_t>(length));
}

void AfxSetOwnWindowTitle(HWND window, LPCWSTR title) {
  if (!AfxKeepsTextWide(window)) AfxKeepTextWide(window, AfxWideTextProcedure(window));
  SetWindowTextW(window, title ? title : L"");
}

std::wstring AfxGetControlText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::vector<wchar_t> text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
  return std::wstring(text.data());
}

int AfxAddComboEntry(HWND combo, const std::wstring& text) {
  return static_cast<int>(
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

std::wstring AfxGetComboEntry(HWND combo, int index) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return std::wstring();
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.data()));
  return std::wstring(text.data());
}

int AfxFindComboEntry(HWND combo, int startAfter, const std::wstring& prefix) {
  return static_cast<int>(SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(startAfter),
                                       reinterpret_cast<LPARAM>(prefix.c_str())));
}

bool AfxListKeepsTexts(HWND control, UINT message) {
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  const bool combo = message >= CB_GETEDITSEL && message < LB_ADDSTRING;
  const LONG ownerDrawn = combo ? (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)
                                : (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
  return !(style & ownerDrawn) || (style & (combo ? CBS_HASSTRINGS : LBS_HASSTRINGS));
}

LRESULT AfxSendGbkText(HWND control, UINT message, WPARAM wParam, LPCSTR text) {
  // An owner-drawn list without texts keeps the value as its item's data.
  if (!AfxListKeepsTexts(control, message))
    return SendMessageA(control, message, wParam, reinterpret_cast<LPARAM>(text));
  const std::wstring wide = CGbkText::ToWide(text);
  return SendMessageW(control, message, wParam, reinterpret_cast<LPARAM>(wide.c_str()));
}

LRESULT AfxAddGbkEntry(HWND control, UINT addMessage, LPCSTR text) {
  return AfxSendGbkText(control, addMessage, 0, text);
}

CString AfxGetGbkEntry(HWND control, UINT lengthMessage, UINT textMessage, int index) {
  const LRESULT length = SendMessageW(control, lengthMessage, static_cast<WPARAM>(index), 0);
  if (length <= 0) return CString();
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(control, textMessage, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.data()));
  return CGbkText::Lossy(text.data());
}

void AfxSetGbkText(HWND window, LPCSTR text) {
  if (!text) text = "";
  // A class that takes its text itself (the status bar) takes the GBK as it is.
  if (AfxHandlesMessage(window, WM_SETTEXT)) {
    SetWindowTextA(window, text);
    return;
  }
  if (AfxIsOwnWindow(window) && !AfxKeepsTextWide(window))
    AfxKeepTextWide(window, AfxWideTextProcedure(window));
  SetWindowTextW(window, CGbkText::ToWide(text).c_str());
}

void AfxSetGbkItemText(HWND dialog, int id, LPCSTR text) {
  if (HWND item = GetDlgItem(dialog, id)) AfxSetGbkText(item, text);
}

CString AfxGetGbkText(HWND window) {
  if (!AfxHandlesMessage(window, WM_GETTEXT))
    return CGbkText::Lossy(AfxGetControlText(window).c_str());
  const int length = GetWindowTextLengthA(window);
  CString text;
  if (length <= 0) return text;
  GetWindowTextA(window, text.GetBufferSetLength(length), length + 1);
  text.ReleaseBuffer();
  return text;
}
