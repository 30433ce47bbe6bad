// Text through the system's wide calls. The programs' 8-bit text is GBK (code page 936) on every
// system, whatever the system's own code page is; shown or handed to the system in its wide form
// it reads the same on a Chinese and on an English system, where the system's 8-bit calls would
// turn every Chinese character into "?". A wide character that GBK lacks becomes "?".
#pragma once

#include <windows.h>

#include <string>

#include "framework/String.h"

// The string resource id of the current resource module in its wide form; empty when missing.
std::wstring AfxLoadWideString(UINT id);

// Sets the title of one of our own windows in its wide form, and keeps it so. Our windows take
// their messages in their 8-bit form, so their text would pass through the system's code page each
// time it is set or read (the system reads it to draw the caption); from here on the window keeps
// and gives its text in its wide form.
void AfxSetOwnWindowTitle(HWND window, LPCWSTR title);
// Puts the procedure above in front of the window (once), its text kept by textProcedure (a
// procedure of wide messages; null: the default procedure's). Messages that carry a list's
// entries go there too, so a control we subclass keeps its entries as they were given.
void AfxKeepTextWide(HWND window, WNDPROC textProcedure);
bool AfxKeepsTextWide(HWND window);
void AfxForgetWideText(HWND window);
// Answered by the window objects (Wnd.cpp): whether the window is one of ours, whether its class
// handles the message itself, and the procedure that keeps its text.
bool AfxIsOwnWindow(HWND window);
bool AfxHandlesMessage(HWND window, UINT message);
WNDPROC AfxWideTextProcedure(HWND window);

// A control's text, and the entries of a combo box (a control of the system, which keeps its
// texts in their wide form).
std::wstring AfxGetControlText(HWND control);
int AfxAddComboEntry(HWND combo, const std::wstring& text);
std::wstring AfxGetComboEntry(HWND combo, int index);
// GBK text (CGbkText converts it) into and out of a control through its wide messages: a new entry
// of a combo box (CB_ADDSTRING) or list box (LB_ADDSTRING), with the control's answer (the entry's
// index, or a negative error); a window's text.
LRESULT AfxAddGbkEntry(HWND control, UINT addMessage, LPCSTR text);
// Any message of a combo box (CB_) or list box (LB_) that takes an entry's text, in its wide
// form where the list keeps texts; an entry's text as GBK (lengthMessage, textMessage: the
// CB_GETLBTEXTLEN, CB_GETLBTEXT or LB_GETTEXTLEN, LB_GETTEXT pair).
bool AfxListKeepsTexts(HWND control, UINT message);
LRESULT AfxSendGbkText(HWND control, UINT message, WPARAM wParam, LPCSTR text);
CString AfxGetGbkEntry(HWND control, UINT lengthMessage, UINT textMessage, int index);
void AfxSetGbkText(HWND window, LPCSTR text);
void AfxSetGbkItemText(HWND dialog, int id, LPCSTR text);
CString AfxGetGbkText(HWND window);
// The first entry after startAfter (-1: from the start) that begins with prefix, case ignored;
// CB_ERR when none does.
int AfxFindComboEntry(HWND combo, int startAfter, const std::wstring& prefix);
