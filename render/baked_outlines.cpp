/*
 * Replays a table of elements in order as calls on a path, with a curve's three elements making
 * one call.
 */
#include "render/baked_outlines.h"

namespace melira {

QPainterPath PathOf(const BakedOutline& outline) {
  QPainterPath path;
  path.setFillRule(outline.fill_rule);
  path.reserve(static_cast<int>(outline.elements.size()));
  const auto point = [&outline](std::size_t i) {
    return QPointF(outline.elements[i].x, outline.elements[i].y);
  };
  for (std::size_t i = 0; i < outline.elements.size(); ++i) {
    switch (outline.elements[i].kind) {
      case BakedElement::kMove: path.moveTo(point(i)); break;
      case BakedElement::kLine: path.lineTo(point(i)); break;
      case BakedElement::kCurve:
        // Reads two elements ahead unchecked, so a table must never end inside a curve.
        path.cubicTo(point(i), point(i + 1), point(i + 2));
        // With the loop's own step, a curve at 5 continues at 8.
        i += 2;
        break;
      case BakedElement::kCurveData: break;  // taken with its curve
    }
  }
  return path;
}

}  // namespace melira
