#include "render/symbol_drawing.h"

#include <QList>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace melira {
namespace {

// Angles are in degrees, anticlockwise as seen on the page (whose y grows
// downward).
QTransform Turned(QPointF centre, double degrees) {
  QTransform turn;
  turn.translate(centre.x(), centre.y());
  turn.rotate(-degrees);
  return turn;
}

QPainterPath Ellipse(QPointF centre, double semi_major, double semi_minor, double degrees) {
  QPainterPath ellipse;
  ellipse.addEllipse(QPointF(0, 0), semi_major, semi_minor);
  return Turned(centre, degrees).map(ellipse);
}

// The tilted ellipse whose bounding box has the given half extents, as
// engravers measure a note head. An ellipse with semi-axes a, b turned by t
// has half extents w² = a²cos²t + b²sin²t and h² = a²sin²t + b²cos²t;
// solved here for a² and b² (t below 45°).
QPainterPath EllipseInBox(QPointF centre, double half_width, double half_height, double degrees) {
  const double t = degrees * std::numbers::pi / 180;
  const double c2 = std::cos(t) * std::cos(t);
  const double s2 = std::sin(t) * std::sin(t);
  const double w2 = half_width * half_width;
  const double h2 = half_height * half_height;
  const double a2 = (w2 * c2 - h2 * s2) / (c2 - s2);
  const double b2 = (h2 * c2 - w2 * s2) / (c2 - s2);
  return Ellipse(centre, std::sqrt(a2), std::sqrt(b2), degrees);
}

QPainterPath Polygon(std::initializer_list<QPointF> corners) {
  QPainterPath polygon;
  polygon.addPolygon(QPolygonF(QList<QPointF>(corners)));
  polygon.closeSubpath();
  return polygon;
}

QPainterPath Disc(QPointF centre, double radius) { return Ellipse(centre, radius, radius, 0); }

// Qt's path operations cut curves into straight pieces about half a unit
// long: far too coarse in staff spaces, so they work in thousandths of one.
const QTransform kFine = QTransform::fromScale(1000, 1000);
const QTransform kFromFine = kFine.inverted();

QPainterPath United(std::initializer_list<QPainterPath> parts) {
  QPainterPath all;
  for (const QPainterPath& part : parts) all = all.united(kFine.map(part));
  return kFromFine.map(all);
}

// A shape with a hollow that lies wholly inside it. The hollow is kept as a
// second outline filled even-odd rather than cut out with Qt's path
// operations: those turn the curves into hundreds of straight pieces, and
// every page and PDF would draw them all for every head.
QPainterPath Without(const QPainterPath& shape, const QPainterPath& hollow) {
  QPainterPath holed = shape;
  holed.addPath(hollow);
  holed.setFillRule(Qt::OddEvenFill);
  return holed;
}

QPolygonF ConvexHull(QList<QPointF> points) {
  std::sort(points.begin(), points.end(), [](QPointF a, QPointF b) {
    return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
  });
  const auto cross = [](QPointF o, QPointF a, QPointF b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
  };
  // Andrew's monotone chain: the lower hull left to right, then the upper
  // hull back, every hull going round the same way.
  QPolygonF hull;
  for (int pass = 0; pass < 2; ++pass) {
    const qsizetype floor = hull.size();
    for (const QPointF point : points) {
      while (hull.size() >= floor + 2 && cross(hull[hull.size() - 2], hull.back(), point) <= 0) {
        hull.removeLast();
      }
      hull.append(point);
    }
    hull.removeLast();
    std::reverse(points.begin(), points.end());
  }
  return hull;
}

// A pen tip `width` by `height`, an ellipse turned `degrees`, as a polygon
// fine enough to leave no facets at any size the symbols are drawn.
QPolygonF Nib(double width, double height, double degrees) {
  constexpr int kCorners = 32;
  QPolygonF nib;
  for (int i = 0; i < kCorners; ++i) {
    const double angle = 2 * std::numbers::pi * i / kCorners;
    nib.append(QPointF(width / 2 * std::cos(angle), height / 2 * std::sin(angle)));
  }
  return Turned(QPointF(0, 0), degrees).map(nib);
}

// The area a broad pen covers drawn along `spine`: a stroke is as thick as
// the nib is across it, so strokes take the calligraphic thick and thin of
// engraved symbols, which a round pen cannot give. The nib grows from
// `first_scale` to `last_scale` of its size along each subpath, to taper a
// stroke. Made as the union of the nib's hull at the two ends of every
// short straight piece the spine is cut into.
QPainterPath Sweep(const QPainterPath& spine, const QPolygonF& nib, double first_scale = 1,
                   double last_scale = 1) {
  const QPolygonF fine_nib = kFine.map(nib);
  QPainterPath swept;
  swept.setFillRule(Qt::WindingFill);
  for (const QPolygonF& points : spine.toSubpathPolygons(kFine)) {
    QList<double> run{0};
    for (qsizetype i = 1; i < points.size(); ++i) {
      run.append(run.back() + QLineF(points[i - 1], points[i]).length());
    }
    const auto nib_at = [&](qsizetype i) {
      const double scale = first_scale + (last_scale - first_scale) * run[i] / run.back();
      return QTransform::fromTranslate(points[i].x(), points[i].y()).scale(scale, scale).map(fine_nib);
    };
    for (qsizetype i = 1; i < points.size(); ++i) {
      swept.addPolygon(ConvexHull(nib_at(i - 1) + nib_at(i)));
      swept.closeSubpath();
    }
  }
  return kFromFine.map(swept.simplified());
}

// Heads: the black and the half head share their outline, 1.18 spaces wide
// and one tall, tilted as an engraver's oval is.
constexpr double kHeadTilt = 27;

QPainterPath BlackHead() { return EllipseInBox({0.59, 0}, 0.59, 0.5, kHeadTilt); }

QPainterPath HalfHead() {
  // A narrow hollow, tilted more steeply than the head, leaves the head
  // thick at top and bottom and thin at its ends.
  return Without(BlackHead(), Ellipse({0.59, 0}, 0.45, 0.17, 38));
}

QPainterPath WholeHead() {
  // Upright and wider; its hollow leans back, against the half head's, as
  // a broad pen stresses a round letter.
  const QPainterPath outer = Ellipse({0.825, 0}, 0.825, 0.55, 0);
  return Without(outer, Ellipse({0.825, 0}, 0.37, 0.25, -55));
}

QPainterPath Sharp() {
  // Two thin uprights, the right one standing higher, crossed by two thick
  // bars rising to the right.
  constexpr double kUpright = 0.11;
  constexpr double kBar = 0.34;
  constexpr double kRise = 0.3;
  const auto upright = [](double left, double top, double bottom) {
    return Polygon({{left, top}, {left + kUpright, top}, {left + kUpright, bottom}, {left, bottom}});
  };
  const auto bar = [](double centre) {
    const double left = centre + kRise / 2;
    const double right = centre - kRise / 2;
    return Polygon({{0, left - kBar / 2}, {0.95, right - kBar / 2}, {0.95, right + kBar / 2},
                    {0, left + kBar / 2}});
  };
  return United({upright(0.22, -1.1, 1.4), upright(0.62, -1.4, 1.1), bar(-0.48), bar(0.48)});
}

QPainterPath Dot() { return Disc({0, 0}, 0.225); }

// The flag of a stem-up eighth, hanging from the stem's top: thick where it
// leaves the stem, swelling outward, and running out into a point well
// above the head.
QPainterPath FlagUp() {
  QPainterPath flag({0, 0});
  flag.cubicTo(0.12, 0.35, 0.45, 0.68, 0.72, 1.05);
  flag.cubicTo(1.05, 1.5, 1.08, 2.1, 0.82, 2.65);
  flag.cubicTo(0.9, 2.1, 0.78, 1.72, 0.5, 1.48);
  flag.cubicTo(0.32, 1.33, 0.14, 1.24, 0, 1.2);
  flag.closeSubpath();
  return flag;
}

QPainterPath FlagDown() { return QTransform::fromScale(1, -1).map(FlagUp()); }

QPainterPath WholeRest() {
  QPainterPath block;
  block.addRect(0, 0, 1.25, 0.5);
  return block;
}

QPainterPath HalfRest() {
  QPainterPath block;
  block.addRect(0, -0.5, 1.25, 0.5);
  return block;
}

QPainterPath QuarterRest() {
  // A pen held across the downward-right strokes makes them thick and the
  // one between them thin.
  const QPolygonF nib = Nib(0.36, 0.12, 45);
  QPainterPath zigzag({0.3, -1.32});
  zigzag.lineTo(0.76, -0.64);
  zigzag.cubicTo(0.55, -0.42, 0.36, -0.2, 0.32, 0.02);
  zigzag.lineTo(0.72, 0.62);
  QPainterPath hook({0.68, 0.6});
  hook.cubicTo(0.4, 0.45, 0.1, 0.68, 0.3, 1.04);
  hook.cubicTo(0.37, 1.17, 0.48, 1.28, 0.6, 1.36);
  return United({Sweep(zigzag, nib), Sweep(hook, Nib(0.3, 0.1, 45), 1, 0.5)});
}

QPainterPath EighthRest() {
  // The ball in the space above the middle line, its hook rising to the
  // top of a slanted stem.
  QPainterPath hook({0.32, -0.3});
  hook.cubicTo(0.55, -0.22, 0.78, -0.4, 0.92, -0.76);
  QPainterPath stem({0.95, -0.82});
  stem.lineTo(0.5, 0.9);
  return United({Disc({0.3, -0.5}, 0.24), Sweep(hook, Nib(0.16, 0.1, 0), 1.3, 0.9),
                 Sweep(stem, Nib(0.16, 0.12, 0))});
}

// Time signature digits, two spaces tall and bold: their strokes are drawn
// with a wide, flat pen, so that upright strokes are heavy and level ones
// lighter, and their ends are balls.
const QPolygonF& DigitNib() {
  static const QPolygonF nib = Nib(0.42, 0.2, 12);
  return nib;
}

QPainterPath Digit3() {
  QPainterPath top({0.36, -0.55});
  top.cubicTo(0.36, -0.92, 1.2, -0.98, 1.18, -0.48);
  top.cubicTo(1.16, -0.15, 0.85, -0.07, 0.62, -0.05);
  QPainterPath bottom({0.62, -0.05});
  bottom.cubicTo(1.0, -0.05, 1.32, 0.12, 1.3, 0.45);
  bottom.cubicTo(1.28, 0.98, 0.4, 1.0, 0.3, 0.56);
  return United({Sweep(top, DigitNib()), Sweep(bottom, DigitNib()), Disc({0.3, -0.5}, 0.22),
                 Disc({0.26, 0.52}, 0.24)});
}

QPainterPath Digit4() {
  return United({Polygon({{0.86, -1}, {1.26, -1}, {1.26, 1}, {0.86, 1}}),
                 Polygon({{0.86, -1}, {1.12, -1}, {0.2, 0.34}, {0, 0.34}}),
                 Polygon({{0, 0.3}, {1.55, 0.3}, {1.55, 0.52}, {0, 0.52}})});
}

QPainterPath Digit5() {
  QPainterPath bowl({0.42, -0.1});
  bowl.cubicTo(0.75, -0.35, 1.32, -0.22, 1.3, 0.38);
  bowl.cubicTo(1.28, 0.98, 0.4, 1.0, 0.3, 0.56);
  return United({Polygon({{0.3, -1}, {1.35, -1}, {1.35, -0.74}, {0.3, -0.74}}),
                 Polygon({{0.3, -1}, {0.52, -1}, {0.52, -0.05}, {0.3, -0.05}}),
                 Sweep(bowl, DigitNib(), 0.4, 1), Disc({0.26, 0.52}, 0.24)});
}

QPainterPath TrebleClef() {
  // One broad-pen line from the inside of the curl round the G line, up
  // through the staff into the loop above it, and down the stem into the
  // hook with its ball below the staff. The curl starts as a hairline.
  const QPolygonF nib = Nib(0.34, 0.07, -40);
  QPainterPath curl({1.5, 0.28});
  curl.cubicTo(1.2, 0.42, 1.02, -0.02, 1.32, -0.3);
  curl.cubicTo(1.75, -0.62, 2.42, -0.22, 2.3, 0.42);
  QPainterPath body({2.3, 0.42});
  body.cubicTo(2.18, 1.02, 1.52, 1.2, 1.1, 1.12);
  body.cubicTo(0.38, 0.98, 0.1, 0.28, 0.32, -0.32);
  body.cubicTo(0.55, -0.95, 1.3, -1.45, 1.66, -2.0);
  body.cubicTo(2.08, -2.62, 2.16, -3.62, 1.8, -4.1);
  body.cubicTo(1.45, -4.3, 1.12, -3.6, 1.18, -2.9);
  QPainterPath stem({1.18, -2.9});
  stem.cubicTo(1.25, -1.5, 1.5, 0.5, 1.6, 1.7);
  stem.cubicTo(1.68, 2.35, 1.32, 2.68, 0.92, 2.42);
  return United({Sweep(curl, nib, 0.2, 1), Sweep(body, nib), Sweep(stem, nib, 1, 0.6),
                 Disc({0.95, 2.15}, 0.31)});
}

}  // namespace

QPainterPath DrawSymbol(Symbol symbol) {
  switch (symbol) {
    case Symbol::kTrebleClef: return TrebleClef();
    case Symbol::kBlackHead: return BlackHead();
    case Symbol::kHalfHead: return HalfHead();
    case Symbol::kWholeHead: return WholeHead();
    case Symbol::kSharp: return Sharp();
    case Symbol::kDot: return Dot();
    case Symbol::kFlagUp: return FlagUp();
    case Symbol::kFlagDown: return FlagDown();
    case Symbol::kWholeRest: return WholeRest();
    case Symbol::kHalfRest: return HalfRest();
    case Symbol::kQuarterRest: return QuarterRest();
    case Symbol::kEighthRest: return EighthRest();
    case Symbol::kDigit3: return Digit3();
    case Symbol::kDigit4: return Digit4();
    case Symbol::kDigit5: return Digit5();
  }
  return {};
}

}  // namespace melira
