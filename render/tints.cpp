/*
 * Maps each tint to its drawing colour and recolours grey pictures pixel by pixel, in a converted
 * copy that leaves the caller's picture as it was.
 */
#include "render/tints.h"

namespace melira {

QColor TintColour(Tint tint) {
  switch (tint) {
    case Tint::kNormal:
      break;
    case Tint::kSelected:
      return QColor(0x15, 0x65, 0xc0);
    case Tint::kWarning:
      return QColor(0xc6, 0x46, 0x00);
    case Tint::kSounding:
      return QColor(0x1b, 0x8a, 0x3a);
  }
  return Qt::black;
}

QImage Tinted(const QImage& grey_picture, const QColor& colour) {
  QImage tinted = grey_picture.convertToFormat(QImage::Format_RGB32);
  // Integer division rounds down: channel 21 at grey 128 gives 21 + 234 * 128 / 255 = 138.
  const auto blend = [](int channel, int grey) { return channel + (255 - channel) * grey / 255; };
  for (int y = 0; y < tinted.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(y));
    for (int x = 0; x < tinted.width(); ++x) {
      const int grey = qGray(line[x]);
      line[x] = qRgb(blend(colour.red(), grey), blend(colour.green(), grey),
                     blend(colour.blue(), grey));
    }
  }
  return tinted;
}

}  // namespace melira
