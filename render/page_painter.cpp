#include "render/page_painter.h"

#include <QFont>

#include "render/symbol_paths.h"
#include "render/tints.h"

namespace melira {

void PaintPage(QPainter& painter, const Page& page, double page_width, double page_height,
               double device_per_point) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(device_per_point, device_per_point);
  painter.fillRect(QRectF(0, 0, page_width, page_height), Qt::white);

  for (const PageLine& line : page.lines) {
    painter.setPen(QPen(TintColour(line.tint), line.thickness, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
  }

  painter.setPen(Qt::NoPen);
  for (const PageSymbol& symbol : page.symbols) {
    painter.save();
    painter.translate(symbol.x, symbol.y);
    painter.scale(symbol.scale, symbol.scale);
    painter.fillPath(SymbolPath(symbol.symbol), TintColour(symbol.tint));
    painter.restore();
  }

  painter.setPen(Qt::black);
  for (const PageText& text : page.texts) {
    // In pixels of the painter's own units, which are points here: a point
    // size would be scaled by the device's resolution a second time.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(text.size));
    painter.setFont(font);
    const QString shown = QString::fromStdString(text.text);
    const double width = QFontMetricsF(font).horizontalAdvance(shown);
    painter.drawText(QPointF(text.x - width / 2, text.y), shown);
  }
  painter.restore();
}

}  // namespace melira
