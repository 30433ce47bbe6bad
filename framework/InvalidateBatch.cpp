#include "framework/InvalidateBatch.h"

#include <vector>

namespace {

struct Pending {
  HWND window;
  RECT rect;
  bool whole;
  BOOL erase;
};

struct Gathered {
  int depth = 0;
  std::vector<Pending> windows;
};

Gathered& State() {
  static Gathered state;
  return state;
}

}  // namespace

CInvalidateBatch::CInvalidateBatch() { ++State().depth; }

CInvalidateBatch::~CInvalidateBatch() {
  if (--State().depth == 0) Flush();
}

void CInvalidateBatch::Invalidate(HWND window, const RECT* rect, BOOL erase) {
  Gathered& state = State();
  if (state.depth == 0 || !window) {
    ::InvalidateRect(window, rect, erase);
    return;
  }
  if (rect && ::IsRectEmpty(rect)) return;
  for (Pending& pending : state.windows) {
    if (pending.window != window) continue;
    pending.erase = pending.erase || erase;
    if (!rect)
      pending.whole = true;
    else if (!pending.whole)
      ::UnionRect(&pending.rect, &pending.rect, rect);
    return;
  }
  state.windows.push_back({window, rect ? *rect : RECT{}, rect == nullptr, erase});
}

void CInvalidateBatch::Flush() {
  // Taken first: invalidating may call back into code that gathers again.
  std::vector<Pending> windows;
  windows.swap(State().windows);
  for (const Pending& pending : windows)
    if (::IsWindow(pending.window))
      ::InvalidateRect(pending.window, pending.whole ? nullptr : &pending.rect, pending.erase);
}
