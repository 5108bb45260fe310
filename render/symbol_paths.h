#ifndef MELIRA_RENDER_SYMBOL_PATHS_H_
#define MELIRA_RENDER_SYMBOL_PATHS_H_

#include <QPainterPath>

#include "display/symbols.h"

namespace melira {

// The filled outline of `symbol` in staff spaces around its origin (see
// Symbol), lying within BoxOf(symbol): one closed path without crossing
// edges, its hollows cut out, to be filled and never stroked, at any scale.
// DrawSymbol's path, element for element, as the build wrote it down
// (render/baked_outlines.h): made on first ask (safe from any thread) in
// well under a millisecond and the same for the life of the program. The
// staff strip, its bitmaps, the pages and the PDF all draw the notation
// from these.
const QPainterPath& SymbolPath(Symbol symbol);

}  // namespace melira

#endif  // MELIRA_RENDER_SYMBOL_PATHS_H_
