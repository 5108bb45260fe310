#include "render/symbol_paths.h"

#include <QImage>
#include <QPainter>
#include <array>

#include "render/baked_outlines.h"

namespace melira {

const QPainterPath& SymbolPath(Symbol symbol) {
  // Made from the tables when first drawn, all at once: a fraction of a
  // millisecond, where drawing them takes over 100 ms.
  static const std::array<QPainterPath, kSymbolCount> paths = [] {
    std::array<QPainterPath, kSymbolCount> all;
    for (std::size_t i = 0; i < kSymbolCount; ++i) all[i] = PathOf(kBakedSymbols[i]);
    // A QPainterPath makes its vector form the first time it is filled,
    // in memory its copies share, without a lock: filled once here, the
    // painters of every thread (PNG pages are drawn several at once) only
    // read it.
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QPainterPath& path : all) painter.fillPath(path, Qt::black);
    return all;
  }();
  return paths[static_cast<std::size_t>(symbol)];
}

}  // namespace melira
