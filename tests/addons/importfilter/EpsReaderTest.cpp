// The PostScript readers (no window): EPS files run through the small interpreter, with the
// procedures of their prologs, transformations, painting and colours, text and images stepped
// over; Illustrator files read by their fixed operators; the bounding box as the frame the
// drawing is turned over in (points to millimetres, y down). Embedded Type 1 fonts are passed
// over, embedded TrueType (Type 42) fonts draw their text, and lines may end in CR, LF or both.
// Damaged files give nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "addons/importfilter/ImportTestSupport.h"
#include "support/TrueTypeFont.h"

using namespace import_test;

namespace {

// An EPS of the body with a bounding box of 0 0 200 100 points unless one is given.
std::string Eps(const std::string& body, const std::string& box = "%%BoundingBox: 0 0 200 100") {
  return "%!PS-Adobe-3.0 EPSF-3.0\n" + box + "\n%%EndComments\n" + body + "\nshowpage\n%%EOF\n";
}

// A point of the file's space on the page: points to millimetres, turned over within 0..100.
float X(double x) { return static_cast<float>(x * kPoint); }
float Y(double y, double top = 100) { return static_cast<float>((top - y) * kPoint); }

void ExpectBox(double left, double top, double right, double bottom, const CFRect& box,
               const char* what) {
  EXPECT_NEAR(left, box.left, 2e-3) << what;
  EXPECT_NEAR(top, box.top, 2e-3) << what;
  EXPECT_NEAR(right, box.right, 2e-3) << what;
  EXPECT_NEAR(bottom, box.bottom, 2e-3) << what;
}

TEST(EpsReader, PathsTransformsAndColoursLandWhereThePostScriptPutsThem) {
  Reading reading = Read(
      kPostScript,
      Eps("1 0 0 setrgbcolor 10 10 moveto 110 10 lineto 110 60 lineto 10 60 lineto closepath fill\n"
          "gsave 120 50 translate 2 1 scale 0 0 moveto 10 0 rlineto 0 10 rlineto closepath "
          "0 0 1 setrgbcolor stroke grestore\n"
          "gsave 150 20 translate 90 rotate [1 0 0 1 5 0] concat 0 0 moveto 20 0 lineto "
          "0.5 setgray stroke grestore\n"
          "0 0 moveto 0 5 rlineto 0 0 0 1 setcmykcolor stroke\n"));
  ASSERT_TRUE(reading.read) << reading.report.problem << " line " << reading.report.line;
  ASSERT_EQ(4u, reading.curves.size());
  const Curve& red = reading.curves[0];
  EXPECT_EQ(0xFF0000u, red.colour);
  EXPECT_TRUE(red.solid);
  ExpectBox(X(10), Y(60), X(110), Y(10), red.box, "filled");
  EXPECT_NEAR(100 * 50 * kPoint * kPoint, red.area, 1e-2);
  // Scaled twice across and not up, after a move.
  EXPECT_EQ(0x0000FFu, reading.curves[1].colour);
  EXPECT_FALSE(reading.curves[1].solid);
  ExpectBox(X(120), Y(60), X(140), Y(50), reading.curves[1].box, "scaled");
  // Turned a quarter left: the shift along x of the concatenated matrix goes up the page's y.
  EXPECT_EQ(0x808080u, reading.curves[2].colour);
  ExpectBox(X(150), Y(45), X(150), Y(25), reading.curves[2].box, "turned");
  // After grestore the transformation is the default again.
  EXPECT_EQ(0x000000u, reading.curves[3].colour);
  ExpectBox(X(0), Y(5), X(0), Y(0), reading.curves[3].box, "restored");
}

TEST(EpsReader, PrologProceduresLoopsArcsAndPathsPaintedTwice) {
  Reading reading =
      Read(kPostScript,
           Eps("%%BeginProlog\n50 dict begin\n"
               "/cm { 6 array astore concat } bind def\n"
               "/re { exch dup neg 3 1 roll 5 3 roll moveto 0 rlineto 0 exch rlineto 0 rlineto "
               "closepath } bind def\n/f { fill } bind def\n/q { gsave } def /Q { grestore } def\n"
               "/square { 10 0 rlineto 0 10 rlineto -10 0 rlineto closepath } def\n"
               "%%EndProlog\n"
               "q 1 0 0 -1 0 100 cm 10 10 20 30 re f Q\n"
               "0 1 2 { 20 mul 100 add 10 moveto square stroke } for\n"
               "1 1 eq { 100 50 30 0 360 arc closepath fill } if\n"
               "40 90 moveto 40 95 5 270 90 arcn stroke\n"
               "10 80 moveto 30 80 lineto 20 95 lineto closepath\n"
               "gsave 0 0 1 setrgbcolor fill grestore 1 0 0 setrgbcolor stroke\n"
               "50 80 moveto 60 80 lineto 55 95 lineto closepath gsave stroke grestore fill\n"
               // Another path painted between the stroke and the fill of one.
               "70 80 moveto 80 80 lineto 75 95 lineto closepath gsave stroke grestore\n"
               "85 80 5 5 rectstroke fill\n"
               "0 0 moveto 10 0 lineto 10 10 lineto closepath clip newpath\n"
               "{ 1 2 3 } pop end\n"));
  ASSERT_TRUE(reading.read) << reading.report.problem << " line " << reading.report.line;
  ASSERT_EQ(10u, reading.curves.size());
  // cairo's rectangle under a flip of the page: x 10..30, y 60..90 in the file.
  ExpectBox(X(10), Y(90), X(30), Y(60), reading.curves[0].box, "re");
  EXPECT_TRUE(reading.curves[0].solid);
  for (int i = 0; i < 3; ++i)
    ExpectBox(X(100 + 20 * i), Y(20), X(110 + 20 * i), Y(10), reading.curves[1 + i].box, "for");
  const double circle = 3.14159265 * 900 * kPoint * kPoint;
  EXPECT_NEAR(circle, reading.curves[4].area, circle * 2e-3);
  // arcn from the top round the left: the half circle left of x = 40.
  ExpectBox(X(35), Y(100), X(40), Y(90), reading.curves[5].box, "arcn");
  // Filled then stroked, or stroked then filled: one solid curve each, in the fill's colour.
  EXPECT_TRUE(reading.curves[6].solid);
  EXPECT_EQ(0x0000FFu, reading.curves[6].colour);
  EXPECT_NEAR(20 * 15 / 2.0 * kPoint * kPoint, reading.curves[6].area, 1e-2);
  EXPECT_TRUE(reading.curves[7].solid);
  // The fill goes to the path's own curve, not to the one painted in between.
  EXPECT_TRUE(reading.curves[8].solid);
  ExpectBox(X(70), Y(95), X(80), Y(80), reading.curves[8].box, "filled after another");
  EXPECT_FALSE(reading.curves[9].solid);
  EXPECT_EQ(0, reading.report.texts + reading.report.images);
}

// arcto and arct: a line from (20, 10) to where the circle touches the line to the corner (10, 10),
// then the arc to where it touches the line on; arcto leaves both points (drawn here as a line).
// A radius of 0, or lines straight on or back, give a line to the corner.
TEST(EpsReader, ArctoAndArctRoundTheCornerOfTwoLines) {
  const struct {
    const char* corner;
    bool arc;
  } cases[] = {{"10 10 10 90 5 arcto", true},
               {"10 10 10 90 5 arct", true},
               {"10 10 10 90 0 arcto", false},
               {"10 10 0 10 5 arcto", false},
               {"10 10 30 10 5 arcto", false}};
  for (const auto& c : cases) {
    const bool pushes = std::string(c.corner).find("arcto") != std::string::npos;
    Reading reading = Read(kPostScript, Eps(std::string("20 10 moveto ") + c.corner + " stroke" +
                                            (pushes ? " moveto lineto stroke" : "")));
    ASSERT_EQ(pushes && c.arc ? 2u : 1u, reading.curves.size()) << c.corner;
    EXPECT_EQ(c.arc ? 5u : 2u, reading.curves[0].points.size()) << c.corner;
    ExpectBox(X(10), Y(c.arc ? 15 : 10), X(20), Y(10), reading.curves[0].box, c.corner);
    if (pushes && c.arc) ExpectBox(X(10), Y(15), X(15), Y(10), reading.curves[1].box, c.corner);
  }
}

// What a program paints, read back: the colour it sets (from what it asks of the state), the area
// the fill rule and the clip leave, and what the reader could not follow. Sizes in points.
TEST(EpsReader, ColoursFillRulesAndClipsPaintWhatPostScriptPaints) {
  const std::string square = " 0 0 moveto 60 0 lineto 60 60 lineto 0 60 lineto closepath";
  const std::string inner = " 20 20 moveto 40 20 lineto 40 40 lineto 20 40 lineto closepath";
  const std::string overlapping = " 30 30 moveto 90 30 lineto 90 90 lineto 30 90 lineto closepath";
  const std::string innerBack = " 20 20 moveto 20 40 lineto 40 40 lineto 40 20 lineto closepath";
  // A five-pointed star drawn as one crossing line: the nonzero rule fills its middle too.
  const double kDegree = 3.14159265358979 / 180, kOuter = 50;
  const double kInner = kOuter * std::cos(72 * kDegree) / std::cos(36 * kDegree);
  const double star = 5 * kOuter * kInner * std::sin(36 * kDegree);
  const double middle = 2.5 * kInner * kInner * std::sin(72 * kDegree);
  std::string pentagram;
  for (int i = 0; i < 5; ++i) {
    char point[64];
    std::snprintf(point, sizeof point, " %.9f %.9f %s",
                  100 + kOuter * std::cos((90 + 144 * i) * kDegree),
                  50 + kOuter * std::sin((90 + 144 * i) * kDegree), i ? "lineto" : "moveto");
    pentagram += point;
  }
  pentagram += " closepath";
  const double starWidth = 2 * kOuter * std::sin(72 * kDegree);
  const std::string bigClip = " 0 0 moveto 1 1 300000 { 1000 div 30 lineto } for clip newpath";
  // Rows 0.02 apart from 25 to 74.98, as LibreOffice writes a round clip, filled over.
  const std::string rows = "0 1 2499 { dup 0.02 mul 25 add /y exch def 25 y moveto 75 y lineto ";
  const std::string overRows = " eoclip newpath 0 0 100 100 rectfill";
  const std::string shading =
      " << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 60 0]"
      " /Function << /FunctionType 2 /Domain [0 1] /C0 [0 0.6 0.2]"
      " /C1 [0.2 0 0.6] /N 1 >> >>";
  const std::string stitched =
      " << /ShadingType 3 /ColorSpace /DeviceCMYK /Coords [0 0 0 0 0 60]"
      " /Function << /FunctionType 3 /Domain [0 1] /Bounds [0.5]"
      " /Encode [1 0 0 1] /Functions [ << /FunctionType 2"
      " /C0 [0 0 0 1] /C1 [0 0.6 0.6 0.4] >> 0 ] >> >>";
  const std::string triangle = " newpath 10 10 moveto 100 10 lineto 55 90 lineto closepath";
  const std::string hsb = " setrgbcolor currenthsbcolor sethsbcolor" + square + " fill";
  struct Case {
    std::string body;
    double area;  // of the last curve; -1 for a stroke, or where its width tells enough
    double width;
    DWORD colour;
    const char* unknown;
    int uncut;
    size_t curves = 1;  // the last one measured
    int others = 0;
  };
  const Case cases[] = {
      // The state's colour and settings asked for and set again.
      {"0.2 0.4 0.6 setrgbcolor currentrgbcolor 3 1 roll exch setrgbcolor" + square + " fill", 3600,
       60, 0x996633, "", 0},
      {"0 0 0 0.6 setcmykcolor currentgray setgray" + square + " fill", 3600, 60, 0x666666, "", 0},
      {"0.6 0 0 setrgbcolor currentcmykcolor setcmykcolor" + square + " fill", 3600, 60, 0x990000,
       "", 0},
      {"0 0.6 0 setrgbcolor currenthsbcolor sethsbcolor" + square + " fill", 3600, 60, 0x009900, "",
       0},
      {"0.8 0.2 0.4" + hsb, 3600, 60, 0xCC3366, "", 0},
      {"0.2 0.8 0.4" + hsb, 3600, 60, 0x33CC66, "", 0},
      {"0.4 0.2 0.8" + hsb, 3600, 60, 0x6633CC, "", 0},
      // libplot places text by its font's box; cairo's pages ask for the page and the level.
      {"/f /Times-Roman findfont 24 scalefont def /d f begin 0 /FontBBox load 1 get FontMatrix end"
       " transform exch pop def currentpagedevice /PageSize get aload pop pop pop languagelevel"
       " 3 lt { quit } if" +
           square + " fill",
       3600, 60, 0, "", 0},
      {Type42Font() + "/T42 findfont 100 scalefont /FontMatrix get 0 get 10 mul setgray" + square +
           " fill",
       3600, 60, 0xFFFFFF, "", 0},
      {"0.6 setlinewidth 0 0 currentlinewidth setrgbcolor" + square + " fill", 3600, 60, 0x000099,
       "", 0},
      {"/shd { dup dup currentrgbcolor 4 -2 roll mul 4 -2 roll mul 4 -2 roll mul setrgbcolor } def"
       " 0 0 1 setrgbcolor 0.6 shd" +
           square + " fill",
       3600, 60, 0x000099, "", 0},
      // Red with its black taken out: black and each ink add up.
      {"0 0.6 0.6 0.4 setcmykcolor" + square + " fill", 3600, 60, 0x990000, "", 0},
      {"/DeviceCMYK setcolorspace 0.5 0 0.5 0.5 setcolor" + square + " fill", 3600, 60, 0x008000,
       "", 0},
      // An ink below 0 is taken as none: the black alone.
      {"-0.5 0 0 1 setcmykcolor" + square + " fill", 3600, 60, 0, "", 0},
      // An operator the reader does not know is named, and passed over.
      {"1 setgray 0 setgray frobnicate" + square + " fill", 3600, 60, 0, "frobnicate", 0},
      // Nonzero: a contour inside one running the same way is no hole.
      {square + inner + " fill", 3600, 60, 0, "", 0},
      {square + inner + " eofill", 3200, 60, 0, "", 0},
      {square + innerBack + " fill", 3200, 60, 0, "", 0},
      // Two squares that overlap: one area by the nonzero rule, their overlap a hole by the other.
      {square + overlapping + " fill", 6300, 90, 0, "", 0},
      {square + overlapping + " eofill", 5400, 90, 0, "", 0},
      // A drop of one curve (x 0 to 90), and a square running the same way that reaches out of
      // it: no contour holds the other, both bound the area.
      {" 0 0 moveto 120 0 120 60 0 0 curveto closepath 60 10 moveto 100 10 lineto 100 50 lineto"
       " 60 50 lineto closepath fill",
       -1, 100, 0, "", 0},
      {pentagram + " fill", star, starWidth, 0, "", 0},
      {pentagram + " eofill", star - middle, starWidth, 0, "", 0},
      // Clips: cut to, saved and restored with the state, given up, and by either rule.
      {"10 0 30 20 rectclip" + square + " fill", 600, 30, 0, "", 0},
      {"gsave 10 0 30 20 rectclip grestore" + square + " fill", 3600, 60, 0, "", 0},
      {"10 0 30 20 rectclip initclip" + square + " fill", 3600, 60, 0, "", 0},
      {square + inner + " eoclip newpath 0 0 60 60 rectfill", 3200, 60, 0, "", 0},
      {square + inner + " clip newpath 0 0 60 60 rectfill", 3600, 60, 0, "", 0},
      {"0 0 50 50 rectclip 10 10 60 60 rectclip" + square + " fill", 1600, 40, 0, "", 0},
      {"10 0 30 20 rectclip 0 10 moveto 60 10 lineto stroke", -1, 30, 0, "", 0},
      // A stroke cut by the clip, then the fill of its path: the fill by itself.
      {"10 0 30 20 rectclip" + square + " gsave stroke grestore fill", 600, 30, 0, "", 0, 2},
      // A ring whose contours run the same way, stroked then filled: the fill has no hole.
      {square + inner + " gsave stroke grestore fill", 3600, 60, 0, "", 0, 2},
      // The same points painted again, built afresh: one shape (not so one point away, or in
      // another clip); a fill with a hole, its outlines stroked one by one; a fill closed by a
      // line.
      {"gsave 0 0.6 0.2 setrgbcolor" + triangle + " eofill grestore gsave 0 setgray" + triangle +
           " stroke grestore",
       3600, 90, 0x009933, "", 0},
      {"gsave" + triangle + " stroke grestore 0 0.6 0.2 setrgbcolor" + triangle + " fill", 3600, 90,
       0x009933, "", 0},
      {triangle + " eofill newpath 10 10 moveto 100 10 lineto 55 91 lineto closepath stroke", -1,
       90, 0, "", 0, 2},
      {square + " fill 10 0 30 20 rectclip" + square + " stroke", -1, 30, 0, "", 0, 2},
      {"0.5 setgray" + square + inner + " eofill 0 setgray" + square + " stroke" + inner +
           " stroke",
       3200, 60, 0x808080, "", 0},
      {" 0 0 moveto 60 0 lineto 60 60 lineto 0 60 lineto 0 0 lineto closepath fill" + square +
           " stroke",
       3600, 60, 0, "", 0},
      // Paths of more points than are kept are compared only unchanged.
      {"/p { 0 0 moveto 1 1 100000 { 6e-4 mul 60 lineto } for closepath } def p eofill p stroke",
       -1, 60, 0, "", 0, 2},
      {"[10 0 30 20] rectclip" + square + " fill", 3600, 60, 0, "", 1},
      // A clip of more edges than a sweep takes: counted, and painting comes in whole.
      {bigClip + square + " fill", 3600, 60, 0, "", 1},
      {square + innerBack + " clip newpath 0 0 60 60 rectfill", 3200, 60, 0, "", 0},
      // clippath: the page (the bounding box) while nothing is cut, else the clip's outline; an
      // arrowhead cut out of it stops a line short of the arrowhead.
      {"clippath 180 48 moveto 190 50 lineto 180 52 lineto closepath eoclip newpath"
       " 10 50 moveto 190 50 lineto stroke",
       -1, 170, 0, "", 0},
      {"clippath fill", 20000, 200, 0, "", 0},
      {"20 10 50 60 rectclip clippath initclip fill", 3000, 50, 0, "", 0},
      // Rows less than a step apart cover the area between them (every other one taller, or each
      // in two parts); a row of no height alone is a step tall.
      {rows + "pop } for" + overRows, 2499, 50, 0, "", 0},
      {rows + "2 mod 1 eq { 75 y 0.1 add lineto 25 y 0.1 add lineto } if } for" + overRows, 2504,
       50, 0, "", 0},
      {"25 50 moveto 75 50 lineto" + overRows, 50 * 0.025 / kPoint, 50, 0, "", 0},
      {"0 1 2499 { 0.02 mul 25 add /y exch def 25 y moveto 45 y lineto 55 y moveto 75 y lineto }"
       " for" +
           overRows,
       1999.2, 50, 0, "", 0},
      // A shading over a clip: the path the clip was cut with, in the shading's first colour
      // (here through a stitching function's reversed first part), inside the clip; a shading
      // pattern paints in it too, and a shading over the page bounds nothing.
      {square + inner + " clip newpath" + shading + " shfill", 3600, 60, 0x009933, "", 0, 1, 1},
      {"10 0 30 20 rectclip" + square + " clip newpath" + stitched + " shfill", 600, 30, 0x990000,
       "", 0, 1, 1},
      {"<< /PatternType 2 /Shading" + shading + " >> matrix makepattern setpattern" + square +
           " fill",
       3600, 60, 0x009933, "", 0},
      {shading + " shfill" + square + " fill", 3600, 60, 0, "", 0, 1, 1},
  };
  for (const Case& c : cases) {
    Reading reading = Read(kPostScript, Eps(c.body));
    ASSERT_TRUE(reading.read) << c.body << ": problem " << reading.report.problem;
    ASSERT_EQ(c.curves, reading.curves.size()) << c.body;
    const Curve& curve = reading.curves.back();
    if (c.area >= 0) EXPECT_NEAR(c.area * kPoint * kPoint, curve.area, 1e-3) << c.body;
    EXPECT_NEAR(c.width * kPoint, curve.box.Width(), 1e-3) << c.body;
    EXPECT_EQ(c.colour, curve.colour) << c.body;
    EXPECT_STREQ(c.unknown, reading.report.unknown) << c.body;
    EXPECT_EQ(c.uncut, reading.report.uncut) << c.body;
    EXPECT_EQ(c.others, reading.report.others) << c.body;
  }
  // A path that both rules fill alike comes in as it is, its curve's control points too, and so
  // does the path of a clip that a shading paints over.
  for (const std::string& paint : {std::string(" fill"), " clip newpath" + shading + " shfill"}) {
    Reading kept = Read(kPostScript, Eps("0 0 90 90 rectclip 0 0 moveto 60 0 lineto 60 60 30 30 "
                                         "0 60 curveto" +
                                         paint));
    ASSERT_EQ(1u, kept.curves.size()) << paint;
    EXPECT_EQ(6u, kept.curves[0].points.size()) << paint;
    EXPECT_EQ(0, kept.curves[0].points[2].flags & kPointOnCurve) << paint;
  }
}

// A file that stops inside its drawing (a path, array or dictionary not ended) says where; one
// that stops between drawings is whole, whatever dictionaries or graphics states are left open.
TEST(EpsReader, AFileCutInsideAPathNotYetPaintedEndedEarlyAtItsLastLine) {
  const std::string head =
      "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 100\n%%EndComments\n"
      "1 0 0 setrgbcolor 10 10 moveto 50 10 lineto 50 40 lineto closepath fill\n"
      "20 60 moveto 80 60 lineto\n";
  struct Case {
    std::string file;
    int problem;
    int line;
    size_t curves;
  };
  const Case cases[] = {
      {head, kImportEndedEarly, 5, 1},
      {head + "80 90 lineto", kImportEndedEarly, 6, 1},
      {head + "stroke\n", kImportRead, 0, 2},
      {head + "stroke", kImportRead, 0, 2},
      {head + "stroke\n/s save def 50 dict begin gsave 10 10 moveto\nshowpage\n", kImportRead, 0,
       2},
      {head + "stroke\n[ 1 2", kImportEndedEarly, 7, 2},
      {head + "stroke\n<< /a 1", kImportEndedEarly, 7, 2},
  };
  for (const Case& c : cases) {
    Reading reading = Read(kPostScript, c.file);
    ASSERT_TRUE(reading.read) << c.file;
    EXPECT_EQ(c.problem, reading.report.problem) << c.file;
    EXPECT_EQ(c.line, reading.report.line) << c.file;
    EXPECT_EQ(c.curves, reading.curves.size()) << c.file;
  }
}

const char kEncryptedBytes[] = "\x8a\xd3(\x7b{0}\0%\n\r\xff)>>00 ]\x04";
const std::string kEncrypted(kEncryptedBytes, sizeof kEncryptedBytes - 1);

// A Type 1 font as font files lay it out: it asks whether it is there already, takes the standard
// encoding, and its encrypted part (binary here, its zeros right after it, its lines ending in
// CR) holds the mark that its cleartomark takes.
const std::string kType1Font =
    "%!PS-AdobeFont-1.0: Sample 001.000\n%%CreationDate: today\n"
    "FontDirectory/Sample known{/Sample findfont dup/UniqueID known{dup\n"
    "/UniqueID get 4000000 eq exch/FontType get 1 eq and}{pop false}ifelse\n"
    "{save true}{false}ifelse}{false}ifelse\n"
    "11 dict begin\n/FontInfo 9 dict dup begin\n/version (001.000) readonly def\n"
    "/FullName (Sample) readonly def\nend readonly def\n/FontName /Sample def\n"
    "/Encoding StandardEncoding def\n/PaintType 0 def\n/FontType 1 def\n"
    "/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n/FontBBox {0 0 1000 1000} readonly def\n"
    "/UniqueID 4000000 def\ncurrentdict end\ncurrentfile eexec\r" +
    kEncrypted + Repeated(std::string(64, '0') + "\r", 8) + "cleartomark\n{restore}if\n";

TEST(EpsReader, AnEmbeddedType1FontIsPassedOverAndItsTextLeftOut) {
  Reading reading =
      Read(kPostScript,
           Eps("%%BeginSetup\n%%BeginResource: font Sample\n" + kType1Font +
               "%%EndResource\n%%EndSetup\n"
               "1 0 0 setrgbcolor 10 10 moveto 60 10 lineto 60 40 lineto closepath fill\n"
               "/Sample findfont 12 scalefont setfont 10 60 moveto (Text) show\n"
               "0 0 1 setrgbcolor 100 10 moveto 150 10 lineto 150 40 lineto closepath fill\n"));
  ASSERT_TRUE(reading.read) << reading.report.problem << " line " << reading.report.line;
  EXPECT_EQ(kImportRead, reading.report.problem);
  EXPECT_EQ(1, reading.report.texts);
  ASSERT_EQ(2u, reading.curves.size());
  EXPECT_EQ(0xFF0000u, reading.curves[0].colour);
  ExpectBox(X(100), Y(40), X(150), Y(10), reading.curves[1].box, "after the font");
}

// The test font as a Type 42 font: "A" is glyph 1, from (100,0) to (500,400) in its 1000 units
// per em and 1000 units wide.
TEST(EpsReader, Type42TextIsDrawnFromItsFontAndADamagedFontLeavesItOut) {
  truetype::FontSpec spec;
  spec.forGdi = true;  // with the horizontal metrics
  const truetype::Bytes whole = truetype::BuildFont(spec);
  truetype::Bytes cut(whole.begin(), whole.begin() + whole.size() / 3);
  truetype::Bytes lying = whole;
  spec.longMetrics = 1;  // glyph 1 advances as glyph 0
  const truetype::Bytes shortMetrics = truetype::BuildFont(spec);
  for (size_t at = 12 + 8; at + 8 <= 12 + 16 * 4u; at += 16) lying[at] = 0x7F;  // table offsets
  const struct {
    const char* what;
    truetype::Bytes tables;
    const char* show;
    size_t letters;         // curves of letters: one each, or both in one path
    double dx = 0, dy = 0;  // the second letter moved besides its advance
    size_t split = 0;       // the tables in two padded strings from here
  } cases[] = {{"shown", whole, "(AA) show", 2},
               {"in two strings", whole, "(AA) show", 2, 0, 0, whole.size() / 2},
               {"one long metric", shortMetrics, "(AA) show", 2},
               {"spaced", whole, "30 5 (AA) ashow", 2, 30, 5},
               {"A widened", whole, "40 -3 65 (AA) widthshow", 2, 40, -3},
               {"B widened", whole, "40 -3 66 (AA) widthshow", 2},
               {"both", whole, "40 0 65 30 5 (AA) awidthshow", 2, 70, 5},
               {"outlined", whole, "(AA) true charpath fill", 1},
               {"cut short", cut, "(AA) show", 0},
               {"tables outside", lying, "(AA) show", 0}};
  for (const auto& c : cases) {
    Reading reading = Read(
        kPostScript, Eps(Type42Font(c.tables, c.split) +
                         "/T42 findfont 100 scalefont setfont\n"
                         "0 0 1 setrgbcolor 10 20 moveto " +
                         std::string(c.show) +
                         "\n"
                         "1 0 0 setrgbcolor 150 60 moveto 190 60 lineto 190 90 lineto fill\n"));
    ASSERT_TRUE(reading.read) << c.what << ": " << reading.report.problem;
    EXPECT_EQ(c.letters ? 0 : 1, reading.report.texts) << c.what;
    ASSERT_EQ(c.letters + 1, reading.curves.size()) << c.what;
    if (!c.letters) continue;
    const Curve& last = reading.curves[c.letters - 1];
    EXPECT_EQ(0x0000FFu, last.colour) << c.what;
    EXPECT_TRUE(last.solid) << c.what;
    if (c.letters == 1) {
      EXPECT_EQ(2, last.closedSubpaths) << c.what;
      ExpectBox(X(20), Y(60), X(160), Y(20), last.box, c.what);
      continue;
    }
    // The second letter one advance (100 points) on, and moved as the operator says besides.
    ExpectBox(X(20), Y(60), X(60), Y(20), reading.curves[0].box, c.what);
    ExpectBox(X(120 + c.dx), Y(60 + c.dy), X(160 + c.dx), Y(20 + c.dy), last.box, c.what);
  }
}

TEST(EpsReader, LinesEndInCarriageReturnsLineFeedsOrBoth) {
  // Lines joined by each ending: sections passed over to a line, data counted in lines, an
  // encrypted font's lines of zeros, and the line of damage.
  auto joined = [](const std::vector<std::string>& lines, const std::string& ending) {
    std::string text;
    for (const std::string& line : lines) text += line + ending;
    return text;
  };
  const std::vector<std::string> eps = {
      "%!PS-Adobe-3.0 EPSF-3.0",
      "%%BoundingBox: 0 0 200 100",
      "%%EndComments",
      "%%BeginData: 2 Hex Lines",
      "1 1 8 [1 0 0 1 0 0] currentfile image",
      "ff",
      "11 dict begin /FontName /Hex def currentdict end currentfile eexec",
      "d9d66f633b846a989b9974b0179fc6cc",
      std::string(64, '0'),
      std::string(64, '0'),
      "cleartomark",
      "10 10 moveto 50 10 lineto 30 40 lineto closepath fill",
      "%%EOF"};
  const std::vector<std::string> illustrator = {"%!PS-Adobe-2.0 EPSF-1.2",
                                                "%%Creator: Adobe Illustrator(R) 8.0",
                                                "%%BoundingBox: 0 0 200 100",
                                                "%%EndComments",
                                                "%%BeginProlog",
                                                "/m {undefined operators} def 1 2 3 m l c f",
                                                "%%EndProlog",
                                                "0 0 0 1 k",
                                                "10 10 m",
                                                "50 10 l",
                                                "30 40 l",
                                                "f",
                                                "%%Trailer"};
  const std::vector<std::string> damaged = {"%!PS-Adobe-3.0 EPSF-3.0", "%%EndComments",
                                            "10 10 moveto", "", "1 0 div"};
  for (const char* ending : {"\r", "\n", "\r\n"}) {
    for (const std::string& file : {joined(eps, ending), joined(illustrator, ending)}) {
      Reading reading = Read(kPostScript, file);
      ASSERT_EQ(1u, reading.curves.size()) << file << "problem " << reading.report.problem;
      ExpectBox(X(10), Y(40), X(50), Y(10), reading.curves[0].box, file.c_str());
    }
    ExpectNothingRead(Read(kPostScript, joined(damaged, ending)), kImportDamaged, 5, "damaged");
  }
}

TEST(EpsReader, TextAndImagesAreCountedAndTheirDataSteppedOver) {
  Reading reading =
      Read(kPostScript,
           Eps("/Helvetica findfont 12 scalefont setfont 10 10 moveto (Hello \\(world\\)) show\n"
               "gsave 20 20 translate 8 8 scale\n"
               "4 2 8 [4 0 0 2 0 0] {currentfile 4 string readhexstring pop} image\n"
               "00ff00ff\n7b7d2829\ngrestore\n"
               "/DeviceRGB setcolorspace\n<< /ImageType 1 /Width 2 /Height 1 /BitsPerComponent 8\n"
               " /Decode [0 1 0 1 0 1] /ImageMatrix [2 0 0 1 0 0]\n"
               " /DataSource currentfile /ASCII85Decode filter >> image\n"
               "9jqo^BlbD-{)(}%/~>\n"
               "2 1 8 [2 0 0 1 0 0] {currentfile 6 string readstring pop} false 3 colorimage\n"
               "){(}%/\n"
               "/h { currentfile /ASCIIHexDecode filter } def << /ImageType 3 /InterleaveType 3\n"
               " /DataDict << /Width 2 /Height 1 /DataSource h >> /MaskDict << /DataSource h >>\n"
               ">> image\n00ff>\n80>\n"
               "mark currentfile eexec\n\x8a\xff(){}\n"
               "0000000000000000000000000000000000000000000000000000000000000000\n"
               "cleartomark\n"
               "10 10 moveto 20 10 lineto stroke\n"));
  ASSERT_TRUE(reading.read) << reading.report.problem << " line " << reading.report.line;
  EXPECT_EQ(1, reading.report.texts);
  EXPECT_EQ(4, reading.report.images);
  ASSERT_EQ(1u, reading.curves.size());
  ExpectBox(X(10), Y(10), X(20), Y(10), reading.curves[0].box, "after the data");
}

TEST(EpsReader, TheBoundingBoxIsTheFrameTheDrawingIsTurnedOverIn) {
  struct Case {
    std::string header;
    std::string trailer;
    float top;  // of the line at y = 10 on the page
  };
  const Case cases[] = {
      {"%%BoundingBox: 0 0 100 100", "", Y(10, 100)},
      {"%%BoundingBox: 0 0 100 101\n%%HiResBoundingBox: 0 0 100 50.5", "", Y(10, 50.5)},
      {"%%BoundingBox: (atend)", "%%Trailer\n%%BoundingBox: 0 5 100 80\n", Y(10, 85)},
      // Without a box the drawing's own (the line alone, at y = 10) is the frame.
      {"%%Title: no box", "", Y(10, 20)},
  };
  for (const Case& c : cases) {
    Reading reading = Read(kPostScript, "%!PS-Adobe-3.0 EPSF-3.0\n" + c.header +
                                            "\n%%EndComments\n10 10 moveto 50 10 lineto stroke\n" +
                                            c.trailer);
    ASSERT_EQ(1u, reading.curves.size()) << c.header;
    EXPECT_NEAR(c.top, reading.curves[0].box.top, 1e-3) << c.header;
    EXPECT_NEAR(X(10), reading.curves[0].box.left, 1e-3) << c.header;
  }
}

TEST(EpsReader, IllustratorFilesAreReadByTheirOwnOperators) {
  const std::string ai =
      "%!PS-Adobe-2.0 EPSF-1.2\n%%Creator: Adobe Illustrator(R) 8.0\n"
      "%%BoundingBox: 0 0 200 100\n%%EndComments\n"
      "%%BeginProlog\n/m {undefined operators} def 1 2 3 m l c f\n%%EndProlog\n"
      "%%BeginSetup\nAdobe_Illustrator_AI5 begin\n%%EndSetup\n"
      "0 1 1 0 k\n10 10 m\n110 10 L\n110 60 l\n10 60 l\nf\n"
      "*u\n0 0 0 1 k\n150 10 m 190 10 l 190 50 l 150 50 l h\n"
      "160 20 m 160 40 l 180 40 l 180 20 l f\n*U\n"
      "1 1 0 0 (Custom Blue) 0 X\n20 80 m\n30 90 40 80 v\n50 70 60 80 y\nS\n"
      "1 1 0 0 (Custom Blue) 0.5 X\n70 80 m 90 80 l S\n"
      "0 0 m 200 0 l 200 100 l 0 100 l h W n\n"
      "0 To 1 0 0 1 10 10 0 Tp TP (Text) Tx TO\n"
      "%AI5_BeginRaster\n() 1 1 XI junk ) ( {\n%AI5_EndRaster\n"
      "%%Trailer\n";
  Reading reading = Read(kPostScript, ai);
  ASSERT_TRUE(reading.read) << reading.report.problem << " line " << reading.report.line;
  ASSERT_EQ(4u, reading.curves.size());
  EXPECT_EQ(0xFF0000u, reading.curves[0].colour);
  EXPECT_TRUE(reading.curves[0].solid);
  EXPECT_EQ(1, reading.curves[0].closedSubpaths);
  ExpectBox(X(10), Y(60), X(110), Y(10), reading.curves[0].box, "filled");
  // The compound path: a square with a square hole, one curve.
  EXPECT_EQ(2, reading.curves[1].subpaths);
  EXPECT_NEAR((1600 - 400) * kPoint * kPoint, reading.curves[1].area, 1e-2);
  // v takes its first control point, y its second from the path's points.
  const Curve& stroked = reading.curves[2];
  EXPECT_FALSE(stroked.solid);
  EXPECT_EQ(0x0000FFu, stroked.colour);
  ASSERT_EQ(7u, stroked.points.size());
  EXPECT_NEAR(X(20), stroked.points[1].x, 1e-4);
  EXPECT_NEAR(Y(80), stroked.points[1].y, 1e-4);
  EXPECT_NEAR(X(60), stroked.points[5].x, 1e-4);
  EXPECT_NEAR(Y(80), stroked.points[5].y, 1e-4);
  // The custom colour at half its tint: half its cyan and magenta.
  EXPECT_EQ(0x8080FFu, reading.curves[3].colour);
  EXPECT_EQ(1, reading.report.texts);
  EXPECT_EQ(1, reading.report.images);
}

TEST(EpsReader, DamagedFilesAndFilesOfOtherKindsGiveNothing) {
  struct Case {
    std::string file;
    int problem;
    int line;
  };
  const Case cases[] = {
      {Eps("10 10 moveto\n(never ends 20 20 lineto stroke\n"), kImportDamaged, 5},
      {Eps("10 10 moveto }\n"), kImportDamaged, 4},
      {Eps("10 moveto\n"), kImportDamaged, 4},
      {Eps("10 10 lineto stroke\n"), kImportDamaged, 4},
      {Eps("{ } loop\n"), kImportTooComplex, 0},
      {Eps("/again { again } def again\n"), kImportTooComplex, 0},
      {Eps("/a /b cvx def /b /a cvx def a\n"), kImportTooComplex, 0},
      {Eps("100000000 array\n"), kImportTooComplex, 0},
      {Eps("1 0 div\n"), kImportDamaged, 4},
      {Eps("20 10 moveto 20 10 30 10 5 arcto\n"), kImportDamaged, 4},
      {Eps("/Times findfont setfont (only text) show\n"), kImportNothingToRead, 0},
      {"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", kImportPdfIllustrator, 0},
      {"not PostScript at all", kImportNotThisKind, 0},
      {"%!PS-Adobe-2.0\n%%Creator: Adobe Illustrator 88\n%%EndComments\n10 m\n", kImportDamaged, 4},
      {std::string("\xC5\xD0\xD3\xC6\x1E\0\0\0\xFF\xFF\0\0", 12) + std::string(18, '\0'),
       kImportDamaged, 0},
  };
  for (const Case& c : cases) {
    ExpectNothingRead(Read(kPostScript, c.file), c.problem, c.line, c.file);
  }
}

TEST(EpsReader, ADosEpsIsReadFromItsPostScriptPart) {
  const std::string postScript = Eps("10 10 moveto 50 10 lineto stroke");
  std::string file("\xC5\xD0\xD3\xC6", 4);
  auto put32 = [&](size_t value) {
    for (int i = 0; i < 4; ++i) file += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put32(30 + 8);  // the PostScript follows a preview of eight bytes
  put32(postScript.size());
  put32(0), put32(0), put32(30), put32(8);
  file += "\xFF\xFF";
  file += std::string("preview!") + postScript + "trailing bytes of no PostScript )(";
  Reading reading = Read(kPostScript, file);
  ASSERT_TRUE(reading.read) << reading.report.problem;
  ASSERT_EQ(1u, reading.curves.size());
  EXPECT_NEAR(X(50), reading.curves[0].box.right, 1e-3);
}

}  // namespace
