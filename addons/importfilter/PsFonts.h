// CPsFonts: the fonts of one PostScript read that it can draw: TrueType fonts embedded as Type 42
// (their tables in the sfnts strings), read by the program's own TrueType reader. A font is an
// index (1 up; 0 stands for every font the read cannot draw, Type 1 and the printer's own, whose
// text is counted as left out). Scaling or transforming a font makes a new index that shares the
// tables and the glyph outlines read so far: a glyph shown again and again is read once. Each font
// keeps, by character code, the glyph its encoding and glyph names give, and its matrix from glyph
// units to user space (the units per em, then the font's own matrix).
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "addons/importfilter/ImportMatrix.h"
#include "model/geometry/PointRecord.h"

class CTrueTypeFile;
class CPsBudget;

class CPsFonts {
public:
  static const int kNoFont = 0;
  static const WORD kNoGlyph = 0xFFFF;
  // Fonts and scaled copies a read may make; past them fonts are not drawn.
  static const size_t kMostFonts = 4096;

  // A glyph's outline as the reader gave it (cubic pieces, font units), read once, and whether the
  // nonzero rule fills it as the even-odd rule does (-1 until a fill has told): winding numbers
  // keep under any placement, so one answer holds for every size and place.
  struct Glyph {
    std::vector<POINTREC> points;
    int fillsAlike = -1;
  };
  using Outlines = std::unordered_map<WORD, Glyph>;

  struct Font {
    std::shared_ptr<CTrueTypeFile> file;
    std::shared_ptr<Outlines> outlines;
    std::array<WORD, 256> glyphs;
    ImportMatrix matrix;
    // The advance of a character in glyph units (a code without a glyph advances as glyph 0).
    WORD Advance(BYTE code) const;
  };

  explicit CPsFonts(CPsBudget* budget) : m_budget(budget) {}

  // A Type 42 font from its tables, the glyph of each code and its own matrix; kNoFont when the
  // tables do not read or the read has made too many fonts.
  int Add(std::vector<BYTE> tables, const std::array<WORD, 256>& glyphs,
          const ImportMatrix& fontMatrix);
  // A copy of the font whose matrix is followed by the change (scalefont, makefont).
  int Transformed(int font, const ImportMatrix& change);
  // Null for kNoFont or an index the read never made.
  const Font* Get(int font) const;
  // The matrix from a character space of 1000 units to the em to user space: the font's own
  // scale, or, for a font the read cannot draw, that of a standard font not yet scaled.
  ImportMatrix ThousandthsMatrix(int font) const;

  // A glyph's outline (empty for a blank or a glyph that does not read); null when the memory it
  // would hold is not there.
  Glyph* Outline(const Font& font, WORD glyph);

  // The font directory: definefont files a font under a name, findfont looks it up.
  void Define(int name, int font) { m_directory[name] = font; }
  int Find(int name) const;

private:
  int Keep(Font font);

  CPsBudget* m_budget;
  std::vector<Font> m_fonts;
  std::unordered_map<int, int> m_directory;
};
