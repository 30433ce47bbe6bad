#include "addons/importfilter/ImportColour.h"

#include <algorithm>
#include <cmath>

DWORD CImportColour::Rgb(double red, double green, double blue) {
  auto byte = [](double v) { return static_cast<DWORD>(std::lround(Unit(v) * 255)); };
  return byte(red) << 16 | byte(green) << 8 | byte(blue);
}

DWORD CImportColour::Cmyk(double cyan, double magenta, double yellow, double black, double tint) {
  const double k = black * tint;
  return Rgb(ChannelOfInk(cyan * tint, k), ChannelOfInk(magenta * tint, k),
             ChannelOfInk(yellow * tint, k));
}

double CImportColour::ChannelOfInk(double ink, double black) {
  return 1 - std::min(1.0, Unit(ink) + Unit(black));
}

double CImportColour::Unit(double v) {
  return std::isfinite(v) ? std::min(1.0, std::max(0.0, v)) : 0.0;
}
