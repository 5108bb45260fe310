#ifndef MELIRA_RENDER_BAKED_OUTLINES_H_
#define MELIRA_RENDER_BAKED_OUTLINES_H_

#include <QPainterPath>
#include <array>
#include <span>

#include "display/pictures.h"
#include "display/symbols.h"

namespace melira {

// The outlines of the notation as tables of path elements, written by the
// build (tools/bake_outlines.cpp) from DrawSymbol and ComposeOutline, which
// take Qt's path operations over 100 ms; the program only turns the tables
// into paths. Every coordinate is written so that it reads back as the same
// double.

// One element of a QPainterPath: a move, a line, or a cubic curve's first
// control point followed by two kCurveData elements (the second control
// point and the end).
struct BakedElement {
  enum Kind : unsigned char { kMove, kLine, kCurve, kCurveData };
  Kind kind;
  double x, y;
};

struct BakedOutline {
  std::span<const BakedElement> elements;
  Qt::FillRule fill_rule;
};

// Indexed by Symbol: DrawSymbol(symbol), in staff spaces.
extern const std::array<BakedOutline, kSymbolCount> kBakedSymbols;
// Indexed by PictureId: ComposeOutline(id, every DrawSymbol), in twips.
extern const std::array<BakedOutline, kPictureCount> kBakedPictures;

// The path with exactly the table's elements and fill rule.
QPainterPath PathOf(const BakedOutline& outline);

}  // namespace melira

#endif  // MELIRA_RENDER_BAKED_OUTLINES_H_
