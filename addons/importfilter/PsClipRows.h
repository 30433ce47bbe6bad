// CPsClipRows: a clip written as rows, as LibreOffice writes a round clip: thousands of
// rectangles one above another, one unit tall or of no height at all. PostScript paints every
// device pixel that a clip's path touches, so the rows cover the area between them; by the fill
// rule alone they would cover nothing, or a strip for each row. A path whose every sub-path is a
// row (a rectangle along the axes traced once, or a line or point of no height) is read here as
// a device of kStep pixels paints it: band by band (between the heights where rows begin and
// end) the spans that the fill rule leaves, and the lines of no height; spans less than a step
// apart are one, and a band joins the next one above it that begins less than a step higher,
// through the four-sided pieces from its spans' ends to those of the spans above that they meet.
// A line that joins nothing is a step tall. A run of bands of one span each is one piece, the
// chains of its ends simplified (Douglas and Peucker, within half a step), so that a round clip
// of thousands of rows is a ring of a hundred corners; Outline simplifies the union of all pieces
// alike.
//
// Coordinates are the reader's (millimetres, y up). A path of more than kMostRows rows is not
// taken as rows; the work, by the rows each band holds and the corners simplified, is paid from
// the read's spare work.
#pragma once

#include <vector>

#include "addons/importfilter/ImportPath.h"
#include "addons/importfilter/PsBudget.h"
#include "addons/transform/OutlineTypes.h"

class CPsClipRows {
public:
  // The cutters' step, in millimetres.
  static const double kStep;
  static const size_t kMostRows = 1 << 16;
  typedef std::vector<std::vector<OutlinePoint>> Rings;

  // The pieces the rows of the path cover by the rule, as counter-clockwise rings; false (none)
  // when the path is not made of rows or the work cannot be spared.
  static bool Pieces(const CImportPath& path, bool evenOdd, CPsBudget* budget, Rings* pieces);
  // The rings of the covered area (their union) with the rows' steps taken out, for the even-odd
  // rule; false when the work cannot be spared.
  static bool Outline(const OutlineArea& covered, CPsBudget* budget, Rings* rings);
};
