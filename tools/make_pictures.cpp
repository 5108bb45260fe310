// Draws the staff's artwork and writes it as 8-bit grey BMP files:
//   make_pictures PROGRAM_FOLDER CLEF_FILE
// The pictures go to the folder images inside PROGRAM_FOLDER.
// Everything is drawn in twips (15 to the pixel) against the placement
// rules of the staff: a note head's centre lies 100 twips right of its
// picture's left edge, and 50 (stem down, whole notes) or 320 (stem up)
// twips below its top.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <cstdio>
#include <functional>

#include "display/pictures.h"

namespace {

using melira::PictureFile;
using melira::PictureId;

constexpr double kTwipsPerPixel = 15;
// Just left of the 100 twips where the ledger line is centred, so that the
// dot 150 twips right of the picture's edge stands clear of the head.
constexpr double kHeadX = 95;
constexpr double kHeadYStemDown = 50;
constexpr double kHeadYStemUp = 320;
constexpr double kHeadRx = 46;
constexpr double kHeadRy = 35;
// Stems fill one pixel column each, beside the head: crisp, not grey.
constexpr double kStemUpLeft = 135;
constexpr double kStemDownLeft = 45;
constexpr double kStem = 15;
constexpr double kNoteWidth = 300;

// Renders antialiased black on white, then keeps 16 grey levels in an
// 8-bit image whose palette entry n is the grey level n.
QImage Render(int width_twips, int height_twips, const std::function<void(QPainter&)>& draw) {
  QImage canvas(static_cast<int>(width_twips / kTwipsPerPixel),
                static_cast<int>(height_twips / kTwipsPerPixel), QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    draw(painter);
  }
  QImage grey(canvas.size(), QImage::Format_Indexed8);
  QList<QRgb> palette;
  for (int n = 0; n < 256; ++n) palette.append(qRgb(n, n, n));
  grey.setColorTable(palette);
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

void Stroke(QPainter& painter, const QPainterPath& path, double width) {
  QPen pen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.strokePath(path, pen);
}

void Line(QPainter& painter, QPointF from, QPointF to, double width) {
  QPainterPath path(from);
  path.lineTo(to);
  Stroke(painter, path, width);
}

enum class Head { kFilled, kOpen, kWhole };

void DrawHead(QPainter& painter, double cy, Head head) {
  painter.save();
  painter.translate(kHeadX, cy);
  if (head == Head::kWhole) {
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), 50, 36);
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 20, 24);
    QTransform tilt;
    tilt.rotate(-35);
    painter.drawPath(ring.subtracted(tilt.map(hole)));
  } else {
    painter.rotate(-20);
    QPainterPath shape;
    shape.addEllipse(QPointF(0, 0), kHeadRx, kHeadRy);
    if (head == Head::kOpen) {
      QPainterPath hole;
      hole.addEllipse(QPointF(0, 0), kHeadRx - 14, kHeadRy - 17);
      shape = shape.subtracted(hole);
    }
    painter.drawPath(shape);
  }
  painter.restore();
}

// A sharp sign right of the dot's place, before a bar line could stand,
// about 135 twips tall around y.
void DrawSharp(QPainter& painter, double cy) {
  painter.fillRect(QRectF(240, cy - 60, 15, 135), Qt::black);
  painter.fillRect(QRectF(270, cy - 75, 15, 135), Qt::black);
  QPainterPath bars;
  for (const double y : {cy - 22, cy + 23}) {
    bars.moveTo(232, y + 8);
    bars.lineTo(290, y - 10);
    bars.lineTo(290, y + 8);
    bars.lineTo(232, y + 26);
    bars.closeSubpath();
  }
  painter.drawPath(bars);
}

// Length classes: 0 eighth, 1 quarter, 2 half.
void DrawStemmedNote(QPainter& painter, bool stem_down, int length_class, bool sharp) {
  const double cy = stem_down ? kHeadYStemDown : kHeadYStemUp;
  DrawHead(painter, cy, length_class == 2 ? Head::kOpen : Head::kFilled);
  const double stem_left = stem_down ? kStemDownLeft : kStemUpLeft;
  const double stem_x = stem_left + kStem / 2;
  const double stem_end = stem_down ? cy + 330 : cy - 320;
  painter.fillRect(QRectF(stem_left, std::min(cy, stem_end), kStem, std::abs(stem_end - cy)), Qt::black);
  if (length_class == 0) {
    QPainterPath flag({stem_x, stem_end});
    if (stem_down) {
      flag.cubicTo(stem_x + 10, stem_end - 60, stem_x + 95, stem_end - 100, stem_x + 70, stem_end - 190);
    } else {
      flag.cubicTo(stem_x + 10, stem_end + 60, stem_x + 85, stem_end + 100, stem_x + 62, stem_end + 190);
    }
    Stroke(painter, flag, 20);
  }
  // A stem-down picture has only 50 twips above the head.
  if (sharp) DrawSharp(painter, stem_down ? cy + 25 : cy);
}

QImage StemmedNote(bool stem_down, int length_class, bool sharp) {
  const int height = stem_down ? 390 : 375;
  return Render(kNoteWidth, height, [&](QPainter& p) { DrawStemmedNote(p, stem_down, length_class, sharp); });
}

QImage WholeNote(bool sharp) {
  return Render(sharp ? kNoteWidth : 165, sharp ? 150 : 105, [&](QPainter& p) {
    DrawHead(p, kHeadYStemDown, Head::kWhole);
    if (sharp) DrawSharp(p, kHeadYStemDown + 25);
  });
}

// The whole rest hangs from a line at its top, the half rest sits on a
// line just under its bottom; both are a bar as wide as a head and a half.
QImage BarRest() {
  return Render(195, 60, [](QPainter& p) { p.drawRect(QRectF(40, 0, 130, 50)); });
}

QImage QuarterRest() {
  return Render(180, 285, [](QPainter& p) {
    QPainterPath zigzag({70, 15});
    zigzag.lineTo(135, 95);
    zigzag.lineTo(80, 150);
    zigzag.lineTo(140, 215);
    Stroke(p, zigzag, 26);
    QPainterPath hook({140, 215});
    hook.cubicTo(90, 190, 55, 240, 105, 272);
    Stroke(p, hook, 20);
  });
}

QImage EighthRest() {
  return Render(180, 195, [](QPainter& p) {
    p.drawEllipse(QPointF(60, 40), 28, 28);
    QPainterPath flag({50, 57});
    flag.cubicTo(85, 80, 125, 55, 150, 25);
    Stroke(p, flag, 14);
    Line(p, {150, 25}, {90, 185}, 16);
  });
}

// Digits drawn with strokes in a 120 x 160 box whose top-left is `origin`.
void DrawDigit(QPainter& painter, QPointF origin, int digit) {
  const double w = 100, h = 150, pen = 30;
  painter.save();
  painter.translate(origin + QPointF(15, 5));
  QPainterPath path;
  switch (digit) {
    case 3:
      path.moveTo(10, 25);
      path.cubicTo(25, -8, 95, -8, 92, 35);
      path.cubicTo(90, 62, 60, 72, 40, 72);
      path.cubicTo(65, 72, 102, 82, 98, 112);
      path.cubicTo(95, 160, 20, 158, 5, 125);
      break;
    case 4:
      path.moveTo(75, h);
      path.lineTo(75, 0);
      path.lineTo(0, 108);
      path.lineTo(w + 10, 108);
      break;
    case 5:
      path.moveTo(95, 0);
      path.lineTo(20, 0);
      path.lineTo(12, 65);
      path.cubicTo(50, 45, 100, 55, 100, 100);
      path.cubicTo(100, 158, 25, 160, 3, 125);
      break;
  }
  Stroke(painter, path, pen);
  painter.restore();
}

QImage TimeSignature(int upper) {
  return Render(150, 345, [&](QPainter& p) {
    DrawDigit(p, {0, 0}, upper);
    DrawDigit(p, {0, 182}, 4);
  });
}

// Staff lines lie at y = 130, 230, .., 530 of this picture; the spiral
// wraps the G line at 430.
QImage Clef() {
  return Render(270, 705, [](QPainter& p) {
    QPainterPath path({165, 468});
    path.cubicTo(110, 482, 92, 418, 140, 396);
    path.cubicTo(200, 372, 240, 440, 205, 500);
    path.cubicTo(168, 560, 62, 556, 42, 474);
    path.cubicTo(25, 385, 118, 318, 168, 228);
    path.cubicTo(212, 150, 212, 45, 170, 22);
    path.cubicTo(122, 10, 100, 110, 122, 230);
    path.lineTo(158, 598);
    path.cubicTo(168, 680, 95, 690, 78, 640);
    Stroke(p, path, 24);
    p.drawEllipse(QPointF(98, 632), 30, 30);
  });
}

QImage Draw(PictureId id) {
  switch (id) {
    case PictureId::kClef: return Clef();
    case PictureId::kTakt4: return TimeSignature(4);
    case PictureId::kTakt3: return TimeSignature(3);
    case PictureId::kTakt5: return TimeSignature(5);
    case PictureId::kNotaDolu0: return StemmedNote(true, 0, false);
    case PictureId::kNotaDolu1: return StemmedNote(true, 1, false);
    case PictureId::kNotaDolu2: return StemmedNote(true, 2, false);
    case PictureId::kNotaNahoru0: return StemmedNote(false, 0, false);
    case PictureId::kNotaNahoru1: return StemmedNote(false, 1, false);
    case PictureId::kNotaNahoru2: return StemmedNote(false, 2, false);
    case PictureId::kNota4: return WholeNote(false);
    case PictureId::kNotaKrizekDolu0: return StemmedNote(true, 0, true);
    case PictureId::kNotaKrizekDolu1: return StemmedNote(true, 1, true);
    case PictureId::kNotaKrizekDolu2: return StemmedNote(true, 2, true);
    case PictureId::kNotaKrizekNahoru0: return StemmedNote(false, 0, true);
    case PictureId::kNotaKrizekNahoru1: return StemmedNote(false, 1, true);
    case PictureId::kNotaKrizekNahoru2: return StemmedNote(false, 2, true);
    case PictureId::kNotaKrizek4: return WholeNote(true);
    case PictureId::kPomlka0: return EighthRest();
    case PictureId::kPomlka1: return QuarterRest();
    case PictureId::kPomlka2:
    case PictureId::kPomlka4: return BarRest();
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER CLEF_FILE\n", argv[0]);
    return 2;
  }
  const QString program_folder = QString::fromLocal8Bit(argv[1]) + '/';
  for (std::size_t i = 0; i < melira::kPictureCount; ++i) {
    const auto id = static_cast<PictureId>(i);
    const QString path = id == PictureId::kClef
                             ? QString::fromLocal8Bit(argv[2])
                             : program_folder + QString::fromUtf8(PictureFile(id).data(),
                                                                  static_cast<int>(PictureFile(id).size()));
    if (!Draw(id).save(path, "BMP")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
