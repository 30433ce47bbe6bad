#include "addons/importfilter/HpglReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "addons/importfilter/ArcBeziers.h"
#include "addons/importfilter/ImportColour.h"
#include "model/geometry/PointRecord.h"

namespace {

const char kEscape = 0x1B;
// Longest number text taken: longer ones are damage.
const int kLongestNumber = 32;
// A pen-down run that ends this close to its start (plotter units) is closed.
const double kClosingDistance = 0.5;
const double kPi = 3.14159265358979323846;
// Where HP's plotters of A-size paper put the scaling points P1 and P2 (10,000 by 7,200 units
// apart): scaling without IP takes them.
const double kDefaultP1[] = {250, 596};
const double kDefaultP2[] = {10250, 7796};

constexpr int Code(char first, char second) { return first << 8 | second; }

// Commands that draw what the reader does not draw, and commands that place the drawing in a
// way the reader does not follow when they have a parameter other than 0.
const int kNotDrawn[] = {Code('U', 'C'), Code('X', 'T'), Code('Y', 'T')};
const int kPlacedOtherwise[] = {Code('I', 'R')};
// Commands that only choose the pen and how it draws: a fill after them fills what was edged
// before them.
const int kPenChoices[] = {Code('S', 'P'), Code('F', 'T'), Code('L', 'T'), Code('P', 'W'),
                           Code('P', 'T'), Code('P', 'C'), Code('L', 'A'), Code('W', 'U'),
                           Code('N', 'P'), Code('C', 'R'), Code('T', 'R'), Code('S', 'V')};
// How many of them a fill may follow.
const int kMostPenChoices = 8;
// CR's black and white of red, green and blue.
const double kDefaultColourRange[6] = {0, 255, 0, 255, 0, 255};

bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

double Radians(double degrees) { return degrees * kPi / 180.0; }

// An arc's sweep in degrees as it is drawn: a sweep of more than a turn draws the same outline as
// one of a turn and its rest, and ends in the same place.
double SweepDrawn(double degrees) {
  if (std::fabs(degrees) <= 360) return degrees;
  return std::copysign(360 + std::fmod(std::fabs(degrees), 360.0), degrees);
}

template <size_t N>
bool IsOneOf(const int (&commands)[N], int command) {
  return std::find(commands, commands + N, command) != commands + N;
}

// Plotter units are whole numbers nearly always: those of up to nine digits are converted
// exactly, and quickly, here.
bool WholeNumber(const char* text, int length, double* value) {
  const int sign = *text == '-' || *text == '+' ? 1 : 0;
  if (length - sign < 1 || length - sign > 9) return false;
  long whole = 0;
  for (int i = sign; i < length; ++i) {
    if (!IsDigit(text[i])) return false;
    whole = whole * 10 + (text[i] - '0');
  }
  *value = *text == '-' ? -static_cast<double>(whole) : static_cast<double>(whole);
  return true;
}

}  // namespace

ImportPoint2 CHpglReader::Arc::At(double t) const {
  return {centre.x + u.x * std::cos(t) + v.x * std::sin(t),
          centre.y + u.y * std::cos(t) + v.y * std::sin(t)};
}

CHpglReader::Plotter::Plotter()
    : p1x(kDefaultP1[0]), p1y(kDefaultP1[1]), p2x(kDefaultP2[0]), p2y(kDefaultP2[1]) {}

DWORD CHpglReader::PenColour(int pen) {
  static const DWORD kPalette[] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00,
                                   0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF};
  return pen >= 0 && pen < 8 ? kPalette[pen] : 0x000000;
}

void CHpglReader::Fail() {
  if (m_failed) return;
  m_failed = true;
  m_report->problem = kImportDamaged;
  m_report->line = m_line;
}

void CHpglReader::TooComplex() {
  if (m_failed) return;
  m_failed = true;
  m_report->problem = kImportTooComplex;
}

void CHpglReader::LeftOut(int* counter) {
  if (m_drawing) ++*counter;
}

void CHpglReader::Read(const char* data, size_t size, CImportedDrawing* drawing,
                       ImportFilterReport* report) {
  m_data = data;
  m_size = size;
  m_report = report;
  Pass(false);
  if (m_failed) return;
  if (m_moves == 0) {
    report->problem = kImportNotThisKind;
    return;
  }
  Pass(true);
  if (m_failed) return;
  // A pen's filled shapes first, its lines over them.
  for (const Ink& ink : m_penOrder) {
    for (Track track : {kFill, kOutline}) {
      Curves& curves = m_pens[ink].tracks[track];
      for (CImportPath& path : curves.paths)
        drawing->AddPath(std::move(path), ink.second, track == kFill);
      curves.paths.clear();
    }
  }
}

void CHpglReader::Pass(bool drawing) {
  m_drawing = drawing;
  m_at = 0;
  m_line = 1;
  m_plotter = Plotter();
  m_run = Run();
  m_moves = 0;
  m_points = 0;
  m_polygon.Clear();
  m_filledShown = false;
  m_ownFills = 0;
  m_edgeWork = 0;
  m_colours.clear();
  std::copy(kDefaultColourRange, kDefaultColourRange + 6, m_colourRange);
  for (auto& pen : m_pens)
    for (Curves& curves : pen.second.tracks) curves.runs = 0;
  while (!AtEnd() && !m_failed) {
    const char ch = m_data[m_at];
    if (ch == '\n') ++m_line;
    if (ch == kEscape) {
      SkipEscape();
    } else if (ch == '"') {
      // A quoted comment (CO "...") is passed over whole: its letters are no commands.
      ++m_at;
      while (!AtEnd() && m_data[m_at] != '"') m_line += m_data[m_at++] == '\n';
      if (!AtEnd()) ++m_at;
    } else if (IsLetter(ch) && m_at + 1 < m_size && IsLetter(m_data[m_at + 1])) {
      m_at += 2;
      ReadCommand(Upper(ch), Upper(m_data[m_at - 1]));
    } else {
      ++m_at;  // separators, terminators and stray bytes between commands
    }
  }
  if (m_failed) return;
  EndRun();
  EndWindow();
}

bool CHpglReader::NextParameter(double* value) {
  while (!AtEnd() && !m_failed) {
    const char ch = m_data[m_at];
    if (ch == ' ' || ch == ',' || ch == '\t' || ch == '\r' || ch == '\n') {
      if (ch == '\n') ++m_line;
      ++m_at;
      continue;
    }
    if (ch == ';') {
      ++m_at;
      return false;
    }
    if (!IsDigit(ch) && ch != '-' && ch != '+' && ch != '.') return false;
    char text[kLongestNumber + 1];
    int length = 0;
    bool digits = false;
    while (!AtEnd() && (IsDigit(m_data[m_at]) || m_data[m_at] == '.' ||
                        (length == 0 && (m_data[m_at] == '-' || m_data[m_at] == '+')))) {
      if (length == kLongestNumber) {
        Fail();
        return false;
      }
      digits = digits || IsDigit(m_data[m_at]);
      text[length++] = m_data[m_at++];
    }
    text[length] = '\0';
    char* end = text + length;
    if (!WholeNumber(text, length, value)) *value = std::strtod(text, &end);
    if (!digits || end != text + length || !(std::fabs(*value) <= kLargestCoordinate)) {
      Fail();
      return false;
    }
    return true;
  }
  return false;
}

int CHpglReader::Parameters(double* values, int most) {
  int count = 0;
  double value = 0;
  while (NextParameter(&value)) {
    if (count < most) values[count++] = value;
  }
  return count;
}

void CHpglReader::SkipParameters() {
  double value = 0;
  while (NextParameter(&value)) {
  }
}

void CHpglReader::ReadCommand(char first, char second) {
  const int command = Code(first, second);
  if (command == Code('L', 'B')) {
    SkipLabel();
    return;
  }
  if (command == Code('D', 'T')) {
    if (!AtEnd() && m_data[m_at] != ';')
      m_plotter.labelEnd = m_data[m_at++];
    else
      m_plotter.labelEnd = 3;
  }
  if (command == Code('P', 'E')) {
    // Encoded polylines are left out whole, up to their terminator.
    while (!AtEnd() && m_data[m_at] != ';') m_line += m_data[m_at++] == '\n';
    LeftOut(&m_report->others);
    return;
  }
  if (ReadDrawingCommand(command) || ReadColour(command)) return;
  if (IsOneOf(kNotDrawn, command)) {
    SkipParameters();
    LeftOut(&m_report->others);
    return;
  }
  if (IsOneOf(kPlacedOtherwise, command)) {
    double value = 0;
    bool placed = false;
    while (NextParameter(&value)) placed = placed || value != 0;
    if (placed) LeftOut(&m_report->others);
    return;
  }
  SkipParameters();
}

bool CHpglReader::ReadDrawingCommand(int command) {
  // Shapes count as pen moves once they have their parameters (text has such letters too).
  bool moved = true;
  switch (command) {
    case Code('I', 'N'):
      SkipParameters();
      if (!m_failed) Initialise();
      break;
    case Code('D', 'F'):
      SkipParameters();
      m_plotter.relative = m_plotter.scaled = m_plotter.polygonMode = false;
      m_polygon.Clear();
      UpdateScaling();
      return true;
    case Code('I', 'W'):
      ReadWindow();
      return true;
    case Code('R', 'O'):
    case Code('P', 'M'): {
      double value = 0;
      const bool given = NextParameter(&value);
      if (given) SkipParameters();
      if (m_failed) return true;
      if (command == Code('R', 'O'))
        Rotate(given ? value : 0);
      else
        ReadPolygonMode(given ? static_cast<int>(value) : 0);
      return true;
    }
    case Code('F', 'P'):
    case Code('E', 'P'):
      SkipParameters();
      // Neither inside polygon mode nor on an empty buffer; an edge of the fill shown, or one
      // a fill follows, is that fill.
      if (m_plotter.polygonMode || m_polygon.IsEmpty() || m_failed) return true;
      if (command == Code('F', 'P'))
        FillPolygon(m_polygon);
      else if (!m_filledShown && !FillFollows())
        EdgePolygon(m_polygon);
      break;
    case Code('S', 'P'): {
      double pen = 0;
      const bool given = NextParameter(&pen);
      if (given) SkipParameters();
      if (m_failed) return true;
      EndRun();
      m_plotter.pen = given ? static_cast<int>(pen) : 0;
      return true;
    }
    case Code('I', 'P'):
      ReadScalingPoints();
      return true;
    case Code('S', 'C'):
      ReadScaling();
      return true;
    case Code('P', 'A'):
    case Code('P', 'R'):
      m_plotter.relative = command == Code('P', 'R');
      ReadPenMoves();
      break;
    case Code('P', 'U'):
      EndRun();
      m_plotter.penDown = false;
      ReadPenMoves();
      break;
    case Code('P', 'D'):
      m_plotter.penDown = true;
      ReadPenMoves();
      break;
    case Code('C', 'I'):
      moved = ReadCircle();
      break;
    case Code('A', 'A'):
    case Code('A', 'R'):
      moved = ReadArc(command == Code('A', 'R'));
      break;
    case Code('A', 'T'):
    case Code('R', 'T'):
      moved = ReadThreePointArc(command == Code('R', 'T'));
      break;
    case Code('E', 'W'):
    case Code('W', 'G'):
      moved = ReadWedge(command == Code('W', 'G') ? kFill : kOutline);
      break;
    case Code('E', 'A'):
    case Code('E', 'R'):
    case Code('R', 'A'):
    case Code('R', 'R'):
      moved = ReadRectangle(command >> 8 == 'R' ? kFill : kOutline, (command & 0xFF) == 'R');
      break;
    case Code('B', 'Z'):
    case Code('B', 'R'):
      moved = ReadBeziers(command == Code('B', 'R'));
      break;
    default:
      return false;
  }
  m_moves += moved;
  return true;
}

bool CHpglReader::ReadColour(int command) {
  Plotter& p = m_plotter;
  double values[6];
  if (command == Code('F', 'T')) {
    const int count = Parameters(values, 2);
    p.shaded = count >= 1 && values[0] == 10;
    if (p.shaded && count == 2) p.shading = std::max(0.0, std::min(100.0, values[1]));
  } else if (command == Code('C', 'R')) {
    const int count = Parameters(values, 6);
    const double* chosen = count ? values : kDefaultColourRange;
    if (count == 0 || count == 6) std::copy(chosen, chosen + 6, m_colourRange);
  } else if (command == Code('P', 'C')) {
    const int count = Parameters(values, 4);
    EndRun();  // what follows is drawn in the new colour
    if (count == 0) m_colours.clear();
    if (count == 1) m_colours.erase(static_cast<int>(values[0]));
    const double* range = m_colourRange;
    auto unit = [&](int i) {
      return (values[i] - range[2 * i - 2]) / (range[2 * i - 1] - range[2 * i - 2]);
    };
    if (count == 4 && values[0] >= 0 && values[0] < kMostPens)
      m_colours[static_cast<int>(values[0])] = CImportColour::Rgb(unit(1), unit(2), unit(3));
  } else {
    return false;
  }
  return true;
}

DWORD CHpglReader::ColourOf(Track track) const {
  const auto set = m_colours.find(m_plotter.pen);
  const DWORD colour = set != m_colours.end() ? set->second : PenColour(m_plotter.pen);
  if (track != kFill || !m_plotter.shaded) return colour;
  // So much of the pen's colour over white.
  auto shade = [this](DWORD channel) {
    return 1 - (1 - channel / 255.0) * m_plotter.shading / 100;
  };
  return CImportColour::Rgb(shade(colour >> 16 & 0xFF), shade(colour >> 8 & 0xFF),
                            shade(colour & 0xFF));
}

void CHpglReader::ReadWindow() {
  double values[4];
  const int count = Parameters(values, 4);
  if (m_failed) return;
  EndRun();
  EndWindow();
  Plotter& p = m_plotter;
  p.windowed = count == 4;
  if (!p.windowed) return;
  const ImportPoint2 a = ToPlotter(values[0], values[1], false);
  const ImportPoint2 b = ToPlotter(values[2], values[3], false);
  const ImportPoint2 corners[2] = {OnPage(a.x, a.y), OnPage(b.x, b.y)};
  p.window[0] = std::min(corners[0].x, corners[1].x);
  p.window[1] = std::min(corners[0].y, corners[1].y);
  p.window[2] = std::max(corners[0].x, corners[1].x);
  p.window[3] = std::max(corners[0].y, corners[1].y);
}

void CHpglReader::EndWindow() {
  if (m_windowCut) LeftOut(&m_report->others);
  m_windowCut = false;
}

inline void CHpglReader::Drawn(double x, double y) {
  const double* w = m_plotter.window;
  if (m_plotter.windowed && (x < w[0] || y < w[1] || x > w[2] || y > w[3])) m_windowCut = true;
}

void CHpglReader::Initialise() {
  EndRun();
  EndWindow();
  Plotter fresh;
  fresh.pen = m_plotter.pen;
  fresh.labelEnd = m_plotter.labelEnd;
  m_plotter = fresh;
  m_polygon.Clear();
  m_colours.clear();
  std::copy(kDefaultColourRange, kDefaultColourRange + 6, m_colourRange);
}

void CHpglReader::Rotate(double degrees) {
  const double x0 = kDefaultP1[0], y0 = kDefaultP1[1], x1 = kDefaultP2[0], y1 = kDefaultP2[1];
  ImportMatrix turn;
  if (degrees == 90)
    turn = {0, 1, -1, 0, x1 + y0, y0 - x0};
  else if (degrees == 180)
    turn = {-1, 0, 0, -1, x0 + x1, y0 + y1};
  else if (degrees == 270)
    turn = {0, -1, 1, 0, x0 - y0, x0 + y1};
  else if (degrees != 0) {
    LeftOut(&m_report->others);
    return;
  }
  // The pen's place on the page in the new coordinates (a quarter turn's inverse is its
  // transpose).
  const ImportPoint2 page = OnPage(m_plotter.x, m_plotter.y);
  const double dx = page.x - turn.e, dy = page.y - turn.f;
  m_plotter.x = turn.a * dx + turn.b * dy;
  m_plotter.y = turn.c * dx + turn.d * dy;
  m_plotter.rotation = static_cast<int>(degrees);
  m_plotter.turn = turn;
}

inline ImportPoint2 CHpglReader::OnPage(double x, double y) const {
  return m_plotter.rotation ? m_plotter.turn.Map(x, y) : ImportPoint2{x, y};
}

void CHpglReader::ReadScalingPoints() {
  double values[4];
  const int count = Parameters(values, 4);
  if (m_failed) return;
  Plotter& p = m_plotter;
  const Plotter before = p;
  if (count == 0) {
    p.p1x = kDefaultP1[0], p.p1y = kDefaultP1[1], p.p2x = kDefaultP2[0], p.p2y = kDefaultP2[1];
  } else if (count >= 2) {
    // P1 alone moves P2 along with it.
    p.p2x = count == 4 ? values[2] : values[0] + p.p2x - p.p1x;
    p.p2y = count == 4 ? values[3] : values[1] + p.p2y - p.p1y;
    p.p1x = values[0], p.p1y = values[1];
  }
  if (count == 1 || count == 3 || !UpdateScaling()) {
    p = before;
    LeftOut(&m_report->others);
  }
}

void CHpglReader::ReadScaling() {
  double values[7];
  const int count = Parameters(values, 7);
  if (m_failed) return;
  Plotter& p = m_plotter;
  const Plotter before = p;
  p.scaled = count > 0;
  if (count >= 4) {
    std::copy(values, values + 4, p.scaling);
    p.scaling[4] = count >= 5 ? values[4] : 0;
    p.scaling[5] = count >= 7 ? values[5] : 50;
    p.scaling[6] = count >= 7 ? values[6] : 50;
  }
  const double kind = p.scaling[4];
  if ((count > 0 && count < 4) || (kind != 0 && kind != 1 && kind != 2) || !UpdateScaling()) {
    p = before;
    LeftOut(&m_report->others);
  }
}

bool CHpglReader::UpdateScaling() {
  Plotter& p = m_plotter;
  if (!p.scaled) {
    p.user = ImportMatrix();
    return true;
  }
  const double* s = p.scaling;
  const double width = p.p2x - p.p1x, height = p.p2y - p.p1y;
  // Point factors (kind 2) give the plotter units of a user unit; the other kinds put the user
  // units' range from P1 to P2, isotropic ones (kind 1) in one scale for both axes, within
  // P1 and P2 as far from the left and the bottom as their percentages ask.
  double sx = s[4] == 2 ? s[1] : width / (s[1] - s[0]);
  double sy = s[4] == 2 ? s[3] : height / (s[3] - s[2]);
  double ox = p.p1x - s[0] * sx, oy = p.p1y - s[2] * sy;
  if (s[4] == 1) {
    const double scale = std::min(std::fabs(sx), std::fabs(sy));
    sx = std::copysign(scale, sx);
    sy = std::copysign(scale, sy);
    ox = p.p1x + (width - (s[1] - s[0]) * sx) * s[5] / 100 - s[0] * sx;
    oy = p.p1y + (height - (s[3] - s[2]) * sy) * s[6] / 100 - s[2] * sy;
  }
  const ImportMatrix user = {sx, 0, 0, sy, ox, oy};
  if (!user.IsFinite() || sx == 0 || sy == 0) return false;
  p.user = user;
  return true;
}

ImportPoint2 CHpglReader::UserPosition() const {
  const ImportMatrix& user = m_plotter.user;
  return {(m_plotter.x - user.e) / user.a, (m_plotter.y - user.f) / user.d};
}

ImportPoint2 CHpglReader::ToPlotter(ImportPoint2 user) const {
  return m_plotter.user.Map(user.x, user.y);
}

inline ImportPoint2 CHpglReader::ToPlotter(double x, double y, bool relative) const {
  // Most plots are not scaled: their units are taken as they are, point by point.
  const Plotter& p = m_plotter;
  if (!p.scaled) return relative ? ImportPoint2{p.x + x, p.y + y} : ImportPoint2{x, y};
  return relative ? ImportPoint2{p.x + p.user.a * x, p.y + p.user.d * y} : p.user.Map(x, y);
}

inline bool CHpglReader::InReach(double x, double y) {
  if (std::fabs(x) <= kLargestCoordinate && std::fabs(y) <= kLargestCoordinate) return true;
  Fail();
  return false;
}

bool CHpglReader::ArcInReach(const Arc& arc) {
  const ImportMatrix& user = m_plotter.user;
  const ImportPoint2 centre = user.Map(arc.centre.x, arc.centre.y);
  const double reachX = std::fabs(user.a) * (std::fabs(arc.u.x) + std::fabs(arc.v.x));
  const double reachY = std::fabs(user.d) * (std::fabs(arc.u.y) + std::fabs(arc.v.y));
  return InReach(centre.x - reachX, centre.y - reachY) &&
         InReach(centre.x + reachX, centre.y + reachY);
}

// Every point of a plot passes through here: the small functions it calls are inline, which
// keeps a plot of millions of points within its time.
void CHpglReader::ReadPenMoves() {
  double x = 0, y = 0;
  while (!m_failed && NextParameter(&x) && NextParameter(&y)) {
    const ImportPoint2 to = ToPlotter(x, y, m_plotter.relative);
    if (!InReach(to.x, to.y)) return;
    MovePen(to.x, to.y);
  }
}

inline bool CHpglReader::PenDraws() {
  if (!m_plotter.penDown) {
    EndRun();
    return false;
  }
  if (!m_run.open) {
    const ImportPoint2 at = OnPage(m_plotter.x, m_plotter.y);
    BeginRun(kOutline, at.x, at.y);
  }
  return true;
}

inline void CHpglReader::MovePen(double x, double y) {
  if (m_plotter.polygonMode) {
    AddToPolygon(x, y);
  } else if (PenDraws()) {
    const ImportPoint2 to = OnPage(x, y);
    LineTo(to.x, to.y);
  }
  m_plotter.x = x;
  m_plotter.y = y;
}

void CHpglReader::DrawArc(const Arc& arc) {
  if (!ArcInReach(arc)) return;
  const ImportPoint2 end = ToPlotter(arc.At(arc.t1));
  if (!InReach(end.x, end.y)) return;
  const ImportPoint2 endOnPage = OnPage(end.x, end.y);
  if (m_plotter.polygonMode) {
    CArcBeziers::AppendPieces(&PolygonPathFromPen(), arc.centre, arc.u, arc.v, arc.t0, arc.t1,
                              m_plotter.user.Then(m_plotter.turn), endOnPage);
    m_polygon.Marked(m_plotter.penDown);
    if (!m_polygon.Fits()) TooComplex();
  } else if (PenDraws()) {
    ArcTo(arc, endOnPage.x, endOnPage.y);
  }
  m_plotter.x = end.x;
  m_plotter.y = end.y;
}

bool CHpglReader::ReadArc(bool relative) {
  double values[4];
  if (Parameters(values, 4) < 3 || m_failed) return false;
  const ImportPoint2 from = UserPosition();
  const ImportPoint2 centre = {values[0] + (relative ? from.x : 0),
                               values[1] + (relative ? from.y : 0)};
  const double radius = std::hypot(from.x - centre.x, from.y - centre.y);
  if (!(radius > 0) || values[2] == 0) return true;
  const double t0 = std::atan2(from.y - centre.y, from.x - centre.x);
  DrawArc({centre, {radius, 0}, {0, radius}, t0, t0 + Radians(SweepDrawn(values[2]))});
  return true;
}

bool CHpglReader::ReadThreePointArc(bool relative) {
  double values[5];
  if (Parameters(values, 5) < 4 || m_failed) return false;
  const ImportPoint2 a = UserPosition();
  const ImportPoint2 b = {values[0] + (relative ? a.x : 0), values[1] + (relative ? a.y : 0)};
  const ImportPoint2 c = {values[2] + (relative ? a.x : 0), values[3] + (relative ? a.y : 0)};
  if (a.x == c.x && a.y == c.y) {
    // Back to its start: the circle on the start and the middle point as its diameter.
    const ImportPoint2 centre = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    const double radius = std::hypot(a.x - centre.x, a.y - centre.y);
    if (!(radius > 0)) return true;
    const double t0 = std::atan2(a.y - centre.y, a.x - centre.x);
    DrawArc({centre, {radius, 0}, {0, radius}, t0, t0 + 2 * kPi});
    return true;
  }
  const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
  const double twice = 2 * (bx * cy - by * cx);
  if (!(std::fabs(twice) > 1e-9 * std::hypot(bx, by) * std::hypot(cx, cy))) {
    const ImportPoint2 end = ToPlotter(c);  // in a line: a line to the end
    if (InReach(end.x, end.y)) MovePen(end.x, end.y);
    return true;
  }
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const ImportPoint2 centre = {a.x + (cy * b2 - by * c2) / twice,
                               a.y + (bx * c2 - cx * b2) / twice};
  const double radius = std::hypot(a.x - centre.x, a.y - centre.y);
  auto angle = [&centre](ImportPoint2 p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
  auto turn = [](double from, double to) { return std::fmod(to - from + 4 * kPi, 2 * kPi); };
  const double t0 = angle(a), toEnd = turn(t0, angle(c));
  // Counter-clockwise when the middle point comes before the end that way round.
  const double sweep = turn(t0, angle(b)) < toEnd ? toEnd : toEnd - 2 * kPi;
  DrawArc({centre, {radius, 0}, {0, radius}, t0, t0 + sweep});
  return true;
}

bool CHpglReader::ReadCircle() {
  double values[2];
  if (Parameters(values, 2) < 1 || m_failed) return false;
  if (values[0] == 0) return true;
  const ImportPoint2 centre = UserPosition();
  const double radius = values[0];
  const Arc arc = {centre, {radius, 0}, {0, radius}, 0, 2 * kPi};
  if (!ArcInReach(arc)) return true;
  // Drawn whatever the pen's state, from its point at 0 degrees (180 for a negative radius);
  // the pen is back at the centre afterwards. In polygon mode it is a subpolygon of its own.
  const ImportMatrix toPage = m_plotter.user.Then(m_plotter.turn);
  const ImportPoint2 onPage = toPage.Map(arc.At(0).x, arc.At(0).y);
  if (m_plotter.polygonMode) {
    m_polygon.CloseSubpolygon(m_plotter.penDown);
    CArcBeziers::AppendPieces(&m_polygon.PathFrom(onPage), centre, arc.u, arc.v, 0, 2 * kPi, toPage,
                              onPage);
    m_polygon.Marked(true);
    m_polygon.CloseSubpolygon(true);
    if (!m_polygon.Fits()) TooComplex();
    return true;
  }
  CHpglPolygon circle;
  circle.Begin(onPage);
  CArcBeziers::AppendPieces(&circle.PathFrom(onPage), centre, arc.u, arc.v, 0, 2 * kPi, toPage,
                            onPage);
  circle.Marked(true);
  circle.CloseSubpolygon(true);
  // A circle round a filled one of its own size borders it (not a polygon command: the buffer
  // keeps what it holds).
  if (!(m_filledShown && circle == m_polygon)) EdgePolygon(circle);
  return true;
}

bool CHpglReader::ReadWedge(Track track) {
  double values[4];
  if (Parameters(values, 4) < 3 || m_failed) return false;
  if (values[0] == 0 || values[2] == 0 || m_plotter.polygonMode) return true;
  const ImportPoint2 centre = UserPosition();
  const double radius = values[0], t0 = Radians(values[1]);
  // A wedge of a whole turn is the circle: its radius would be cut there and back.
  const bool circle = std::fabs(values[2]) >= 360;
  const double sweep = circle ? std::copysign(2 * kPi, values[2]) : Radians(values[2]);
  const Arc arc = {centre, {radius, 0}, {0, radius}, t0, t0 + sweep};
  if (!ArcInReach(arc)) return true;
  const ImportMatrix toPage = m_plotter.user.Then(m_plotter.turn);
  const ImportPoint2 start = toPage.Map(arc.At(arc.t0).x, arc.At(arc.t0).y);
  const ImportPoint2 end = circle ? start : toPage.Map(arc.At(arc.t1).x, arc.At(arc.t1).y);
  CHpglPolygon wedge;
  wedge.Begin(circle ? start : OnPage(m_plotter.x, m_plotter.y));
  if (!circle) wedge.LineTo(start, true);
  CArcBeziers::AppendPieces(&wedge.PathFrom(start), centre, arc.u, arc.v, arc.t0, arc.t1, toPage,
                            end);
  wedge.Marked(true);
  wedge.CloseSubpolygon(true);
  Paint(std::move(wedge), track == kFill);
  return true;
}

bool CHpglReader::ReadRectangle(Track track, bool relative) {
  double values[2];
  if (Parameters(values, 2) < 2 || m_failed) return false;
  if (m_plotter.polygonMode) return true;
  const ImportPoint2 corner = ToPlotter(values[0], values[1], relative);
  if (!InReach(corner.x, corner.y)) return true;
  const double x = m_plotter.x, y = m_plotter.y;
  if (corner.x == x && corner.y == y) return true;
  CHpglPolygon rectangle;
  rectangle.Begin(OnPage(x, y));
  rectangle.LineTo(OnPage(corner.x, y), true);
  rectangle.LineTo(OnPage(corner.x, corner.y), true);
  rectangle.LineTo(OnPage(x, corner.y), true);
  rectangle.CloseSubpolygon(true);
  Paint(std::move(rectangle), track == kFill);
  return true;
}

bool CHpglReader::ReadBeziers(bool relative) {
  double values[6];
  for (bool any = false;; any = true) {
    int count = 0;
    while (count < 6 && NextParameter(&values[count])) ++count;
    if (count < 6 || m_failed) return any;
    ImportPoint2 points[3];
    for (int i = 0; i < 3; ++i) {
      // A relative curve's three points all count from where it begins.
      points[i] = ToPlotter(values[2 * i], values[2 * i + 1], relative);
      if (!InReach(points[i].x, points[i].y)) return true;
    }
    const ImportPoint2 onPage[3] = {OnPage(points[0].x, points[0].y),
                                    OnPage(points[1].x, points[1].y),
                                    OnPage(points[2].x, points[2].y)};
    if (m_plotter.polygonMode) {
      PolygonPathFromPen().CurveTo(onPage[0].x, onPage[0].y, onPage[1].x, onPage[1].y, onPage[2].x,
                                   onPage[2].y);
      m_polygon.Marked(m_plotter.penDown);
      if (!m_polygon.Fits()) TooComplex();
    } else if (PenDraws()) {
      CurveTo(onPage);
    }
    m_plotter.x = points[2].x;
    m_plotter.y = points[2].y;
  }
}

void CHpglReader::ReadPolygonMode(int mode) {
  Plotter& p = m_plotter;
  if (mode == 0) {
    EndRun();
    m_polygon.Begin(OnPage(p.x, p.y));
    p.subpolygonX = p.x, p.subpolygonY = p.y;
    p.polygonMode = true;
    m_filledShown = false;
    return;
  }
  if (!p.polygonMode || (mode != 1 && mode != 2)) return;
  // The pen comes back to the subpolygon's start with the piece that closes it.
  if (!m_polygon.BreakPending()) p.x = p.subpolygonX, p.y = p.subpolygonY;
  m_polygon.CloseSubpolygon(p.penDown);
  p.polygonMode = mode == 1;
  if (!m_polygon.Fits()) TooComplex();
}

void CHpglReader::AddToPolygon(double x, double y) {
  if (m_polygon.BreakPending()) m_plotter.subpolygonX = x, m_plotter.subpolygonY = y;
  m_polygon.LineTo(OnPage(x, y), m_plotter.penDown);
  if (!m_polygon.Fits()) TooComplex();
}

CImportPath& CHpglReader::PolygonPathFromPen() {
  Plotter& p = m_plotter;
  if (m_polygon.BreakPending()) p.subpolygonX = p.x, p.subpolygonY = p.y;
  return m_polygon.PathFrom(OnPage(p.x, p.y));
}

void CHpglReader::Paint(CHpglPolygon&& shape, bool filled) {
  // The shape goes into the buffer; edged right after it was filled it is already there.
  const bool bordersFill = !filled && m_filledShown && shape == m_polygon;
  m_polygon = std::move(shape);
  if (filled)
    FillPolygon(m_polygon);
  else if (!bordersFill)
    EdgePolygon(m_polygon);
}

void CHpglReader::FillPolygon(const CHpglPolygon& polygon) {
  const std::vector<ImportPathPoint>& points = polygon.Points();
  for (size_t i = 0; i < points.size() && !m_failed; ++i) {
    const ImportPathPoint& p = points[i];
    if (i == 0) {
      BeginRun(kFill, p.x, p.y);
    } else if (IsSubpathStart(p.flags)) {
      SubpathTo(p.x, p.y);
    } else if (IsControlPoint(p.flags) && i + 2 < points.size()) {
      CurveTo({{p.x, p.y}, {points[i + 1].x, points[i + 1].y}, {points[i + 2].x, points[i + 2].y}});
      i += 2;
    } else {
      LineTo(p.x, p.y);
    }
  }
  EndRun(true);
  m_filledShown = true;
}

void CHpglReader::EdgePolygon(const CHpglPolygon& polygon) {
  const std::vector<ImportPathPoint>& points = polygon.Points();
  // Pieces drawn with the pen up add nothing, yet take their time.
  m_edgeWork += points.size();
  if (m_edgeWork > kMostEdgeWork) {
    TooComplex();
    return;
  }
  size_t from = 0;  // where the next piece begins
  for (size_t i = 0; i < points.size() && !m_failed; ++i) {
    const ImportPathPoint& p = points[i];
    if (IsSubpathStart(p.flags)) {
      EndRun();
      from = i;
      continue;
    }
    const bool curve = IsControlPoint(p.flags) && i + 2 < points.size();
    const size_t end = curve ? i + 2 : i;
    if (!polygon.PenDown(end)) {
      EndRun();
    } else {
      if (!m_run.open) BeginRun(kOutline, points[from].x, points[from].y);
      if (curve)
        CurveTo({{p.x, p.y}, {points[i + 1].x, points[i + 1].y}, {points[end].x, points[end].y}});
      else
        LineTo(p.x, p.y);
    }
    from = i = end;
  }
  EndRun();
}

bool CHpglReader::FillFollows() const {
  size_t at = m_at;
  for (int command = 0; command <= kMostPenChoices; ++command) {
    while (at < m_size && !IsLetter(m_data[at])) {
      const char ch = m_data[at++];
      if (!IsDigit(ch) && ch != ';' && ch != ',' && ch != '.' && ch != '-' && ch != '+' &&
          ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n')
        return false;
    }
    if (at + 1 >= m_size || !IsLetter(m_data[at + 1])) return false;
    const int next = Code(Upper(m_data[at]), Upper(m_data[at + 1]));
    if (next == Code('F', 'P')) return true;
    if (!IsOneOf(kPenChoices, next)) return false;
    at += 2;
  }
  return false;
}

void CHpglReader::BeginRun(Track track, double x, double y) {
  EndRun();
  m_filledShown = false;
  m_run = Run();
  m_run.open = true;
  m_run.track = track;
  m_run.startX = m_run.lastX = x;
  m_run.startY = m_run.lastY = y;
  const Ink ink = {m_plotter.pen, ColourOf(track)};
  m_run.pen = &m_pens[ink];
  if (!AddPoints(1)) return;
  Drawn(x, y);
  if (!m_drawing) return;
  if (!m_run.pen->listed) m_penOrder.push_back(ink);
  m_run.pen->listed = true;
  m_run.path = &PathOfNewRun(*m_run.pen, track);
  m_run.path->MoveTo(x / kUnitsPerMillimetre, y / kUnitsPerMillimetre);
}

inline void CHpglReader::LineTo(double x, double y) {
  if (!AddPoints(1)) return;
  Drawn(x, y);
  if (m_drawing) m_run.path->LineTo(x / kUnitsPerMillimetre, y / kUnitsPerMillimetre);
  m_run.lastX = x;
  m_run.lastY = y;
}

void CHpglReader::CurveTo(const ImportPoint2 (&points)[3]) {
  if (!AddPoints(3)) return;
  Drawn(points[2].x, points[2].y);
  if (m_drawing) {
    m_run.path->CurveTo(points[0].x / kUnitsPerMillimetre, points[0].y / kUnitsPerMillimetre,
                        points[1].x / kUnitsPerMillimetre, points[1].y / kUnitsPerMillimetre,
                        points[2].x / kUnitsPerMillimetre, points[2].y / kUnitsPerMillimetre);
  }
  m_run.lastX = points[2].x;
  m_run.lastY = points[2].y;
}

void CHpglReader::ArcTo(const Arc& arc, double endX, double endY) {
  if (!AddPoints(3 * CArcBeziers::Pieces(arc.t1 - arc.t0))) return;
  Drawn(endX, endY);
  if (m_drawing) {
    const double mm = 1 / kUnitsPerMillimetre;
    CArcBeziers::AppendPieces(m_run.path, arc.centre, arc.u, arc.v, arc.t0, arc.t1,
                              m_plotter.user.Then(m_plotter.turn).Then(ImportMatrix::Scale(mm, mm)),
                              {endX / kUnitsPerMillimetre, endY / kUnitsPerMillimetre});
  }
  m_run.lastX = endX;
  m_run.lastY = endY;
}

void CHpglReader::SubpathTo(double x, double y) {
  CloseSubpath();
  if (!AddPoints(1)) return;
  Drawn(x, y);
  if (m_drawing) m_run.path->MoveTo(x / kUnitsPerMillimetre, y / kUnitsPerMillimetre);
  m_run.startX = m_run.lastX = x;
  m_run.startY = m_run.lastY = y;
}

void CHpglReader::CloseSubpath() {
  const Run& run = m_run;
  // Closing adds a line back to the start unless the sub-path ends on it.
  if (run.lastX / kUnitsPerMillimetre != run.startX / kUnitsPerMillimetre ||
      run.lastY / kUnitsPerMillimetre != run.startY / kUnitsPerMillimetre) {
    if (!AddPoints(1)) return;
  }
  if (m_drawing) m_run.path->Close();
}

void CHpglReader::EndRun(bool close) {
  Run& run = m_run;
  if (!run.open) return;
  run.open = false;
  if (close || (std::fabs(run.lastX - run.startX) <= kClosingDistance &&
                std::fabs(run.lastY - run.startY) <= kClosingDistance))
    CloseSubpath();
  if (!m_drawing) PlanRun(run.pen->tracks[run.track], run.points, run.track == kFill);
}

inline bool CHpglReader::AddPoints(size_t count) {
  m_run.points += count;
  if (m_drawing) return true;  // counted by the first pass
  m_points += count;
  const size_t onPen = m_run.pen->points += count;
  if (m_run.points <= CImportedDrawing::kMostCurvePoints && onPen <= CImportPath::kMaxPoints &&
      m_points <= CImportedDrawing::kMaxTotalPoints && m_pens.size() <= kMostPens)
    return true;
  TooComplex();
  return false;
}

void CHpglReader::PlanRun(Curves& curves, size_t points, bool own) {
  own = own && m_ownFills < CImportedDrawing::kMostCurves;
  m_ownFills += own;
  if (curves.pieces.empty() || own ||
      curves.pieces.back().points + points > CImportedDrawing::kMostCurvePoints)
    curves.pieces.push_back({curves.runs, 0});
  curves.pieces.back().points += points;
  ++curves.runs;
}

CImportPath& CHpglReader::PathOfNewRun(Pen& pen, Track track) {
  Curves& curves = pen.tracks[track];
  const size_t next = curves.paths.size();
  if (curves.paths.empty() ||
      (next < curves.pieces.size() && curves.pieces[next].firstRun == curves.runs)) {
    curves.paths.emplace_back();
    if (next < curves.pieces.size()) curves.paths.back().Reserve(curves.pieces[next].points);
  }
  ++curves.runs;
  return curves.paths.back();
}

void CHpglReader::SkipEscape() {
  ++m_at;
  if (AtEnd()) return;
  const char kind = m_data[m_at++];
  if (kind == '.') {
    // Device control: ESC . letter, some with parameters up to a colon.
    if (!AtEnd()) ++m_at;
    size_t at = m_at;
    while (at < m_size && (IsDigit(m_data[at]) || m_data[at] == ';')) ++at;
    if (at < m_size && m_data[at] == ':') m_at = at + 1;
  } else if (kind == '%') {
    // Printer language switches (ESC %-12345X, ESC %0B): up to their letter.
    while (!AtEnd() && !IsLetter(m_data[m_at])) ++m_at;
    if (!AtEnd()) ++m_at;
  }
}

void CHpglReader::SkipLabel() {
  while (!AtEnd() && m_data[m_at] != m_plotter.labelEnd) m_line += m_data[m_at++] == '\n';
  if (!AtEnd()) ++m_at;
  LeftOut(&m_report->texts);
}
