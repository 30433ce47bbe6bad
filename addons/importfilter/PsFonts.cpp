#include "addons/importfilter/PsFonts.h"

#include <memory>
#include <utility>

#include "addons/importfilter/PsBudget.h"
#include "model/geometry/Contour.h"
#include "text/TrueTypeFile.h"

WORD CPsFonts::Font::Advance(BYTE code) const {
  return file->GetAdvanceWidth(glyphs[code] == kNoGlyph ? 0 : glyphs[code]);
}

int CPsFonts::Add(std::vector<BYTE> tables, const std::array<WORD, 256>& glyphs,
                  const ImportMatrix& fontMatrix) {
  if (m_fonts.size() >= kMostFonts || !m_budget->Charge(tables.size())) return kNoFont;
  auto file = std::make_shared<CTrueTypeFile>();
  if (!file->OpenBytes(std::move(tables))) return kNoFont;
  const double em = file->GetMetrics().unitsPerEm;
  Font font = {file, std::make_shared<Outlines>(), glyphs,
               ImportMatrix::Scale(1 / em, 1 / em).Then(fontMatrix)};
  return Keep(std::move(font));
}

int CPsFonts::Transformed(int font, const ImportMatrix& change) {
  const Font* base = Get(font);
  if (!base || m_fonts.size() >= kMostFonts) return kNoFont;
  Font copy = *base;
  copy.matrix = base->matrix.Then(change);
  return copy.matrix.IsFinite() ? Keep(std::move(copy)) : kNoFont;
}

CPsFonts::Glyph* CPsFonts::Outline(const Font& font, WORD glyph) {
  auto found = font.outlines->find(glyph);
  if (found != font.outlines->end()) return &found->second;
  std::unique_ptr<CContour> contour(font.file->GetGlyphByIndex(glyph));
  Glyph read;
  if (contour) read.points = contour->GetPoints();
  if (!m_budget->Charge(sizeof(Glyph) + read.points.size() * sizeof(POINTREC))) return nullptr;
  return &font.outlines->emplace(glyph, std::move(read)).first->second;
}

const CPsFonts::Font* CPsFonts::Get(int font) const {
  return font >= 1 && static_cast<size_t>(font) <= m_fonts.size() ? &m_fonts[font - 1] : nullptr;
}

ImportMatrix CPsFonts::ThousandthsMatrix(int font) const {
  const Font* drawn = Get(font);
  if (!drawn) return ImportMatrix::Scale(0.001, 0.001);
  const double thousandth = drawn->file->GetMetrics().unitsPerEm / 1000.0;
  return ImportMatrix::Scale(thousandth, thousandth).Then(drawn->matrix);
}

int CPsFonts::Find(int name) const {
  const auto found = m_directory.find(name);
  return found == m_directory.end() ? kNoFont : found->second;
}

int CPsFonts::Keep(Font font) {
  if (!m_budget->Charge(sizeof(Font))) return kNoFont;
  m_fonts.push_back(std::move(font));
  return static_cast<int>(m_fonts.size());
}
