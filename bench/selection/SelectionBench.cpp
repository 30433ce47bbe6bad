// Times the commands on a selection the way the user runs them, in the editor's main frame with
// its status bar and property bar: documents of 1,000, 10,000 and 100,000 blocks (rounded frames,
// rings and closed curves spread over the page, all in view, as in bench/redraw), each command
// sent to its handler (the menu's command, the key, the mouse click, the palette's colour) with
// undo recording on, followed by the repaint and the idle updates it causes. Every figure is
// printed in milliseconds, then for each size one line that sets the slowest command beside one
// full repaint of the view, and at the end how much slower the largest document's slowest command
// is than that of the document a tenth its size. Needs a display. Run by hand under Wine
// (WINEDEBUG=-all, the 32-bit build for figures that count):
//   wine build/<arch>/bench/selection.exe [largest block count]
// The optional count leaves out the larger documents (for a build where they would take hours).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "editor/MDIMainFrame.h"
#include "editor/ProgramObjects.h"
#include "editor/TALVEX42Frame.h"
#include "editor/TALVEX42View.h"
#include "framework/AfxRes.h"
#include "framework/MessageBox.h"
#include "framework/MultiDocTemplate.h"
#include "model/blocks/CircleBlock.h"
#include "model/blocks/CurveBlock.h"
#include "model/blocks/RectBlock.h"
#include "model/document/TALVEX42Doc.h"
#include "resources/Resource.h"

namespace {

const float kPageWidth = 1000.0f;
const float kPageHeight = 700.0f;
// The blocks fill the page but for this margin, where a click meets nothing.
const float kMargin = 60.0f;
const UINT kColourCommand = 49003;

CBlock* MakeBlock(int index, float x, float y, float size) {
  CFRect box(x, y, x + size, y + size);
  switch (index % 3) {
    case 0: {
      auto* frame = new CRectBlock;
      frame->m_rect = frame->m_box = box;
      frame->m_cornerRatioX = frame->m_cornerRatioY = 0.2f;
      frame->m_colour = 0x0000C0;
      return frame;
    }
    case 1: {
      auto* ring = new CCircleBlock;
      ring->m_rect = ring->m_box = box;
      ring->m_colour = 0xC00000;
      return ring;
    }
    default: {
      auto* curve = new CCurveBlock;
      curve->AddRectangle(box.left, box.top, box.right, box.bottom);
      curve->EndCurve();
      return curve;
    }
  }
}

void Fill(CTALVEX42Doc& document, int count) {
  CSegArray& blocks = document.GetBlockList();
  int perRow = 1;
  while (perRow * perRow < count) ++perRow;
  const float cell = (kPageWidth - 2 * kMargin) / perRow;
  const float rowHeight = cell * (kPageHeight - 2 * kMargin) / (kPageWidth - 2 * kMargin);
  for (int i = 0; i < count; ++i)
    blocks.AddBlock(MakeBlock(i, kMargin + (i % perRow) * cell, kMargin + (i / perRow) * rowHeight,
                              cell * 0.8f));
}

// The program's message loop until nothing is pending, with its idle updates of the bars.
void Settle() {
  CWinApp* app = AfxGetApp();
  for (int round = 0; round < 2; ++round) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      if (!app->PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
      }
    }
    for (LONG count = 0; app->OnIdle(count); ++count) {
    }
  }
  ::GdiFlush();
}

int AnswerOk(HWND, LPCSTR text, LPCSTR caption, UINT) {
  printf("  (message box \"%s\": %s)\n", caption ? caption : "", text ? text : "");
  return IDOK;
}

class Bench {
public:
  explicit Bench(CMDIMainFrame* main) : m_main(main) {}

  // A new drawing of count blocks, its whole page in view and painted.
  bool Open(CMultiDocTemplate* docTemplate, int count) {
    theApp.CloseAllDocuments(FALSE);
    Settle();
    m_document = static_cast<CTALVEX42Doc*>(docTemplate->OpenDocumentFile(nullptr));
    if (!m_document) return false;
    Settle();
    POSITION position = m_document->GetFirstViewPosition();
    m_view = dynamic_cast<CTALVEX42View*>(m_document->GetNextView(position));
    if (!m_view) return false;
    m_document->GetPageSettings().m_width = kPageWidth;
    m_document->GetPageSettings().m_height = kPageHeight;
    Fill(*m_document, count);
    Menu(ID_VIEW_WHOLE_PAGE);
    m_view->UpdateWindow();
    Settle();
    return true;
  }

  template <class Action>
  double Time(Action action) {
    auto start = std::chrono::steady_clock::now();
    action();
    m_view->UpdateWindow();
    Settle();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
  }

  void Menu(UINT id) { m_main->SendMessage(WM_COMMAND, id, 0); }
  void Key(UINT key) {
    m_view->SendMessage(WM_KEYDOWN, key, 1);
    m_view->SendMessage(WM_KEYUP, key, 0xC0000001);
  }
  void ClickOnPage(float x, float y) {
    FPOINT page = {x, y};
    POINT pixel;
    m_view->GetDisplayMatrix()->TransformPointToInt(&page, &pixel);
    const LPARAM at = MAKELPARAM(pixel.x, pixel.y);
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    m_view->SendMessage(WM_LBUTTONUP, 0, at);
  }
  void Colour(DWORD rgb) { m_view->SendMessage(WM_COMMAND, kColourCommand, rgb); }
  void Repaint() { m_view->InvalidateRect(nullptr, FALSE); }
  INT_PTR Blocks() { return m_document->GetBlockList().GetSize(); }
  int Selected() { return m_view->GetSelectTracker().GetCount(); }

private:
  CMDIMainFrame* m_main;
  CTALVEX42Doc* m_document = nullptr;
  CTALVEX42View* m_view = nullptr;
};

struct Figure {
  const char* name;
  double ms;
};

// The commands on a document of count blocks; the slowest command's time, or -1.
double RunSize(Bench& bench, CMultiDocTemplate* docTemplate, int count) {
  if (!bench.Open(docTemplate, count)) {
    printf("%d blocks: the drawing could not be opened\n", count);
    return -1;
  }
  std::vector<double> repaints;
  for (int i = 0; i < 3; ++i) repaints.push_back(bench.Time([&] { bench.Repaint(); }));
  std::sort(repaints.begin(), repaints.end());
  const double redraw = repaints[1];

  std::vector<Figure> figures;
  auto run = [&](const char* name, auto action) {
    figures.push_back({name, bench.Time(action)});
    printf("%d blocks: %-16s %10.1f ms  (%lld blocks, %d selected)\n", count, name,
           figures.back().ms, static_cast<long long>(bench.Blocks()), bench.Selected());
    fflush(stdout);
  };
  auto untimed = [&](auto action) { bench.Time(action); };
  auto selectAll = [&] { bench.Menu(ID_EDIT_SELECT_ALL_BLOCKS); };

  run("select_all", selectAll);
  run("deselect", [&] { bench.ClickOnPage(kMargin / 3, kMargin / 3); });
  untimed(selectAll);
  run("undo_select_all", [&] { bench.Menu(ID_EDIT_UNDO); });
  untimed(selectAll);
  run("delete", [&] { bench.Menu(ID_EDIT_CLEAR); });
  run("undo_delete", [&] { bench.Menu(ID_EDIT_UNDO); });
  untimed(selectAll);
  run("move_right_key", [&] { bench.Key(VK_RIGHT); });
  run("undo_move", [&] { bench.Menu(ID_EDIT_UNDO); });
  untimed(selectAll);
  run("group", [&] { bench.Menu(ID_EDIT_GROUP); });
  run("ungroup", [&] { bench.Menu(ID_EDIT_UNGROUP); });
  untimed(selectAll);
  run("colour", [&] { bench.Colour(0x00A000); });
  run("copy", [&] { bench.Menu(ID_EDIT_COPY); });
  run("paste", [&] { bench.Menu(ID_EDIT_PASTE); });
  run("undo_paste", [&] { bench.Menu(ID_EDIT_UNDO); });

  const Figure* slowest = &figures.front();
  for (const Figure& figure : figures)
    if (figure.ms > slowest->ms) slowest = &figure;
  printf("%d blocks: full redraw %.1f ms (median of 3)\n", count, redraw);
  printf("%d blocks: slowest command %s %.1f ms, full redraw %.1f ms, ratio %.2f x\n", count,
         slowest->name, slowest->ms, redraw, slowest->ms / redraw);
  fflush(stdout);
  return slowest->ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int largest = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
  AfxSetMessageBoxHandler(AnswerOk);
  auto* docTemplate = new CMultiDocTemplate(IDR_TALVEXTYPE, RUNTIME_CLASS(CTALVEX42Doc),
                                            RUNTIME_CLASS(CTALVEX42Frame),
                                            RUNTIME_CLASS(CTALVEX42View));
  theApp.AddDocTemplate(docTemplate);
  auto* main = new CMDIMainFrame;
  if (!main->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return 1;
  theApp.m_pMainWnd = main;
  main->MoveWindow(0, 0, 1024, 768);
  main->ShowWindow(SW_SHOW);
  Settle();
  Bench bench(main);
  printf("commands on the selection, through their handlers with undo recording on (ms)\n");
  std::vector<std::pair<int, double>> slowest;
  for (int count : {1000, 10000, 100000}) {
    if (count > largest) break;
    double ms = RunSize(bench, docTemplate, count);
    if (ms < 0) return 1;
    slowest.push_back({count, ms});
  }
  for (size_t i = 1; i < slowest.size(); ++i)
    printf("%d -> %d blocks: the slowest command takes %.1f x as long\n", slowest[i - 1].first,
           slowest[i].first, slowest[i].second / slowest[i - 1].second);
  theApp.CloseAllDocuments(FALSE);
  main->DestroyWindow();
  Settle();
  return 0;
}
