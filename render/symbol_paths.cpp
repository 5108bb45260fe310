#include "render/symbol_paths.h"

#include <array>

#include "render/baked_outlines.h"

namespace melira {

const QPainterPath& SymbolPath(Symbol symbol) {
  // Made from the tables when first drawn, all at once: a fraction of a
  // millisecond, where drawing them takes over 100 ms.
  static const std::array<QPainterPath, kSymbolCount> paths = [] {
    std::array<QPainterPath, kSymbolCount> all;
    for (std::size_t i = 0; i < kSymbolCount; ++i) all[i] = PathOf(kBakedSymbols[i]);
    return all;
  }();
  return paths[static_cast<std::size_t>(symbol)];
}

}  // namespace melira
