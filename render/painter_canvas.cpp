/*
 * Turns each canvas call straight into QPainter calls, in points, under the one scale that
 * BeginPage sets. BeginPage's save and EndPage's restore must pair, with the drawing calls between
 * them.
 */
#include "render/painter_canvas.h"

#include <QFont>
#include <cmath>

#include "render/symbol_paths.h"
#include "render/tints.h"

namespace melira {

void PainterCanvas::BeginPage(double width, double height) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.scale(device_per_point_, device_per_point_);
  painter_.fillRect(QRectF(0, 0, width, height), Qt::white);
}

void PainterCanvas::DrawLine(const PageLine& line) {
  // Flat caps end the line exactly at its end points; a pen's default square cap would add half
  // the thickness at each end.
  painter_.setPen(QPen(TintColour(line.tint), line.thickness, Qt::SolidLine, Qt::FlatCap));
  painter_.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
}

void PainterCanvas::DrawSymbol(const PageSymbol& symbol) {
  // Saved so that one symbol's shift and scale do not add to the next one's.
  painter_.save();
  painter_.translate(symbol.x, symbol.y);
  painter_.scale(symbol.scale, symbol.scale);
  painter_.fillPath(SymbolPath(symbol.symbol), TintColour(symbol.tint));
  painter_.restore();
}

void PainterCanvas::DrawText(const PlacedText& text) {
  // Pixels of the painter's units, which are points here (see TextWidth).
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(static_cast<int>(std::lround(text.size)));
  painter_.setFont(font);
  painter_.setPen(Qt::black);
  painter_.drawText(QPointF(text.left, text.baseline),
                    QString::fromUtf8(text.utf8.data(), static_cast<qsizetype>(text.utf8.size())));
}

void PainterCanvas::EndPage() { painter_.restore(); }

}  // namespace melira
