#ifndef MELIRA_RENDER_SYMBOL_DRAWING_H_
#define MELIRA_RENDER_SYMBOL_DRAWING_H_

#include <QPainterPath>

#include "display/symbols.h"

namespace melira {

// Draws the filled outline of `symbol` in staff spaces around its origin
// (see Symbol), lying within BoxOf(symbol): one closed path without
// crossing edges, its hollows cut out, to be filled and never stroked, at
// any scale. Heads and digits are engraved from ellipses, polygons and
// broad-pen strokes, which takes Qt's path operations over 100 ms for all
// of them: the build runs this once (tools/bake_outlines.cpp) and the
// program draws the outlines it wrote down (render/symbol_paths.h). The
// same symbol always gives the same path, element for element.
QPainterPath DrawSymbol(Symbol symbol);

}  // namespace melira

#endif  // MELIRA_RENDER_SYMBOL_DRAWING_H_
