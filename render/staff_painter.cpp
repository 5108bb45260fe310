#include "render/staff_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>

#include "display/symbols.h"
#include "display/twips.h"
#include "render/picture_artwork.h"
#include "render/symbol_paths.h"
#include "render/tints.h"

namespace melira {
namespace {

// The face the staff's texts are set in: a bold serif, as engraved time
// signatures are, and one that comes with the program's packages.
QFont TextFont() {
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setStyleHint(QFont::Serif);
  font.setBold(true);
  return font;
}

template <typename Pixel>
void PaintText(QPainter& painter, const TextElement& element, double device_per_twip,
               const Pixel& pixel) {
  if (element.text.empty()) return;
  QFont font = TextFont();
  // Digits stand about 0,7 of the font's size; measuring them sizes the
  // face whatever font the system gives.
  constexpr double kProbeSize = 100;
  font.setPixelSize(static_cast<int>(kProbeSize));
  const double digit_height = QFontMetricsF(font).tightBoundingRect(QStringLiteral("0")).height();
  if (digit_height <= 0) return;
  const double height = element.Height * device_per_twip;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(kProbeSize * height / digit_height))));
  const QFontMetricsF metrics(font);
  const QRectF box(pixel(element.Left), pixel(element.Top), element.Width * device_per_twip,
                   height);
  const QString text =
      metrics.elidedText(QString::fromStdString(element.text), Qt::ElideRight, box.width());
  const double digit = metrics.tightBoundingRect(QStringLiteral("0")).height();
  const double left =
      element.centred ? box.center().x() - metrics.horizontalAdvance(text) / 2 : box.left();
  const QPointF baseline(left, box.center().y() + digit / 2);
  painter.setFont(font);
  painter.setPen(TintColour(element.tint));
  painter.drawText(baseline, text);
}

}  // namespace

void PaintStaff(QPainter& painter, const QRect& area, const StaffPicture& staff,
                const PictureCache& pictures, double zoom) {
  painter.fillRect(area, Qt::white);
  const double ratio = painter.device()->devicePixelRatioF();
  // The bitmaps hold the artwork at one pixel per kTwipsPerPixel twips;
  // anywhere else they would be scaled into blocks or blur.
  const bool bitmaps = zoom == 1.0 && ratio == 1.0;
  const double device_zoom = zoom * ratio;
  const double device_per_twip = device_zoom / kTwipsPerPixel;
  const auto pixel = [device_zoom](double twips) { return PixelsFromTwips(twips, device_zoom); };

  painter.save();
  // In device pixels from here, so that every element is rounded to the
  // pixels that are really there.
  painter.scale(1 / ratio, 1 / ratio);

  const int thickness = std::max(1, pixel(kTwipsPerPixel));
  constexpr double kHalfLine = kTwipsPerPixel / 2.0;
  const auto draw_line = [&](const LineElement& line) {
    if (!line.Visible) return;
    const int left = pixel(std::min(line.X1, line.X2) - kHalfLine);
    const int top = pixel(std::min(line.Y1, line.Y2) - kHalfLine);
    const int right = pixel(std::max(line.X1, line.X2) - kHalfLine) + thickness;
    const int bottom = pixel(std::max(line.Y1, line.Y2) - kHalfLine) + thickness;
    painter.fillRect(QRect(left, top, right - left, bottom - top), TintColour(line.tint));
  };
  staff.staff_and_bar_lines.ForEachLoaded(draw_line);
  staff.ledger_lines.ForEachLoaded(draw_line);

  const auto corner = [&](const ImageElement& image) {
    const QPointF origin = PictureOrigin(*image.Picture);
    return QPoint(pixel(image.Left + origin.x()), pixel(image.Top + origin.y()));
  };
  painter.setRenderHint(QPainter::Antialiasing);
  if (bitmaps) {
    // Multiplying keeps what lies under the pictures' white and greys.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    const auto draw_bitmap = [&](const ImageElement& image) {
      if (!image.Visible || !image.Picture) return;
      if (const QImage* picture = pictures.Image(*image.Picture, image.tint)) {
        painter.drawImage(corner(image), *picture);
      }
    };
    staff.clef.ForEachLoaded(draw_bitmap);
    staff.pictures.ForEachLoaded(draw_bitmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else {
    // Most columns of a zoomed strip lie beyond the window; outlines there
    // would only cost Qt's clipping.
    const QRectF device_area(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                             area.height() * ratio);
    const auto outside = [&](const ImageElement& image) {
      const QRectF bounds = PictureBounds(*image.Picture);
      const QRectF on_device(pixel(image.Left + bounds.left()) - 1, pixel(image.Top + bounds.top()) - 1,
                             bounds.width() * device_per_twip + 2,
                             bounds.height() * device_per_twip + 2);
      return !on_device.intersects(device_area);
    };
    // Rendered once per zoom, then only blended on.
    const auto draw_artwork = [&](const ImageElement& image) {
      if (!image.Visible || !image.Picture || outside(image)) return;
      painter.drawImage(corner(image), pictures.Artwork(*image.Picture, image.tint, device_per_twip));
    };
    staff.clef.ForEachLoaded(draw_artwork);
    staff.pictures.ForEachLoaded(draw_artwork);
  }

  for (const TextElement& text : staff.texts) {
    PaintText(painter, text, device_per_twip, pixel);
  }

  const double dot_box = pixel(kDotSize);
  const double device_per_space = device_per_twip * kTwipsPerSpace;
  staff.dots.ForEachLoaded([&](const DotElement& dot) {
    if (!dot.Visible) return;
    painter.save();
    painter.translate(pixel(dot.Left) + dot_box / 2, pixel(dot.Top) + dot_box / 2);
    painter.scale(device_per_space, device_per_space);
    painter.fillPath(SymbolPath(Symbol::kDot), TintColour(dot.tint));
    painter.restore();
  });
  painter.restore();
}

QImage RenderStaff(const StaffPicture& staff, PictureCache& pictures, QSize size, double zoom) {
  pictures.Prepare(staff);
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  PaintStaff(painter, image.rect(), staff, pictures, zoom);
  return image;
}

}  // namespace melira
