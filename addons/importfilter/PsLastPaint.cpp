#include "addons/importfilter/PsLastPaint.h"

#include <algorithm>
#include <utility>

#include "model/geometry/PointRecord.h"

namespace {

const uint64_t kFnvOffset = 14695981039346656037ull;
const uint64_t kFnvPrime = 1099511628211ull;

uint64_t Mix(uint64_t hash, const void* bytes, size_t count) {
  const unsigned char* at = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < count; ++i) hash = (hash ^ at[i]) * kFnvPrime;
  return hash;
}

}  // namespace

CPsLastPaint::~CPsLastPaint() {
  m_budget->Release((m_painted.capacity() + m_prints.capacity()) * sizeof(uint64_t));
}

uint64_t CPsLastPaint::SubpathPrint(const ImportPathPoint* points, size_t count) {
  // A line back to the start (or the point a close adds there) and lines of no length are left
  // out: programs close the fill and the border of one shape differently.
  while (count > 1 && IsOnCurvePoint(points[count - 1].flags) &&
         points[count - 1].x == points[0].x && points[count - 1].y == points[0].y)
    --count;
  uint64_t hash = kFnvOffset;
  for (size_t i = 0; i < count; ++i) {
    const ImportPathPoint& p = points[i];
    if (i > 0 && IsOnCurvePoint(p.flags) && p.x == points[i - 1].x && p.y == points[i - 1].y)
      continue;
    const unsigned char control = IsControlPoint(p.flags) ? 1 : 0;
    hash = Mix(hash, &p.x, sizeof p.x);
    hash = Mix(hash, &p.y, sizeof p.y);
    hash = Mix(hash, &control, 1);
  }
  return hash;
}

bool CPsLastPaint::Fingerprint(const CImportPath& path) {
  if (m_printsGeneration == path.Generation() && !m_prints.empty()) return true;
  const std::vector<ImportPathPoint>& points = path.Points();
  if (!m_budget->Work(points.size())) return false;
  std::vector<uint64_t> prints;
  for (size_t begin = 0, end; begin < points.size(); begin = end) {
    end = begin + 1;
    while (end < points.size() && !IsSubpathStart(points[end].flags)) ++end;
    if (end - begin > 1) prints.push_back(SubpathPrint(&points[begin], end - begin));
  }
  Keep(&prints);
  m_printsGeneration = path.Generation();
  return !m_budget->Exhausted();
}

void CPsLastPaint::Keep(std::vector<uint64_t>* prints) {
  m_budget->Release(m_prints.capacity() * sizeof(uint64_t));
  std::vector<uint64_t>().swap(m_prints);
  if (m_budget->Charge(prints->capacity() * sizeof(uint64_t))) m_prints.swap(*prints);
}

bool CPsLastPaint::Repeats(const CImportPath& path, bool filled, const CPsOutlines::Clip& clip) {
  if (m_painted.empty() || clip != m_clip) return false;
  if (path.Generation() == m_generation) return true;
  if (!Fingerprint(path) || m_prints.empty()) return false;
  if (m_prints == m_painted) return true;
  // A stroke of the filled path's next sub-paths.
  if (filled || !m_filled || m_prints.size() > m_painted.size() - m_stroked ||
      !std::equal(m_prints.begin(), m_prints.end(), m_painted.begin() + m_stroked))
    return false;
  m_stroked += m_prints.size();
  return true;
}

void CPsLastPaint::Added(const CImportPath& path, bool filled, bool shaped,
                         const CPsOutlines::Clip& clip, size_t first, size_t end) {
  if (!Fingerprint(path)) return;
  m_budget->Release(m_painted.capacity() * sizeof(uint64_t));
  m_painted = std::move(m_prints);  // the memory paid for goes with it
  std::vector<uint64_t>().swap(m_prints);
  m_printsGeneration = 0;
  m_generation = path.Generation();
  m_stroked = 0;
  m_clip = clip;
  m_filled = filled;
  m_shaped = shaped;
  m_first = first;
  m_end = end;
}
