#include "addons/importfilter/HpglPolygon.h"

#include "addons/importfilter/ImportedDrawing.h"

const size_t CHpglPolygon::kMostPoints = CImportedDrawing::kMostCurvePoints;

void CHpglPolygon::Begin(ImportPoint2 at) {
  Clear();
  m_path.MoveTo(at.x, at.y);
  Marked(false);
}

void CHpglPolygon::Clear() {
  m_path.Clear();
  m_penDown.clear();
  m_break = false;
}

CImportPath& CHpglPolygon::PathFrom(ImportPoint2 pen) {
  if (m_break) {
    m_path.MoveTo(pen.x, pen.y);
    Marked(false);
    m_break = false;
  }
  return m_path;
}

void CHpglPolygon::Marked(bool penDown) { m_penDown.resize(m_path.Size(), penDown); }

void CHpglPolygon::LineTo(ImportPoint2 to, bool penDown) {
  if (m_break) {
    PathFrom(to);
    return;
  }
  m_path.LineTo(to.x, to.y);
  Marked(penDown);
}

void CHpglPolygon::CloseSubpolygon(bool penDown) {
  if (m_break || !m_path.HasCurrentPoint()) return;
  m_path.Close();
  Marked(penDown);
  m_break = true;
}

bool CHpglPolygon::operator==(const CHpglPolygon& other) const {
  const std::vector<ImportPathPoint>& mine = Points();
  const std::vector<ImportPathPoint>& theirs = other.Points();
  if (mine.size() != theirs.size() || m_penDown != other.m_penDown) return false;
  for (size_t i = 0; i < mine.size(); ++i) {
    if (mine[i].x != theirs[i].x || mine[i].y != theirs[i].y || mine[i].flags != theirs[i].flags)
      return false;
  }
  return true;
}
