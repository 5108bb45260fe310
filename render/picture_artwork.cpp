#include "render/picture_artwork.h"

#include <QList>
#include <array>
#include <cmath>
#include <cstring>

#include "display/twips.h"
#include "render/baked_outlines.h"

namespace melira {
namespace {

// Boxes come from staff spaces times 100 and carry rounding dust, which
// must not add a pixel to a bitmap.
constexpr double kDust = 1e-6;

// The whole pixel a twip coordinate lies in, as twips.
double PixelStart(double twips) {
  return std::floor(twips / kTwipsPerPixel + kDust) * kTwipsPerPixel;
}

// The number of whole pixels `twips` takes.
int PixelsSpanning(double twips) {
  return static_cast<int>(std::ceil(twips / kTwipsPerPixel - kDust));
}

}  // namespace

const QPainterPath& PictureOutline(PictureId id) {
  // Made from the tables when first drawn, all at once: a fraction of a
  // millisecond. The strip at its real size draws bitmaps and needs none.
  static const std::array<QPainterPath, kPictureCount> outlines = [] {
    std::array<QPainterPath, kPictureCount> all;
    for (std::size_t i = 0; i < kPictureCount; ++i) all[i] = PathOf(kBakedPictures[i]);
    return all;
  }();
  return outlines[static_cast<std::size_t>(id)];
}

void DrawPictureArtwork(QPainter& painter, PictureId id) {
  painter.fillPath(PictureOutline(id), painter.brush());
}

QRectF PictureBounds(PictureId id) {
  static const std::array<QRectF, kPictureCount> bounds = [] {
    std::array<QRectF, kPictureCount> all;
    for (std::size_t i = 0; i < kPictureCount; ++i) all[i] = ComposedBounds(static_cast<PictureId>(i));
    return all;
  }();
  return bounds[static_cast<std::size_t>(id)];
}

QPointF PictureOrigin(PictureId id) {
  const QRectF bounds = PictureBounds(id);
  return {PixelStart(bounds.left()), PixelStart(bounds.top())};
}

QImage PictureBitmap(PictureId id) {
  const QRectF bounds = PictureBounds(id);
  const QPointF origin = PictureOrigin(id);
  QImage canvas(PixelsSpanning(bounds.right() - origin.x()),
                PixelsSpanning(bounds.bottom() - origin.y()), QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    painter.translate(-origin);
    painter.setBrush(Qt::black);
    DrawPictureArtwork(painter, id);
  }
  QImage grey(canvas.size(), QImage::Format_Indexed8);
  QList<QRgb> palette;
  for (int n = 0; n < 256; ++n) palette.append(qRgb(n, n, n));
  grey.setColorTable(palette);
  // The BMP writer copies the padding at the rows' ends as it lies in
  // memory, where QImage::fill does not reach: cleared here, the same
  // artwork always makes the same file.
  std::memset(grey.bits(), 0, static_cast<std::size_t>(grey.sizeInBytes()));
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const int level = qGray(canvas.pixel(x, y));
      grey.setPixel(x, y, static_cast<uint>(std::lround(level / 17.0) * 17));
    }
  }
  grey.setDotsPerMeterX(3936);
  grey.setDotsPerMeterY(3936);
  return grey;
}

}  // namespace melira
