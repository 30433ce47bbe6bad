// The views' outline painter on a memory canvas: outlines drawn one after another in runs of one
// colour and in changing colours, through a matrix or as they are, with a block that draws its own
// way between them, colour exactly the pixels that each outline drawn alone in its own thin pen
// colours; the context gets its pen and its pen colour back.
#include <gtest/gtest.h>

#include <vector>

#include "model/editing/OutlinePainter.h"
#include "model/editing/ThinPenScope.h"
#include "model/geometry/Contour.h"
#include "model/geometry/PointStore.h"
#include "support/MemoryCanvas.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 160, 0);

std::vector<POINTREC> Records(std::initializer_list<POINTREC> points) {
  std::vector<POINTREC> records(points);
  records.push_back(MakePointRecord(0, 0, kPointEnd));
  return records;
}

struct Outline {
  COLORREF colour;
  std::vector<POINTREC> records;
  bool scaled;           // drawn through the matrix
  bool inStore;          // handed over as a point store
  bool otherBlockAfter;  // a block drawing its own way follows it
};

TEST(OutlinePainter, OutlinesInRunsAndChangesOfColourColourWhatEachDrawnAloneColours) {
  const std::vector<POINTREC> square = Records({{4.5f, 4.5f, 0x11},
                                                {40.2f, 4.5f, 0x01},
                                                {40.2f, 40.7f, 0x01},
                                                {4.5f, 40.7f, 0x01},
                                                {4.5f, 4.5f, 0x41}});
  const std::vector<POINTREC> arch = Records(
      {{10.3f, 50.1f, 0x11}, {10.3f, 5.2f, 0x00}, {60.6f, 5.2f, 0x00}, {60.6f, 50.1f, 0x21}});
  const std::vector<POINTREC> diagonal = Records({{2.2f, 60.3f, 0x11}, {70.8f, 3.1f, 0x21}});
  std::vector<POINTREC> twoPens = Records({{5.1f, 30.2f, 0x11}, {35.4f, 33.3f, 0x01}});
  twoPens.insert(twoPens.end() - 1, MakePenColourRecord(kGreen));
  twoPens.insert(twoPens.end() - 1, MakePointRecord(66.3f, 20.2f, 0x21));
  const Outline outlines[] = {
      {kRed, square, false, false, false},  {kRed, arch, false, true, false},
      {kRed, diagonal, true, false, false}, {kBlue, arch, true, true, false},
      {kBlue, square, true, false, true},   {kBlue, diagonal, false, false, false},
      {kRed, twoPens, false, true, false},  {kRed, square, false, false, false},
      {kGreen, arch, false, false, true},   {kBlue, twoPens, true, false, false},
  };
  CMatrix2D matrix = CMatrix2D::Scaling(1.5f);
  matrix.m[6] = 3.25f;
  matrix.m[7] = -2.5f;
  const COLORREF ownColour = RGB(1, 2, 3);
  const RECT otherBlock = {30, 30, 50, 50};

  MemoryCanvas painted(100, 100), alone(100, 100);
  ::SetDCPenColor(painted.DC(), ownColour);
  HGDIOBJ ownPen = ::GetCurrentObject(painted.DC(), OBJ_PEN);
  {
    COutlinePainter painter(&painted.DC());
    for (const Outline& outline : outlines) {
      const CMatrix2D* through = outline.scaled ? &matrix : nullptr;
      if (outline.inStore) {
        CPointStore store;
        store.Assign(outline.records, static_cast<int>(outline.records.size()));
        painter.DrawThin(outline.colour, store, through);
      } else {
        painter.DrawThin(outline.colour, outline.records, through);
      }
      if (!outline.otherBlockAfter) continue;
      painter.Restore();
      EXPECT_EQ(ownPen, ::GetCurrentObject(painted.DC(), OBJ_PEN));
      EXPECT_EQ(ownColour, ::GetDCPenColor(painted.DC()));
      painted.DC().Rectangle(&otherBlock);
    }
  }
  EXPECT_EQ(ownPen, ::GetCurrentObject(painted.DC(), OBJ_PEN));
  EXPECT_EQ(ownColour, ::GetDCPenColor(painted.DC()));

  for (const Outline& outline : outlines) {
    CContour contour;
    for (const POINTREC& record : outline.records) contour.AppendRaw(record);
    if (outline.scaled) contour.Transform(&matrix);
    {
      CThinPenScope pen(&alone.DC(), outline.colour);
      contour.DrawThin(&alone.DC());
    }
    if (outline.otherBlockAfter) alone.DC().Rectangle(&otherBlock);
  }
  int drawn = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      ASSERT_EQ(alone.DC().GetPixel(x, y), painted.DC().GetPixel(x, y)) << x << ", " << y;
      drawn += !alone.IsWhite(x, y);
    }
  EXPECT_GT(drawn, 300);
}

}  // namespace
