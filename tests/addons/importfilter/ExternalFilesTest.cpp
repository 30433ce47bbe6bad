// Files made by other programs (no window): EPS from Inkscape (text kept as text too, its letters
// where Ghostscript draws them), Illustrator
// files from Ghostscript's ps2ai, DXF from Inkscape's exporter and from ezdxf, an EPS embedding a
// Type 1 font that FontForge wrote, made when the tests run (make_fixtures.py, a ctest fixture).
// Each is read through the filter and every outline the maker's drawing holds must be there: its
// box within the plotter's step (0.025 mm) and its area within that step along its box's edge,
// after the first outline's offset is taken out; where the maker evaluated a curve of its own,
// every point it gave lies within 5 um of an outline drawn. A drawing kilometres from the origin
// comes onto the page, and one larger than the page can reach is refused; the report says where
// it lay. Ghostscript's eps2write output is refused by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "addons/importfilter/FilterRead.h"
#include "addons/importfilter/ImportTestSupport.h"

using namespace import_test;

namespace {

const char kFolder[] = "fixtures\\import\\";
const double kStep = 0.025;

struct Expected {
  double left, top, right, bottom, area;
  long colour;
};

struct Place {
  double x, y;
};

struct FileExpectation {
  std::vector<Expected> outlines;
  std::vector<Place> through;  // points the outlines pass through
  int images = 0;
  int texts = 0;
  bool more = false;
  bool ink = false;  // the outlines beyond the listed ones fill inkBox
  Expected inkBox = {0, 0, 0, 0, 0, -1};
  int refused = kImportRead;  // the problem of a file the reader refuses
  // Where a drawing lay that the filter moved onto the page or refused as too far (metres).
  std::vector<int> place;
};

std::map<std::string, FileExpectation> ReadManifest() {
  std::map<std::string, FileExpectation> files;
  std::ifstream manifest(std::string(kFolder) + "expected.txt");
  std::string line;
  std::map<std::string, std::vector<Expected>> cad;
  std::map<std::string, std::vector<Place>> through;
  while (std::getline(manifest, line)) {
    std::istringstream fields(line);
    std::string kind, file;
    fields >> kind >> file;
    Expected e = {0, 0, 0, 0, 0, -1};
    if (kind == "shape") {
      fields >> e.left >> e.top >> e.right >> e.bottom >> e.area >> e.colour;
      files[file].outlines.push_back(e);
    } else if (kind == "cad") {
      fields >> e.left >> e.bottom >> e.right >> e.top >> e.area;
      cad[file].push_back(e);
    } else if (kind == "through") {
      Place p = {0, 0};
      fields >> p.x >> p.y;
      through[file].push_back(p);
    } else if (kind == "notes") {
      fields >> files[file].images >> files[file].texts;
    } else if (kind == "more") {
      files[file].more = true;
    } else if (kind == "ink") {
      Expected& box = files[file].inkBox;
      fields >> box.left >> box.top >> box.right >> box.bottom;
      files[file].ink = true;
    } else if (kind == "refused") {
      fields >> files[file].refused;
    } else if (kind == "place") {
      std::vector<int>& place = files[file].place;
      place.resize(4);
      fields >> place[0] >> place[1] >> place[2] >> place[3];
    }
  }
  // CAD drawings have y up: turned over within their own span, as the page has it.
  for (auto& entry : cad) {
    double low = 1e30, high = -1e30;
    for (const Expected& e : entry.second)
      low = std::min(low, e.bottom), high = std::max(high, e.top);
    for (Expected e : entry.second) {
      const double top = low + high - e.top, bottom = low + high - e.bottom;
      e.top = top, e.bottom = bottom;
      files[entry.first].outlines.push_back(e);
    }
    for (Place p : through[entry.first]) {
      p.y = low + high - p.y;
      files[entry.first].through.push_back(p);
    }
  }
  return files;
}

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// The outlines not listed (letters drawn from a font) fill the box Ghostscript gave, moved as the
// listed ones were.
void ExpectInk(const Reading& reading, const std::vector<bool>& listed, const Expected& box,
               double dx, double dy, const std::string& name) {
  double left = 1e30, top = 1e30, right = -1e30, bottom = -1e30;
  for (size_t i = 0; i < reading.curves.size(); ++i) {
    if (listed[i]) continue;
    const CFRect& b = reading.curves[i].box;
    left = std::min<double>(left, b.left), top = std::min<double>(top, b.top);
    right = std::max<double>(right, b.right), bottom = std::max<double>(bottom, b.bottom);
  }
  EXPECT_NEAR(box.left + dx, left, kStep) << name;
  EXPECT_NEAR(box.top + dy, top, kStep) << name;
  EXPECT_NEAR(box.right + dx, right, kStep) << name;
  EXPECT_NEAR(box.bottom + dy, bottom, kStep) << name;
}

double DistanceToSegment(Place p, Place a, Place b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
  const double t =
      length > 0 ? std::max(0.0, std::min(1.0, ((p.x - a.x) * dx + (p.y - a.y) * dy) / length)) : 0;
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// How far the point lies from the nearest of the outlines, their Bezier pieces followed in
// steps far finer than the tolerance.
double DistanceToOutlines(const std::vector<Curve>& curves, Place p) {
  double nearest = 1e30;
  for (const Curve& c : curves) {
    const std::vector<POINTREC>& points = c.points;
    for (size_t i = 1; i < points.size(); ++i) {
      if (!IsOnCurvePoint(points[i].flags) || IsSubpathStart(points[i].flags)) continue;
      const bool bezier = i >= 3 && IsControlPoint(points[i - 1].flags);
      const POINTREC& p0 = points[bezier ? i - 3 : i - 1];
      Place from = {p0.x, p0.y};
      const int steps = bezier ? 64 : 1;
      for (int k = 1; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps, u = 1 - t;
        Place to = {points[i].x, points[i].y};
        if (bezier) {
          const POINTREC &p1 = points[i - 2], &p2 = points[i - 1], &p3 = points[i];
          to = {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
        }
        nearest = std::min(nearest, DistanceToSegment(p, from, to));
        from = to;
      }
    }
  }
  return nearest;
}

TEST(ExternalFiles, DrawingsOfOtherProgramsKeepEveryOutlineTheyHold) {
  std::map<std::string, FileExpectation> files = ReadManifest();
  ASSERT_GE(files.size(), 8u) << "the files made by make_fixtures.py are missing";
  for (const auto& entry : files) {
    const std::string& name = entry.first;
    const FileExpectation& expected = entry.second;
    ImportFilterReport report;
    HGLOBAL record = CFilterRead::Read((std::string(kFolder) + name).c_str(), 0.0f, &report);
    Reading reading = Unpack(record, report);
    if (!expected.place.empty()) {
      EXPECT_EQ(expected.place, std::vector<int>({report.placeLeft, report.placeBottom,
                                                  report.placeRight, report.placeTop}))
          << name;
    }
    if (expected.refused != kImportRead) {
      ExpectNothingRead(reading, expected.refused, 0, name);
      continue;
    }
    ASSERT_TRUE(reading.read) << name << ": problem " << report.problem << " line " << report.line;
    EXPECT_EQ(kImportRead, report.problem) << name << " line " << report.line;
    // A drawing beyond the page's reach comes with its top left corner to the page's origin.
    EXPECT_EQ(expected.place.empty() ? 0 : 1, report.moved) << name;
    if (report.moved) {
      float left = 1e30f, top = 1e30f;
      for (const Curve& c : reading.curves)
        left = std::min(left, c.box.left), top = std::min(top, c.box.top);
      EXPECT_NEAR(0, left, kStep) << name;
      EXPECT_NEAR(0, top, kStep) << name;
    }
    EXPECT_EQ(expected.images, report.images) << name;
    EXPECT_EQ(expected.texts, report.texts) << name;
    if (!expected.more) {
      EXPECT_EQ(expected.outlines.size(), reading.curves.size()) << name;
    }

    // The first outline (the only one of its size) tells where the reader put the drawing.
    const Expected& first = expected.outlines[0];
    double dx = 0, dy = 0;
    bool found = false;
    for (const Curve& c : reading.curves) {
      if (Near(c.box.Width(), first.right - first.left, kStep) &&
          Near(c.box.Height(), first.bottom - first.top, kStep)) {
        dx = c.box.left - first.left, dy = c.box.top - first.top;
        found = true;
        break;
      }
    }
    ASSERT_TRUE(found) << name << ": no outline of the first one's size";
    std::vector<bool> listed(reading.curves.size(), false);
    for (const Expected& e : expected.outlines) {
      const Curve* match = nullptr;
      for (size_t i = 0; i < reading.curves.size(); ++i) {
        const Curve& c = reading.curves[i];
        if (Near(c.box.left, e.left + dx, kStep) && Near(c.box.top, e.top + dy, kStep) &&
            Near(c.box.right, e.right + dx, kStep) && Near(c.box.bottom, e.bottom + dy, kStep)) {
          match = &c;
          listed[i] = true;
        }
      }
      ASSERT_NE(nullptr, match) << name << ": no outline at " << e.left << ", " << e.top << " - "
                                << e.right << ", " << e.bottom;
      if (e.area >= 0) {
        const double edge = 2 * ((e.right - e.left) + (e.bottom - e.top));
        EXPECT_NEAR(e.area, match->area, edge * kStep) << name << " at " << e.left << ", " << e.top;
      }
      if (e.colour >= 0) {
        EXPECT_EQ(static_cast<DWORD>(e.colour), match->colour) << name << " at " << e.left;
        EXPECT_TRUE(match->solid) << name << " at " << e.left;
      }
    }
    if (expected.ink) ExpectInk(reading, listed, expected.inkBox, dx, dy, name);
    for (const Place& p : expected.through) {
      EXPECT_LT(DistanceToOutlines(reading.curves, {p.x + dx, p.y + dy}), 0.005)
          << name << ": no outline through " << p.x << ", " << p.y;
    }
  }
}

// Inkscape's letters shown 400 times over (2,000 letters): each of the font's glyphs is measured
// for its fill rule once, so a long text stays well within the read's work.
TEST(ExternalFiles, ALongTextInAnEmbeddedFontIsRead) {
  std::string eps = FileText(std::string(kFolder) + "kept-text.eps");
  const std::string shown = "(Shelf)Tj";
  const size_t at = eps.find(shown);
  ASSERT_NE(std::string::npos, at) << "the files made by make_fixtures.py are missing";
  eps.replace(at, shown.size(), "1 1 400 { pop gsave (Shelf) Tj grestore } for");
  const Reading reading = Read(kPostScript, eps);
  ASSERT_TRUE(reading.read) << "problem " << reading.report.problem;
  EXPECT_EQ(0, reading.report.texts);
}

}  // namespace
