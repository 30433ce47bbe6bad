// CMediaTiles: how a job larger than the media falls into media-sized tiles. The media steps over
// the job by its size less the overlap ("PageGaps"), as the adjustments page's arrow buttons move
// it; the tiles are the places the media takes from where it lies now until the job is covered,
// column by column and row by row. The output cuts only what lies on the media, so a user must
// know how many tiles there are and which one the media covers.
//
// Everything is in page units (millimetres, y downward). An overlap that leaves no step (the media
// would not move) gives a single tile.
#pragma once

#include "model/geometry/FRect.h"

class CSegArray;
struct CCutSettings;

class CMediaTiles {
public:
  CMediaTiles(const CFRect& job, const CFRect& media, float overlap);
  // The tiles of a job's blocks on the settings' media with their overlap; an empty job is one
  // tile.
  static CMediaTiles OfJob(CSegArray* job, const CCutSettings& settings);

  int GetColumns() const { return m_columns; }
  int GetRows() const { return m_rows; }
  int GetCount() const { return m_columns * m_rows; }
  bool IsTiled() const { return GetCount() > 1; }
  // The media's tile, each counted from 1: its column, its row, and its number, row by row.
  int GetColumn() const { return m_column; }
  int GetRow() const { return m_row; }
  int GetNumber() const { return (m_row - 1) * m_columns + m_column; }
  // The tile in a column and row (from 1): the media moved there.
  CFRect GetTile(int column, int row) const;

private:
  CFRect m_media;
  float m_stepX, m_stepY;
  int m_columns, m_rows;
  int m_column, m_row;
};
