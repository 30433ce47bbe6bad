#include "editor/dialogs/FontFromScreenDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "editor/ProgramObjects.h"
#include "editor/dialogs/FontFileName.h"
#include "editor/dialogs/TextDialogMessage.h"
#include "framework/GbkText.h"
#include "framework/SystemFileName.h"
#include "framework/WaitCursor.h"
#include "framework/WideText.h"
#include "model/document/SegArray.h"
#include "model/geometry/Contour.h"
#include "resources/Resource.h"
#include "text/CftFontUpdate.h"
#include "text/GlyphCodec.h"
#include "text/LatinFontFile.h"
#include "text/ScreenGlyphs.h"

namespace {

const int kFirstPosition = 161;
const int kGb2312Charset = 134;

}  // namespace

CFontFromScreenDlg::CFontFromScreenDlg(CSegArray* blocks, CWnd* parent)
    : CDialog(kTemplateId, parent), m_blocks(blocks) {}

BOOL CFontFromScreenDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SetDlgItemInt(m_hWnd, IDC_SCREEN_ENG_START, CLatinFontFile::kFirstCode, FALSE);
  ::SetDlgItemInt(m_hWnd, IDC_SCREEN_ENG_END, CLatinFontFile::kLastCode, FALSE);
  ::CheckRadioButton(m_hWnd, IDC_SCREEN_CHINESE, IDC_SCREEN_LATIN, IDC_SCREEN_CHINESE);
  ::SetDlgItemTextA(m_hWnd, IDC_SCREEN_SIZE, "1");
  ::SetDlgItemTextA(m_hWnd, IDC_SCREEN_FILE_NAME, DefaultFile());
  for (int id : {IDC_SCREEN_START_QH, IDC_SCREEN_START_WH}) ::SetDlgItemInt(m_hWnd, id, 161, FALSE);
  for (int id : {IDC_SCREEN_END_QH, IDC_SCREEN_END_WH}) ::SetDlgItemInt(m_hWnd, id, 254, FALSE);
  return TRUE;
}

CString CFontFromScreenDlg::DefaultFile() {
  int row = g_language.FindIndex(kGb2312Charset);
  if (row < 0 || g_language.GetMountCount(row) == 0) return kDefaultFile;
  CString folder = g_language.GetMountFolder(row, 0);
  return folder.IsEmpty() ? CString(kDefaultFile) : folder + kNewFontName;
}

CString CFontFromScreenDlg::FieldText(int id) const {
  char text[MAX_PATH * 2] = {};
  ::GetDlgItemTextA(m_hWnd, id, text, sizeof text);
  return text;
}

void CFontFromScreenDlg::Tell(UINT message, LPCSTR detail, int number) const {
  ShowTextDialogMessage(m_hWnd, message, detail, number);
}

CString CFontFromScreenDlg::OutputPath(bool* numbered) const {
  // The path as typed, in its wide form: a name the system's code page lacks is seen as such.
  const std::wstring typed = AfxGetControlText(::GetDlgItem(m_hWnd, IDC_SCREEN_FILE_NAME));
  const size_t name = typed.rfind(L'\\') + 1;  // 0 without a folder
  return CFontFileName::PathFor(CSystemFileName::FromWideLossy(typed.substr(0, name).c_str()),
                                typed.substr(name), numbered);
}

void CFontFromScreenDlg::OnOK() {
  float size = static_cast<float>(std::atof(FieldText(IDC_SCREEN_SIZE)));
  if (FieldText(IDC_SCREEN_FILE_NAME).IsEmpty() || !(size > 0) || !m_blocks) return;
  bool numbered = false;
  CString path = OutputPath(&numbered);
  CWaitCursor wait;
  int built = ::IsDlgButtonChecked(m_hWnd, IDC_SCREEN_LATIN) == BST_CHECKED
                  ? BuildNewFont(path, size)
                  : BuildIntoFont(path, size, std::atoi(FieldText(IDC_SCREEN_START_QH)),
                                  std::atoi(FieldText(IDC_SCREEN_END_QH)));
  if (!built) return;
  ShowTextDialogNotice(m_hWnd, IDS_FONT_FILE_BUILT, CGbkText::FromSystem(path), built,
                       numbered ? IDS_FONT_FILE_NUMBERED : 0);
  EndDialog(IDOK);
}

int CFontFromScreenDlg::BuildNewFont(LPCSTR path, float size) {
  CGlyphCodec codec;
  CLatinFontFile::Outcome outcome = CLatinFontFile::Build(
      path,
      [this, size](int code) {
        CFRect cell((code - 33) * size, kLatinTop, (code - 32) * size, kLatinBottom);
        return CScreenGlyphs::GetCellGlyph(*m_blocks, cell);
      },
      codec);
  if (outcome.glyphs == 0) {
    Tell(IDS_SCREEN_NO_GLYPHS);
    return 0;
  }
  if (outcome.tooLargeAt) {
    Tell(IDS_LATIN_FONT_TOO_LARGE, nullptr, outcome.tooLargeAt);
    return 0;
  }
  if (!outcome.written) {
    Tell(IDS_FONT_FILE_NOT_WRITTEN, path);
    return 0;
  }
  return outcome.glyphs;
}

int CFontFromScreenDlg::BuildIntoFont(LPCSTR path, float size, int firstZone, int lastZone) {
  CCftFontUpdate font;
  switch (font.Open(path)) {
    case CCftFontUpdate::kCannotRead:
      Tell(IDS_FONT_FILE_UNREADABLE, path);
      return 0;
    case CCftFontUpdate::kNotFont:
      Tell(IDS_FONT_FILE_NOT_FONT, path);
      return 0;
    case CCftFontUpdate::kOtherEncoding:
      Tell(IDS_FONT_FILE_OTHER_ENCODING, path);
      return 0;
    default:
      break;
  }
  CGlyphCodec codec;
  int stored = 0, outside = 0;
  // Zones are bytes: a range beyond them holds no code.
  for (int zone = std::max(firstZone, 0); zone <= lastZone && zone <= 0xFF; ++zone) {
    for (int position = kFirstPosition; position <= kLastPosition; ++position) {
      float left = (position - kFirstPosition) * size, top = (zone - firstZone) * size;
      std::unique_ptr<CContour> glyph(
          CScreenGlyphs::GetRectGlyph(*m_blocks, CFRect(left, top, left + size, top + size)));
      if (!glyph) continue;
      WORD code = static_cast<WORD>(zone << 8 | position);
      if (font.GetHeader().EntryOf(code) < 0)
        ++outside;
      else if (font.Add(code, glyph.get(), codec))
        ++stored;
    }
  }
  if (outside) Tell(IDS_SCREEN_CODES_OUTSIDE, nullptr, outside);
  if (stored == 0) {
    if (!outside) Tell(IDS_SCREEN_NO_GLYPHS);
    return 0;
  }
  if (font.Save() != CFontFileOutput::kWritten) {
    Tell(IDS_FONT_FILE_NOT_WRITTEN, path);
    return 0;
  }
  return stored;
}
