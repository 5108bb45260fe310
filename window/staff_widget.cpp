#include "window/staff_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "display/twips.h"

namespace melira {
namespace {

QPoint PixelPoint(float x_twips, float y_twips) {
  return {PixelsFromTwips(x_twips), PixelsFromTwips(y_twips)};
}

}  // namespace

StaffWidget::StaffWidget(const StaffPicture& staff, const PictureCache& pictures, QWidget* parent)
    : QWidget(parent), staff_(staff), pictures_(pictures) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void StaffWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);

  painter.setPen(QPen(Qt::black, 0));
  const auto draw_line = [&](const LineElement& line) {
    if (line.Visible) painter.drawLine(PixelPoint(line.X1, line.Y1), PixelPoint(line.X2, line.Y2));
  };
  staff_.Line1.ForEachLoaded(draw_line);
  staff_.Line2.ForEachLoaded(draw_line);

  // Multiplying keeps what lies under the pictures' white and greys.
  painter.setCompositionMode(QPainter::CompositionMode_Multiply);
  const auto draw_image = [&](const ImageElement& image) {
    if (!image.Visible || !image.Picture) return;
    if (const QImage* picture = pictures_.Image(*image.Picture)) {
      painter.drawImage(PixelPoint(image.Left, image.Top), *picture);
    }
  };
  staff_.klic.ForEachLoaded(draw_image);
  staff_.pictures.ForEachLoaded(draw_image);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  const int dot = PixelsFromTwips(kDotSize);
  staff_.Shape1.ForEachLoaded([&](const ShapeElement& shape) {
    if (shape.Visible) painter.drawEllipse(QRect(PixelPoint(shape.Left, shape.Top), QSize(dot, dot)));
  });
}

void StaffWidget::mouseReleaseEvent(QMouseEvent* event) {
  emit released(TwipsFromPixels(event->position().x()));
}

}  // namespace melira
