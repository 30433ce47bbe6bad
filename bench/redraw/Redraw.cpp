// Times a full repaint of the main drawing view holding 1,000, 10,000 and 100,000 blocks (rounded
// frames, rings and closed curves spread over the page, all in view), and a repaint of a 100 x 100
// pixel area in its middle (the blocks elsewhere are passed over by their boxes), and prints the
// figures (milliseconds per repaint). Beside each full repaint stands the floor the display sets:
// the same outlines (the device points and pieces the view draws, taken from an enhanced metafile
// of the blocks' drawing) drawn with the fewest calls, one pen per colour and one PolyPolyline or
// PolyDraw per outline, into a bitmap like the view's (made, cleared and copied to the window per
// repaint), and the ratio of the two. Needs a display. Run by hand under Wine (WINEDEBUG=-all, the
// 32-bit build for figures that count):
//   wine build/<arch>/bench/redraw.exe [repeats]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "editor/TALVEX42View.h"
#include "framework/CreateContext.h"
#include "framework/DC.h"
#include "framework/WinApp.h"
#include "model/blocks/CircleBlock.h"
#include "model/blocks/CurveBlock.h"
#include "model/blocks/RectBlock.h"
#include "model/document/TALVEX42Doc.h"
#include "model/editing/OutlinePainter.h"

namespace {

const float kPageWidth = 1000.0f;
const float kPageHeight = 700.0f;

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
  blocks.DeleteAll();
  int perRow = 1;
  while (perRow * perRow < count) ++perRow;
  float cell = kPageWidth / perRow;
  for (int i = 0; i < count; ++i)
    blocks.AddBlock(MakeBlock(i, (i % perRow) * cell,
                              (i / perRow) * cell * kPageHeight / kPageWidth, cell * 0.8f));
}

// One outline as the view hands it to the display: a polyline per stroke, or one PolyDraw.
struct Outline {
  std::vector<POINT> points;
  std::vector<DWORD> strokeLengths;  // straight outlines
  std::vector<BYTE> types;           // outlines with Bezier pieces
};

// The record at the offset when its fixed part and the given variable part fit in its size.
template <class Record>
const Record* RecordAt(const std::vector<BYTE>& bytes, size_t at, size_t size) {
  return size >= sizeof(Record) && at + size <= bytes.size()
             ? reinterpret_cast<const Record*>(&bytes[at])
             : nullptr;
}

bool Holds(size_t size, size_t fixed, unsigned long long variable) {
  return fixed + variable <= size;
}

std::vector<POINT> Widened(const POINTS* points, DWORD count) {
  std::vector<POINT> wide(count);
  for (DWORD i = 0; i < count; ++i) wide[i] = POINT{points[i].x, points[i].y};
  return wide;
}

// The outlines of the metafile's polyline and PolyDraw records, in order.
std::vector<Outline> OutlinesOf(HENHMETAFILE metafile) {
  std::vector<BYTE> bytes(::GetEnhMetaFileBits(metafile, 0, nullptr));
  ::GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  std::vector<Outline> outlines;
  for (size_t at = 0; at + 8 <= bytes.size();) {
    DWORD head[2];  // type and size
    memcpy(head, &bytes[at], sizeof head);
    if (head[1] < 8) break;
    if (head[0] == EMR_POLYPOLYLINE16) {
      auto* record = RecordAt<EMRPOLYPOLYLINE16>(bytes, at, head[1]);
      if (record && Holds(head[1], offsetof(EMRPOLYPOLYLINE16, aPolyCounts),
                          (record->nPolys + 1ULL * record->cpts) * 4)) {
        Outline outline;
        outline.strokeLengths.assign(record->aPolyCounts, record->aPolyCounts + record->nPolys);
        outline.points = Widened(
            reinterpret_cast<const POINTS*>(record->aPolyCounts + record->nPolys), record->cpts);
        outlines.push_back(outline);
      }
    } else if (head[0] == EMR_POLYDRAW16) {
      auto* record = RecordAt<EMRPOLYDRAW16>(bytes, at, head[1]);
      if (record && Holds(head[1], offsetof(EMRPOLYDRAW16, apts), record->cpts * 5ULL)) {
        Outline outline;
        outline.points = Widened(record->apts, record->cpts);
        const BYTE* types = reinterpret_cast<const BYTE*>(record->apts + record->cpts);
        outline.types.assign(types, types + record->cpts);
        outlines.push_back(outline);
      }
    }
    at += head[1];
  }
  return outlines;
}

// The view's outlines by colour; empty when a block did not draw as exactly one outline.
std::map<COLORREF, std::vector<Outline>> OutlinesByColour(CSegArray& blocks, CMatrix2D* matrix) {
  std::map<COLORREF, std::vector<Outline>> byColour;
  CDC recorder;
  recorder.Attach(::CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
  std::vector<COLORREF> colours;
  {
    COutlinePainter painter(&recorder);
    for (INT_PTR i = 0; i < blocks.GetSize(); ++i) {
      if (!blocks.GetBlock(i)->PaintOutline(painter, matrix)) return byColour;
      DWORD colour = blocks.GetBlock(i)->m_type == kCurveBlock
                         ? static_cast<CCurveBlock*>(blocks.GetBlock(i))->GetColour()
                         : static_cast<CShapeBlock*>(blocks.GetBlock(i))->m_colour;
      colours.push_back(colour);
    }
  }
  HENHMETAFILE metafile = ::CloseEnhMetaFile(recorder.Detach());
  std::vector<Outline> outlines = OutlinesOf(metafile);
  ::DeleteEnhMetaFile(metafile);
  if (outlines.size() != colours.size()) return byColour;
  for (size_t i = 0; i < outlines.size(); ++i)
    byColour[colours[i]].push_back(std::move(outlines[i]));
  return byColour;
}

double MillisecondsPerFloorRepaint(HWND window,
                                   const std::map<COLORREF, std::vector<Outline>>& byColour,
                                   int repeats) {
  RECT client;
  ::GetClientRect(window, &client);
  HDC target = ::GetDC(window);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) {
    HDC memory = ::CreateCompatibleDC(target);
    HBITMAP bitmap = ::CreateCompatibleBitmap(target, client.right, client.bottom);
    HGDIOBJ previousBitmap = ::SelectObject(memory, bitmap);
    ::FillRect(memory, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    HGDIOBJ previousPen = nullptr;
    for (const auto& colour : byColour) {
      HPEN pen = ::CreatePen(PS_SOLID, 1, colour.first);
      HGDIOBJ replaced = ::SelectObject(memory, pen);
      if (previousPen)
        ::DeleteObject(replaced);
      else
        previousPen = replaced;
      for (const Outline& outline : colour.second) {
        if (outline.types.empty())
          ::PolyPolyline(memory, outline.points.data(), outline.strokeLengths.data(),
                         static_cast<DWORD>(outline.strokeLengths.size()));
        else
          ::PolyDraw(memory, outline.points.data(), outline.types.data(),
                     static_cast<int>(outline.points.size()));
      }
    }
    if (previousPen) ::DeleteObject(::SelectObject(memory, previousPen));
    ::BitBlt(target, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, previousBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
  }
  ::GdiFlush();
  std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  ::ReleaseDC(window, target);
  return spent.count() / repeats;
}

// The whole view when no area is given.
double MillisecondsPerRepaint(CTALVEX42View& view, int repeats, const RECT* area = nullptr) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) {
    view.InvalidateRect(area, FALSE);
    view.UpdateWindow();
  }
  ::GdiFlush();
  std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / repeats;
}

}  // namespace

int main(int argc, char** argv) {
  int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
  CWinApp app("TalvexRedrawBench");
  HWND top = ::CreateWindowExA(0, "STATIC", "redraw", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024,
                               768, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  CTALVEX42Doc document;
  // The document lives on the stack: losing its view must not make it delete itself.
  document.m_bAutoDelete = FALSE;
  if (!top || !document.OnNewDocument()) return 1;
  document.GetPageSettings().m_width = kPageWidth;
  document.GetPageSettings().m_height = kPageHeight;
  CCreateContext context = {};
  context.m_pCurrentDoc = &document;
  auto* view = new CTALVEX42View;
  RECT client;
  ::GetClientRect(top, &client);
  if (!view->Create(nullptr, "view", WS_CHILD | WS_VISIBLE, client, CWnd::FromHandle(top), 1,
                    &context))
    return 1;
  view->MoveWindow(0, 0, client.right, client.bottom);
  view->OnInitialUpdate();
  RECT middle = {client.right / 2 - 50, client.bottom / 2 - 50, client.right / 2 + 50,
                 client.bottom / 2 + 50};
  printf("repaints of the main view (%ld x %ld pixels) and of a 100 x 100 area, %d repeats\n",
         client.right, client.bottom, repeats);
  for (int count : {1000, 10000, 100000}) {
    Fill(document, count);
    MillisecondsPerRepaint(*view, 1);
    double full = MillisecondsPerRepaint(*view, repeats);
    double area = MillisecondsPerRepaint(*view, repeats, &middle);
    auto byColour = OutlinesByColour(document.GetBlockList(), view->GetDisplayMatrix());
    if (byColour.empty()) {
      printf("%6d blocks: the outlines the view draws could not be read\n", count);
      return 1;
    }
    MillisecondsPerFloorRepaint(view->m_hWnd, byColour, 1);
    double floor = MillisecondsPerFloorRepaint(view->m_hWnd, byColour, repeats);
    printf("%6d blocks: %8.2f ms per full repaint, floor %8.2f ms, %4.2fx; %6.2f ms per area\n",
           count, full, floor, full / floor, area);
  }
  ::DestroyWindow(top);
  return 0;
}
