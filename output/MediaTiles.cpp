#include "output/MediaTiles.h"

#include <algorithm>
#include <cmath>

#include "model/document/SegArray.h"
#include "output/CutSettings.h"

namespace {

// A job that passes the media by less than this needs no tile of its own: float noise.
const float kSlack = 0.01f;

// The media's steps along one axis that it takes to reach beyond the job's start (before) and
// end (after). The media steps no further back than the origin, where the last step back stops:
// what lies before it is never reached.
struct AxisTiles {
  int before, after;
};

AxisTiles TilesAlong(float jobStart, float jobEnd, float mediaStart, float mediaEnd, float step) {
  AxisTiles tiles = {0, 0};
  if (step <= 0.0f) return tiles;
  const float reached = std::max(jobStart, 0.0f);
  if (reached < mediaStart - kSlack)
    tiles.before = static_cast<int>(std::ceil((mediaStart - reached - kSlack) / step));
  if (jobEnd > mediaEnd + kSlack)
    tiles.after = static_cast<int>(std::ceil((jobEnd - mediaEnd - kSlack) / step));
  return tiles;
}

}  // namespace

CMediaTiles::CMediaTiles(const CFRect& job, const CFRect& media, float overlap)
    : m_media(media),
      m_stepX(media.right - media.left - overlap),
      m_stepY(media.bottom - media.top - overlap) {
  const AxisTiles across = TilesAlong(job.left, job.right, media.left, media.right, m_stepX);
  const AxisTiles down = TilesAlong(job.top, job.bottom, media.top, media.bottom, m_stepY);
  m_columns = across.before + 1 + across.after;
  m_rows = down.before + 1 + down.after;
  m_column = across.before + 1;
  m_row = down.before + 1;
}

CFRect CMediaTiles::GetTile(int column, int row) const {
  const float left = std::max(m_media.left + static_cast<float>(column - m_column) * m_stepX, 0.0f);
  const float top = std::max(m_media.top + static_cast<float>(row - m_row) * m_stepY, 0.0f);
  return CFRect(left, top, left + m_media.right - m_media.left, top + m_media.bottom - m_media.top);
}

CMediaTiles CMediaTiles::OfJob(CSegArray* job, const CCutSettings& settings) {
  CFRect bounds = settings.m_mediaRect;
  if (job) job->GetBounds(&bounds, FALSE);
  return CMediaTiles(bounds, settings.m_mediaRect, static_cast<float>(settings.m_pageGaps));
}
