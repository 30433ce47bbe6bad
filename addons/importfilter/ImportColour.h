// CImportColour: colours of the files the filter reads as the drawing keeps them (0x00RRGGBB),
// from components between 0 and 1; components outside are taken at the nearer end, and those
// that are no number as 0.
#pragma once

#include <windows.h>

class CImportColour {
public:
  static DWORD Rgb(double red, double green, double blue);
  // Black adds to each ink, as printers lay it on: a channel is gone once its ink and the black
  // reach 1 together (1 - min(1, ink + black)). The tint scales all four inks.
  static DWORD Cmyk(double cyan, double magenta, double yellow, double black, double tint = 1);
  // One channel of red, green and blue from its ink and the black.
  static double ChannelOfInk(double ink, double black);
  // A component as colours take it: between 0 and 1, no number as 0.
  static double Unit(double v);
};
