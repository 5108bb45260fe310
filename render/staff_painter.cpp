#include "render/staff_painter.h"

#include "display/twips.h"
#include "render/tints.h"

namespace melira {
namespace {

QPoint PixelPoint(float x_twips, float y_twips) {
  return {PixelsFromTwips(x_twips), PixelsFromTwips(y_twips)};
}

}  // namespace

void PaintStaff(QPainter& painter, const QRect& area, const StaffPicture& staff,
                const PictureCache& pictures) {
  painter.fillRect(area, Qt::white);

  const auto draw_line = [&](const LineElement& line) {
    if (!line.Visible) return;
    painter.setPen(QPen(TintColour(line.tint), 0));
    painter.drawLine(PixelPoint(line.X1, line.Y1), PixelPoint(line.X2, line.Y2));
  };
  staff.staff_and_bar_lines.ForEachLoaded(draw_line);
  staff.ledger_lines.ForEachLoaded(draw_line);

  // Multiplying keeps what lies under the pictures' white and greys.
  painter.setCompositionMode(QPainter::CompositionMode_Multiply);
  const auto draw_image = [&](const ImageElement& image) {
    if (!image.Visible || !image.Picture) return;
    if (const QImage* picture = pictures.Image(*image.Picture, image.tint)) {
      painter.drawImage(PixelPoint(image.Left, image.Top), *picture);
    }
  };
  staff.clef.ForEachLoaded(draw_image);
  staff.pictures.ForEachLoaded(draw_image);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const int dot = PixelsFromTwips(kDotSize);
  staff.dots.ForEachLoaded([&](const DotElement& shape) {
    if (!shape.Visible) return;
    painter.setBrush(TintColour(shape.tint));
    painter.drawEllipse(QRect(PixelPoint(shape.Left, shape.Top), QSize(dot, dot)));
  });
  painter.restore();
}

QImage RenderStaff(const StaffPicture& staff, PictureCache& pictures, QSize size) {
  pictures.Prepare(staff);
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  PaintStaff(painter, image.rect(), staff, pictures);
  return image;
}

}  // namespace melira
