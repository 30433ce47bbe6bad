// Damaged documents opened through the File menu in the editor's main frame under Xvfb, damaged
// as lost bytes damage a file: a curve whose end record carries the flag of an open end (read as
// a point it would draw a line to the page's origin), a curve with a point 665 m off the page, a
// list end byte where a record begins (at the top and in a group), an end record before a curve's
// last point, and noise over the page settings or the block list's start. The document says once,
// in the user's words, what kind of damage it met and what it kept; the status bar then does not
// say that the open went well; "show all" keeps to the drawing. Saved through the menu and opened
// again, the document is the same drawing and says nothing. A file with nothing left to read is
// refused with the damaged document's own message.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EditorWindowTest.h"
#include "StartupResources.h"
#include "model/DamagedDocumentCheck.h"
#include "model/blocks/CircleBlock.h"
#include "model/blocks/CurveBlock.h"
#include "model/blocks/GroupBlock.h"
#include "model/blocks/LineBlock.h"
#include "model/blocks/RectBlock.h"
#include "support/FileContents.h"
#include "support/FileDialogAnswer.h"
#include "support/MessageBoxCapture.h"
#include "support/TempFolder.h"
#include "text/DamagedTextSupport.h"

namespace {

using damaged_documents::AddUngroupedRecords;
using damaged_documents::Bytes;
using damaged_documents::Find;
using damaged_documents::LaidOutText;

std::string Loaded(UINT id, int first = 0, int second = 0) {
  CString format, text, objects[2];
  format.LoadString(id);
  for (int i : {0, 1})
    objects[i].Format(
        AfxLoadString((i ? second : first) == 1 ? IDS_DOC_ONE_OBJECT : IDS_DOC_OBJECTS, ""),
        i ? second : first);
  text.Format(format, objects[0].GetString(), objects[1].GetString());
  return std::string(text);
}

// A circle, a rectangle and a text in the box from (x, y), in this order.
std::vector<CBlock*> CircleRectangleText(float x, float y) {
  CCircleBlock* circle = new CCircleBlock;
  circle->m_rect = circle->m_box = CFRect(x, y, x + 40, y + 20);
  CRectBlock* rect = new CRectBlock;
  rect->m_rect = rect->m_box = CFRect(x + 5, y + 30, x + 45, y + 50);
  return {circle, rect, LaidOutText(x, y + 60, {'A', 'B'})};
}

// Bytes the same on every run.
Bytes Noise(size_t size) {
  Bytes noise(size);
  unsigned state = 0x5EED;
  for (BYTE& byte : noise) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<BYTE>(state >> 16);
  }
  return noise;
}

class DamagedDocumentWindow : public EditorWindowTest {
protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenEditorWindow()); }
  void TearDown() override { CloseEditorWindow(); }

  // Opens the file through the File menu, with the status bar's text as the open left it; whether
  // a document opened.
  bool Opens(const std::string& path, std::string* status = nullptr) {
    theApp.CloseAllDocuments(FALSE);
    PumpMessages();
    {
      FileDialogAnswer answer(path);
      m_main->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
      if (status) *status = m_main->GetStatusBar().GetPaneText(0);
      PumpMessages();
    }
    CDocument* opened = m_main->GetActiveFrame()->GetActiveDocument();
    if (opened) OpenView(opened);
    return opened != nullptr;
  }

  // The records of the document's blocks, groups gone through.
  std::vector<Bytes> Records() {
    std::vector<Bytes> records;
    for (INT_PTR i = 0; i < m_document->GetBlockList().GetSize(); ++i)
      AddUngroupedRecords(*m_document->GetBlockList().GetBlock(i), &records);
    return records;
  }

  TempFolder m_folder;
  FakeGlyphSource m_fonts;
};

TEST_F(DamagedDocumentWindow, SaysOnceWhatItKeptAndSavesTheSameDrawing) {
  StartupResources english("1033");  // which says one object in the singular
  // An open path, a square, a group of a group (of a curve and a line), a circle, a rectangle and
  // a text, and a circle, a rectangle and a text, saved as the program saves them.
  std::unique_ptr<CCurveBlock> path(MakeCurve({{50, 50, 0x11}, {150, 50, 0x01}, {150, 120, 0x21}}));
  std::unique_ptr<CCurveBlock> square(MakeSquareCurve(200, 100, 40));
  CGroupBlock* group = new CGroupBlock;
  CGroupBlock* inner = new CGroupBlock;
  inner->AddChild(MakeCurve({{10, 10, 0x11}, {30, 30, 0x21}}));
  CLineBlock* line = new CLineBlock;
  line->m_start = {20, 10};
  line->m_end = {40, 60};
  line->m_box = CFRect(20, 10, 40, 60);
  inner->AddChild(line);
  group->AddChild(inner);
  for (CBlock* child : CircleRectangleText(60, 10)) group->AddChild(child);
  CSegArray drawing;
  drawing.AddBlock(path->Clone());
  drawing.AddBlock(square->Clone());
  drawing.AddBlock(group);
  for (CBlock* block : CircleRectangleText(120, 100)) drawing.AddBlock(block);
  std::vector<Bytes> all;  // the records of the blocks, groups gone through
  for (INT_PTR i = 0; i < drawing.GetSize(); ++i) {
    AddUngroupedRecords(*drawing.GetBlock(i), &all);
    m_document->AddBlock(drawing.GetBlock(i)->Clone());
  }
  ASSERT_EQ(10u, all.size());
  const std::string saved = m_folder.File("signs.t42");
  {
    FileDialogAnswer answer(saved);
    Menu(ID_FILE_SAVE_AS);
  }
  const Bytes good = ReadFileBytes(saved);
  const size_t pathAt = Find(good, all[0]), squareAt = Find(good, all[1]);
  const size_t groupCircleAt = Find(good, all[4]), circleAt = Find(good, all[7]);
  ASSERT_LT(circleAt, good.size());
  ASSERT_LT(groupCircleAt, circleAt);
  // Without the records from the first to the last given.
  auto without = [&all](size_t first, size_t last) {
    std::vector<Bytes> kept(all);
    kept.erase(kept.begin() + first, kept.begin() + last + 1);
    return kept;
  };
  std::vector<Bytes> twoPointPath(all);
  twoPointPath[0] = RecordOf(
      *std::unique_ptr<CCurveBlock>(MakeCurve({{50, 50, 0x11}, {150, 50, 0x01}})));
  const size_t pointSize = 9, flagAt = 8;
  const size_t pageAt = CDocFileHeader::kFirstSectionOffset, pageSize = 32;
  const size_t groupListAt = Find(good, RecordOf(*group)) + 61;
  const size_t innerListAt = Find(good, RecordOf(*inner)) + 61;
  const BYTE innerShort = BYTE(RecordOf(*inner).size() - 62);
  const std::string mended = Loaded(IDS_DOC_DAMAGED_MENDED, 6);
  const std::string keptOne =
      "The file is damaged: 1 object before the damage could be read; what follows could not.";

  const float farOff = 665000.0f;
  const struct {
    const char* what;
    size_t at;  // where the damage goes
    Bytes bytes;
    std::vector<Bytes> kept;  // none: the open is refused
    std::string message;
  } cases[] = {
      {"the end record's flag an open end",
       pathAt + all[0].size() - 2,
       {0x21},
       all,
       Loaded(IDS_DOC_DAMAGED_MENDED, 6)},
      {"a point of the square 665 m down", squareAt + CCurveBlock::kRecordFixedSize + 9 + 4,
       Bytes(reinterpret_cast<const BYTE*>(&farOff), reinterpret_cast<const BYTE*>(&farOff) + 4),
       without(1, 1), Loaded(IDS_DOC_DAMAGED_LEFT_OUT, 5, 1)},
      {"the list's end byte where the circle begins",
       circleAt,
       {0xFE},
       without(7, 9),
       Loaded(IDS_DOC_DAMAGED_STOPPED, 3)},
      {"the group's list's end byte where its circle begins",
       groupCircleAt,
       {0xFE},
       without(4, 6),
       Loaded(IDS_DOC_DAMAGED_MENDED, 6)},
      {"an end record at the path's last point",
       pathAt + CCurveBlock::kRecordFixedSize + 2 * pointSize + flagAt,
       {0xFF},
       twoPointPath,
       Loaded(IDS_DOC_DAMAGED_MENDED, 6)},
      {"an end record at the path's second point",
       pathAt + CCurveBlock::kRecordFixedSize + pointSize + flagAt,
       {0xFF},
       without(0, 0),
       Loaded(IDS_DOC_DAMAGED_LEFT_OUT, 5, 1)},
      {"noise over the page settings", pageAt, Noise(pageSize), all,
       Loaded(IDS_DOC_DAMAGED_MENDED, 6)},
      {"the group's list length 0", groupListAt, Bytes(4, 0), all, mended},
      {"the group's list length past the file", groupListAt, {0xFF, 0xFF, 0xFF, 0x7F}, all, mended},
      {"nested list length one short", innerListAt, {innerShort, 0, 0, 0}, all, mended},
      {"nested list length two short", innerListAt, {BYTE(innerShort - 1), 0, 0, 0}, all, mended},
      {"the list's end byte where the square begins", squareAt, {0xFE}, {all[0]}, keptOne},
      {"noise over the block list's start and first record",
       pathAt - 5,
       Noise(5 + all[0].size()),
       {},
       Loaded(IDS_DOC_DAMAGED_EMPTY)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes damaged = good;
    std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + c.at);
    const std::string file = m_folder.File("damaged.t42");
    WriteFileBytes(file, damaged);
    MessageBoxCapture boxes;
    std::string status;
    const bool opened = Opens(file, &status);
    EXPECT_EQ(!c.kept.empty(), opened);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(c.message, boxes.Last().text);
    if (!opened) continue;
    EXPECT_EQ(Loaded(IDS_DOC_DAMAGED_CAPTION), boxes.Last().caption);
    EXPECT_EQ(Loaded(IDS_DOC_DAMAGED_STATUS), status);
    EXPECT_TRUE(Records() == c.kept);
    CFRect shown;
    ASSERT_TRUE(m_document->GetBlocksBounds(&shown));
    EXPECT_LE(shown.bottom, 300.0f);

    // Saved through the menu and opened again: the same drawing, and nothing to say.
    Menu(ID_FILE_SAVE);
    ASSERT_TRUE(Opens(file, &status));
    EXPECT_TRUE(Records() == c.kept);
    EXPECT_EQ(1u, boxes.Count());
    EXPECT_EQ(Loaded(122), status);
    // The damaged original stays beside it.
    EXPECT_EQ(damaged, ReadFileBytes(file + ".bak"));
  }
}

}  // namespace
