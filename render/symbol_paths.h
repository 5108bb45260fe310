#ifndef MELIRA_RENDER_SYMBOL_PATHS_H_
#define MELIRA_RENDER_SYMBOL_PATHS_H_

#include <QPainterPath>

#include "display/symbols.h"

namespace melira {

// The filled outline of `symbol` in staff spaces around its origin (see
// Symbol), lying within BoxOf(symbol): one closed path without crossing
// edges, its hollows cut out, to be filled and never stroked, at any scale.
// Built on first ask (each symbol apart, safe from any thread) and the same
// for the life of the program; the staff
// strip, its bitmaps and the pages all draw the notation from these.
const QPainterPath& SymbolPath(Symbol symbol);

}  // namespace melira

#endif  // MELIRA_RENDER_SYMBOL_PATHS_H_
