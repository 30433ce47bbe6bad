// Selection outlines drawn together (CXorOutlines) on clipped memory contexts of several depths:
// every bit of every pixel is what each outline drawn alone in NOT-XOR gives, for hundreds of
// overlapping, repeated, clipped and slanted outlines, the upright ones in one picture where that
// is exact (24 and 32 bits per pixel, logical units of one pixel). No window.
#include <gtest/gtest.h>

#include <vector>

#include "framework/DC.h"
#include "model/editing/FeedbackTools.h"
#include "model/editing/XorOutlines.h"
#include "model/editing/XorRectangleMask.h"
#include "model/editing/XorScope.h"

namespace {

const int kWidth = 152, kHeight = 110;

// A DIB section of bits per pixel, its palette and bytes of many values, in a clipped context.
struct Canvas {
  explicit Canvas(int bits) : dc(::CreateCompatibleDC(nullptr)), size(kWidth * bits / 8 * kHeight) {
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[256];
    } info = {{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, WORD(bits), BI_RGB, 0, 0, 0, 0, 0},
              {}};
    for (int i = 0; i < 256; ++i) info.colours[i] = {BYTE(i * 5), BYTE(i * 3), BYTE(i), 0};
    bitmap = ::CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                reinterpret_cast<void**>(&bytes), nullptr, 0);
    ::SelectObject(dc, bitmap);
    for (size_t i = 0; i < size; ++i) bytes[i] = BYTE(i * 7 / 5);
    ::IntersectClipRect(dc, 8, 6, kWidth - 10, kHeight - 6);
  }
  ~Canvas() {
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
  }
  std::vector<BYTE> Bytes() const { return {bytes, bytes + size}; }

  HDC dc;
  size_t size;
  HBITMAP bitmap;
  BYTE* bytes = nullptr;
};

TEST(XorOutlines, DrawnTogetherTheyTurnEachPixelAsEachOutlineDrawnAloneDoes) {
  std::vector<std::vector<POINT>> outlines;  // each fourth slanted, each fifth a repeat
  for (LONG i = 0, seed = 5; i < 400; ++i, seed = (seed * 1103 + 12345) % 65536) {
    const LONG left = seed % 170 - 15, top = seed / 97 % 130 - 15, right = left + 1 + seed % 41,
               bottom = top + 1 + seed / 7 % 31, slant = i % 4 == 3 ? 3 : 0;
    outlines.push_back(
        {{left, top}, {right, top + slant}, {right, bottom}, {left - slant, bottom}, {left, top}});
    if (i % 5 == 4) outlines.back() = outlines[i - 1];
  }
  // clang-format off
  const struct { int bits, x, y, scale; bool inOnePicture; } cases[] = {
      {32, 0, 0, 1, true}, {24, 0, 0, 1, true}, {8, 0, 0, 1, false}, {32, 3, -2, 1, true},
      {32, 0, 0, 2, false}};  // bits per pixel, the origin moved to x, y, a scale
  // clang-format on
  for (const auto& c : cases) {
    Canvas together(c.bits), alone(c.bits);
    for (HDC dc : {together.dc, alone.dc}) {
      ::SetMapMode(dc, MM_ANISOTROPIC);
      ::SetViewportExtEx(dc, c.scale, c.scale, nullptr);
      ::SetViewportOrgEx(dc, c.x, c.y, nullptr);
    }
    EXPECT_EQ(c.inOnePicture, CXorRectangleMask::IsExact(together.dc)) << c.bits << " bits";
    if (c.scale != 1) continue;  // where outlines drawn alone differ by their rounding already
    {
      CXorOutlines drawn(CDC::FromHandle(together.dc));
      for (const std::vector<POINT>& o : outlines) drawn.AddClosed({o[0], o[1], o[2], o[3]});
    }
    CXorScope pen(CDC::FromHandle(alone.dc), CFeedbackTools::RedPen());
    for (const std::vector<POINT>& o : outlines)
      if (o[0].y == o[1].y)
        ::Rectangle(alone.dc, o[0].x, o[0].y, o[2].x + 1, o[2].y + 1);
      else
        ::Polyline(alone.dc, o.data(), 5);
    ::GdiFlush();
    EXPECT_TRUE(together.Bytes() == alone.Bytes()) << c.bits << " bits, origin " << c.x;
  }
}

}  // namespace
