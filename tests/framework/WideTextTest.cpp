// GBK text on a system of any code page (run again under en_US in framework_english): string
// resources load as GBK and a message box shows GBK in its wide form, where the system's own 8-bit
// calls would have turned every Chinese character into "?". Real boxes under Xvfb.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "framework/ComboBox.h"
#include "framework/GbkText.h"
#include "framework/ListBox.h"
#include "framework/MessageBox.h"
#include "framework/String.h"
#include "framework/WideText.h"

namespace {

// What the message box that comes up says: a hook of this thread notes the box, and a timer, run
// by the box's own loop once the box has its texts, reads them and closes it.
class BoxReader {
public:
  BoxReader() {
    s_reader = this;
    m_hook = SetWindowsHookExA(WH_CBT, Watch, nullptr, GetCurrentThreadId());
    m_timer = SetTimer(nullptr, 0, 20, Read);
  }
  ~BoxReader() {
    KillTimer(nullptr, m_timer);
    UnhookWindowsHookEx(m_hook);
    s_reader = nullptr;
  }
  std::wstring text;
  std::wstring caption;

private:
  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && s_reader) s_reader->m_box = reinterpret_cast<HWND>(wParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static void CALLBACK Read(HWND, UINT, UINT_PTR, DWORD) {
    if (!s_reader || !s_reader->m_box) return;
    HWND box = s_reader->m_box;
    s_reader->m_box = nullptr;
    wchar_t text[256] = {};
    // The box's text is its static control of id 0xFFFF.
    GetDlgItemTextW(box, 0xFFFF, text, 256);
    s_reader->text = text;
    InternalGetWindowText(box, text, 256);
    s_reader->caption = text;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  static BoxReader* s_reader;
  HHOOK m_hook;
  UINT_PTR m_timer;
  HWND m_box = nullptr;
};
BoxReader* BoxReader::s_reader = nullptr;

TEST(EnglishSystemGbkText, StringsLoadAsGbkAndMessageBoxesShowThemExactly) {
  CString loaded;
  ASSERT_TRUE(loaded.LoadString(101));
  EXPECT_EQ(CString("你好，世界"), loaded);
  EXPECT_EQ(std::wstring(L"\x4F60\x597D\xFF0C\x4E16\x754C"), CGbkText::ToWide(loaded));

  AfxMessageBoxHandler test = AfxSetMessageBoxHandler(nullptr);
  BoxReader reader;
  EXPECT_EQ(IDOK, AfxShowMessageBox(nullptr, loaded, "标题", MB_OK));
  AfxSetMessageBoxHandler(std::move(test));
  EXPECT_EQ(std::wstring(L"\x4F60\x597D\xFF0C\x4E16\x754C"), reader.text);
  EXPECT_EQ(std::wstring(L"\x6807\x9898"), reader.caption);
}

}  // namespace

// The wrappers of combo and list boxes take and give our GBK entries in their wide form, owner-
// drawn lists that keep texts among them; an owner-drawn list without texts keeps the value
// given as its entry's data.
TEST(EnglishSystemGbkLists, EntriesKeepTheirTextsAndListsWithoutTextsTheirData) {
  HWND parent = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
  const char gbk[] = "\xD6\xD0\xCE\xC4";  // two Chinese characters
  const std::wstring wide = CGbkText::ToWide(gbk);
  const struct {
    const wchar_t* className;
    DWORD style;
    bool keepsTexts;
  } cases[] = {
      {L"COMBOBOX", CBS_DROPDOWNLIST, true},
      {L"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, true},
      {L"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, false},
      {L"LISTBOX", 0, true},
      {L"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, true},
      {L"LISTBOX", LBS_OWNERDRAWFIXED, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.style));
    HWND control = CreateWindowW(c.className, L"", WS_CHILD | c.style, 0, 0, 100, 100, parent,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, control);
    const bool combo = c.className[0] == L'C';
    CComboBox comboBox;
    CListBox listBox;
    CString back;
    if (combo) {
      comboBox.m_hWnd = control;
      EXPECT_EQ(0, comboBox.AddString(gbk));
      comboBox.GetLBText(0, back);
      comboBox.m_hWnd = nullptr;
    } else {
      listBox.m_hWnd = control;
      EXPECT_EQ(0, listBox.AddString(gbk));
      listBox.GetText(0, back);
      listBox.m_hWnd = nullptr;
    }
    if (c.keepsTexts) {
      wchar_t shown[16] = {};
      SendMessageW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, 0, reinterpret_cast<LPARAM>(shown));
      EXPECT_EQ(wide, shown);
      EXPECT_STREQ(gbk, back);
    } else {
      EXPECT_EQ(reinterpret_cast<LRESULT>(gbk),
                SendMessageW(control, combo ? CB_GETITEMDATA : LB_GETITEMDATA, 0, 0));
    }
    DestroyWindow(control);
  }
  DestroyWindow(parent);
}
