#ifndef MELIRA_RENDER_PAGE_PAINTER_H_
#define MELIRA_RENDER_PAGE_PAINTER_H_

#include <QPainter>

#include "display/page_picture.h"

namespace melira {

// Paints one engraved page as vectors: white paper, then its lines, symbols
// and texts in their tints, `device_per_point` device units to a point with
// the page's top-left corner at the painter's origin: WalkPage over a
// PainterCanvas, for the page view, print and PNG.
void PaintPage(QPainter& painter, const Page& page, double page_width, double page_height,
               double device_per_point);

}  // namespace melira

#endif  // MELIRA_RENDER_PAGE_PAINTER_H_
