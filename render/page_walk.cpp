#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cmath>

#include "render/page_canvas.h"

namespace melira {

double TextWidth(std::string_view utf8, double size) {
  // In pixels of the canvas's own units, which are points: a point size
  // would be scaled by the device's resolution a second time.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(static_cast<int>(std::lround(size)));
  return QFontMetricsF(font).horizontalAdvance(
      QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void WalkPage(const Page& page, double width, double height, PageCanvas& canvas) {
  canvas.BeginPage(width, height);
  for (const PageLine& line : page.lines) canvas.DrawLine(line);
  for (const PageSymbol& symbol : page.symbols) canvas.DrawSymbol(symbol);
  for (const PageText& text : page.texts) {
    const double size = std::round(text.size);
    canvas.DrawText({text.text, text.x - TextWidth(text.text, size) / 2, text.y, size});
  }
  canvas.EndPage();
}

void WalkPages(const PagePicture& pages, PageCanvas& canvas) {
  for (const Page& page : pages.pages) WalkPage(page, pages.page_width, pages.page_height, canvas);
}

}  // namespace melira
