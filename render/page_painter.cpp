/*
 * Draws one page by running the shared page walk over a short-lived PainterCanvas on the caller's
 * painter.
 */
#include "render/page_painter.h"

#include "render/painter_canvas.h"

namespace melira {

void PaintPage(QPainter& painter, const Page& page, double page_width, double page_height,
               double device_per_point) {
  PainterCanvas canvas(painter, device_per_point);
  WalkPage(page, page_width, page_height, canvas);
}

}  // namespace melira
