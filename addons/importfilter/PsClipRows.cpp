#include "addons/importfilter/PsClipRows.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/geometry/PointRecord.h"

const double CPsClipRows::kStep = 0.025;

namespace {

// Coordinates this close are one: what a transformation along the axes leaves of equal ones.
const double kSame = 1e-7;

struct Row {
  double left, right, bottom, top;
  int turn;  // 1 counter-clockwise, -1 clockwise, 0 of no height
};

struct Span {
  double left, right;
};

// A line of rows of no height (bottom and top alike), or the stretch between two heights.
struct Band {
  double bottom, top;
  std::vector<Span> spans;
  bool joined;
};

typedef CPsClipRows::Rings Rings;

// The row that the sub-path of n points draws; false when it draws none.
bool RowOf(const ImportPathPoint* points, size_t n, Row* row) {
  double left = points[0].x, right = left, bottom = points[0].y, top = bottom;
  for (size_t i = 0; i < n; ++i) {
    if (!IsOnCurvePoint(points[i].flags)) return false;
    left = std::min(left, points[i].x), right = std::max(right, points[i].x);
    bottom = std::min(bottom, points[i].y), top = std::max(top, points[i].y);
  }
  const double width = right - left, height = top - bottom;
  if (height <= kSame) {
    *row = {left, right, bottom, bottom, 0};
    return true;
  }
  if (width <= kSame) return false;  // a line up the page is no row
  // Every point a corner of the box and every edge, the closing one too, along an axis: the
  // path runs round the box, as often as its area says.
  auto corner = [&](const ImportPathPoint& p, double* x, double* y) {
    const bool atLeft = p.x - left <= kSame, atBottom = p.y - bottom <= kSame;
    *x = atLeft ? left : right, *y = atBottom ? bottom : top;
    return (atLeft || right - p.x <= kSame) && (atBottom || top - p.y <= kSame);
  };
  double twiceArea = 0;
  for (size_t i = 0; i < n; ++i) {
    double px, py, qx, qy;
    if (!corner(points[i], &px, &py) || !corner(points[(i + 1) % n], &qx, &qy)) return false;
    if (px != qx && py != qy) return false;
    twiceArea += px * qy - qx * py;
  }
  const double turns = twiceArea / (2 * width * height);
  if (std::fabs(std::fabs(turns) - 1) > 1e-6) return false;
  *row = {left, right, bottom, top, turns > 0 ? 1 : -1};
  return true;
}

bool RowsOf(const CImportPath& path, std::vector<Row>* rows) {
  const std::vector<ImportPathPoint>& points = path.Points();
  size_t start = 0;
  for (size_t i = 1; i <= points.size(); ++i) {
    if (i < points.size() && !IsSubpathStart(points[i].flags)) continue;
    // A move alone bounds nothing.
    Row row;
    if (i - start > 1) {
      if (rows->size() == CPsClipRows::kMostRows || !RowOf(&points[start], i - start, &row))
        return false;
      rows->push_back(row);
    }
    start = i;
  }
  return !rows->empty();
}

// The spans sorted, those less than a step apart made one.
void Merge(std::vector<Span>* spans) {
  std::sort(spans->begin(), spans->end(),
            [](const Span& a, const Span& b) { return a.left < b.left; });
  size_t last = 0;
  for (size_t i = 1; i < spans->size(); ++i) {
    Span& kept = (*spans)[last];
    if ((*spans)[i].left - kept.right <= CPsClipRows::kStep)
      kept.right = std::max(kept.right, (*spans)[i].right);
    else
      (*spans)[++last] = (*spans)[i];
  }
  spans->resize(spans->empty() ? 0 : last + 1);
}

// The spans where the rule holds across a stretch that the rows all cross.
std::vector<Span> SpansOf(const std::vector<const Row*>& rows, bool evenOdd) {
  std::vector<std::pair<double, int>> ends;
  for (const Row* row : rows) {
    const int step = evenOdd ? 1 : row->turn;
    ends.push_back({row->left, step});
    ends.push_back({row->right, -step});
  }
  std::sort(ends.begin(), ends.end());
  std::vector<Span> spans;
  int count = 0;
  double from = 0;
  for (size_t i = 0; i < ends.size();) {
    const double x = ends[i].first;
    const bool wasInside = evenOdd ? (count & 1) != 0 : count != 0;
    for (; i < ends.size() && ends[i].first == x; ++i) count += ends[i].second;
    const bool inside = evenOdd ? (count & 1) != 0 : count != 0;
    if (inside && !wasInside) from = x;
    if (wasInside && !inside) spans.push_back({from, x});
  }
  Merge(&spans);
  return spans;
}

// The lines and stretches that hold spans, from the bottom up.
bool BandsOf(const std::vector<Row>& rows, bool evenOdd, CPsBudget* budget,
             std::vector<Band>* bands) {
  std::vector<double> heights;
  std::vector<const Row*> flat, tall;
  for (const Row& row : rows) {
    heights.push_back(row.bottom);
    heights.push_back(row.top);
    (row.turn ? tall : flat).push_back(&row);
  }
  if (!budget->SpareWork(4 * heights.size())) return false;
  std::sort(heights.begin(), heights.end());
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  auto byBottom = [](const Row* a, const Row* b) { return a->bottom < b->bottom; };
  std::sort(flat.begin(), flat.end(), byBottom);
  std::sort(tall.begin(), tall.end(), byBottom);
  std::vector<const Row*> crossing;
  size_t nextFlat = 0, nextTall = 0;
  for (size_t k = 0; k < heights.size(); ++k) {
    const double y = heights[k];
    Band line = {y, y, {}, false};
    for (; nextFlat < flat.size() && flat[nextFlat]->bottom <= y; ++nextFlat)
      line.spans.push_back({flat[nextFlat]->left, flat[nextFlat]->right});
    Merge(&line.spans);
    if (!line.spans.empty()) bands->push_back(std::move(line));
    if (k + 1 == heights.size()) break;
    for (; nextTall < tall.size() && tall[nextTall]->bottom <= y; ++nextTall)
      crossing.push_back(tall[nextTall]);
    crossing.erase(std::remove_if(crossing.begin(), crossing.end(),
                                  [y](const Row* row) { return row->top <= y; }),
                   crossing.end());
    if (!budget->SpareWork(1 + 4 * crossing.size())) return false;
    Band stretch = {y, heights[k + 1], SpansOf(crossing, evenOdd), false};
    if (!stretch.spans.empty()) bands->push_back(std::move(stretch));
  }
  return true;
}

std::vector<OutlinePoint> Box(double left, double bottom, double right, double top) {
  return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

bool Meet(const Span& a, const Span& b) {
  return a.left <= b.right + CPsClipRows::kStep && b.left <= a.right + CPsClipRows::kStep;
}

// Whether the band above goes on from the band below: less than a step higher, and each of one
// span, which meet.
bool Continues(const Band& below, const Band& above) {
  return above.bottom - below.top <= CPsClipRows::kStep && below.spans.size() == 1 &&
         above.spans.size() == 1 && Meet(below.spans[0], above.spans[0]);
}

// The pieces from each band's spans to those of the band above that they meet, less than a step
// higher, where the two do not make one run; the bands that join another are marked.
bool Join(std::vector<Band>* bands, CPsBudget* budget, Rings* pieces) {
  for (size_t i = 1; i < bands->size(); ++i) {
    Band &below = (*bands)[i - 1], &above = (*bands)[i];
    const double gap = above.bottom - below.top;
    if (gap > CPsClipRows::kStep) continue;
    if (!budget->SpareWork(below.spans.size() + above.spans.size())) return false;
    const bool run = Continues(below, above);
    for (size_t p = 0, q = 0; p < below.spans.size() && q < above.spans.size();) {
      const Span &a = below.spans[p], &b = above.spans[q];
      if (Meet(a, b)) {
        below.joined = above.joined = true;
        if (gap > 0 && !run)
          pieces->push_back({{a.left, below.top},
                             {a.right, below.top},
                             {b.right, above.bottom},
                             {b.left, above.bottom}});
      }
      if (a.right < b.right)
        ++p;
      else
        ++q;
    }
  }
  return true;
}

// Douglas and Peucker: the corners between from and to (to past the last one stands for the
// first) that lie farther than half a step from the edge between the corners kept about them.
bool KeepFarCorners(const std::vector<OutlinePoint>& corners, size_t from, size_t to,
                    CPsBudget* budget, std::vector<bool>* keep) {
  std::vector<std::pair<size_t, size_t>> chains = {{from, to}};
  while (!chains.empty()) {
    const std::pair<size_t, size_t> chain = chains.back();
    chains.pop_back();
    if (chain.second - chain.first < 2) continue;
    if (!budget->SpareWork(chain.second - chain.first)) return false;
    const bg::model::referring_segment<const OutlinePoint> edge(
        corners[chain.first], corners[chain.second % corners.size()]);
    size_t split = 0;
    double largest = CPsClipRows::kStep / 2;
    for (size_t i = chain.first + 1; i < chain.second; ++i) {
      const double distance = bg::distance(corners[i], edge);
      if (distance > largest) largest = distance, split = i;
    }
    if (split == 0) continue;
    (*keep)[split] = true;
    chains.push_back({chain.first, split});
    chains.push_back({split, chain.second});
  }
  return true;
}

// The corners kept of a chain whose first and last corners stay.
bool SimplifiedChain(const std::vector<OutlinePoint>& chain, CPsBudget* budget,
                     std::vector<OutlinePoint>* kept) {
  std::vector<bool> keep(chain.size(), false);
  keep.front() = keep.back() = true;
  if (!KeepFarCorners(chain, 0, chain.size() - 1, budget, &keep)) return false;
  for (size_t i = 0; i < chain.size(); ++i)
    if (keep[i]) kept->push_back(chain[i]);
  return true;
}

// The outline of a run of bands of one span each, from first up to end: up the spans' right
// ends and down their left ends, each side simplified.
bool RunOutline(const std::vector<Band>& bands, size_t first, size_t end, CPsBudget* budget,
                std::vector<OutlinePoint>* ring) {
  std::vector<OutlinePoint> right, left;
  for (size_t i = first; i < end; ++i) {
    const Band& band = bands[i];
    right.push_back({band.spans[0].right, band.bottom});
    left.push_back({band.spans[0].left, band.bottom});
    if (band.top == band.bottom) continue;
    right.push_back({band.spans[0].right, band.top});
    left.push_back({band.spans[0].left, band.top});
  }
  std::vector<OutlinePoint> leftKept;
  if (!SimplifiedChain(right, budget, ring) || !SimplifiedChain(left, budget, &leftKept))
    return false;
  ring->insert(ring->end(), leftKept.rbegin(), leftKept.rend());
  return true;
}

// The pieces of a band that makes no run with another: its spans, or a line alone as the pixels
// it touches, a step tall and at least a step wide.
void AddBand(const Band& band, Rings* pieces) {
  for (const Span& span : band.spans) {
    if (band.top > band.bottom) {
      pieces->push_back(Box(span.left, band.bottom, span.right, band.top));
    } else if (!band.joined) {
      const double grow = std::max(0.0, CPsClipRows::kStep - (span.right - span.left)) / 2;
      pieces->push_back(Box(span.left - grow, band.bottom - CPsClipRows::kStep / 2,
                            span.right + grow, band.top + CPsClipRows::kStep / 2));
    }
  }
}

// The ring (its first corner repeated at its end) simplified: two chains, from the first corner
// to the one farthest from it and back.
bool AddSimplified(const OutlinePolygon::ring_type& ring, CPsBudget* budget, Rings* rings) {
  if (ring.size() < 4) return true;
  const std::vector<OutlinePoint> corners(ring.begin(), ring.end() - 1);
  if (!budget->SpareWork(corners.size())) return false;
  size_t farthest = 0;
  double most = 0;
  for (size_t i = 1; i < corners.size(); ++i) {
    const double distance = bg::distance(corners[i], corners[0]);
    if (distance > most) most = distance, farthest = i;
  }
  std::vector<bool> keep(corners.size(), false);
  keep[0] = keep[farthest] = true;
  if (!KeepFarCorners(corners, 0, farthest, budget, &keep) ||
      !KeepFarCorners(corners, farthest, corners.size(), budget, &keep))
    return false;
  rings->emplace_back();
  for (size_t i = 0; i < corners.size(); ++i)
    if (keep[i]) rings->back().push_back(corners[i]);
  return true;
}

}  // namespace

bool CPsClipRows::Pieces(const CImportPath& path, bool evenOdd, CPsBudget* budget, Rings* pieces) {
  pieces->clear();
  std::vector<Row> rows;
  std::vector<Band> bands;
  bool made = budget->SpareWork(path.Size()) && RowsOf(path, &rows) &&
              BandsOf(rows, evenOdd, budget, &bands) && Join(&bands, budget, pieces);
  for (size_t first = 0; made && first < bands.size();) {
    size_t end = first + 1;
    while (end < bands.size() && Continues(bands[end - 1], bands[end])) ++end;
    if (end - first == 1) {
      AddBand(bands[first], pieces);
    } else {
      pieces->emplace_back();
      made = RunOutline(bands, first, end, budget, &pieces->back());
    }
    first = end;
  }
  if (!made) pieces->clear();
  return made;
}

bool CPsClipRows::Outline(const OutlineArea& covered, CPsBudget* budget, Rings* rings) {
  rings->clear();
  for (const OutlinePolygon& polygon : covered) {
    if (!AddSimplified(polygon.outer(), budget, rings)) return false;
    for (const auto& hole : polygon.inners())
      if (!AddSimplified(hole, budget, rings)) return false;
  }
  return true;
}
