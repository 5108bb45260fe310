#ifndef MELIRA_RENDER_PAINTER_CANVAS_H_
#define MELIRA_RENDER_PAINTER_CANVAS_H_

#include <QPainter>

#include "render/page_canvas.h"

namespace melira {

// A canvas over a QPainter (a widget, a printer, an image): each page drawn antialiased with its top-left corner at the
// painter's origin, `device_per_point` device units to a point. The
// painter's state is as before after every EndPage.
class PainterCanvas : public PageCanvas {
 public:
  PainterCanvas(QPainter& painter, double device_per_point)
      : painter_(painter), device_per_point_(device_per_point) {}

  void BeginPage(double width, double height) override;
  void DrawLine(const PageLine& line) override;
  void DrawSymbol(const PageSymbol& symbol) override;
  void DrawText(const PlacedText& text) override;
  void EndPage() override;

 private:
  QPainter& painter_;
  double device_per_point_;
};

}  // namespace melira

#endif  // MELIRA_RENDER_PAINTER_CANVAS_H_
