#ifndef MELIRA_WINDOW_STAFF_WIDGET_H_
#define MELIRA_WINDOW_STAFF_WIDGET_H_

#include <QWidget>

#include "display/staff_picture.h"
#include "render/picture_cache.h"

namespace melira {

// Shows the staff picture it is given, painted by PaintStaff, and takes the
// keyboard focus. It reads the picture and the cache and never changes
// them; the mouse wheel goes to its horizontal scroll bar, if it has one,
// and with Ctrl asks for a zoom.
class StaffWidget : public QWidget {
  Q_OBJECT

 public:
  StaffWidget(const StaffPicture& staff, const PictureCache& pictures, QWidget* parent = nullptr);

  // Draws the staff `zoom` times its real size.
  void setZoom(double zoom);

 signals:
  // A mouse button was released over the staff at x, in twips.
  void released(float x_twips);
  // The widget's size changed.
  void resized();
  // Ctrl and the mouse wheel ask for a zoom `steps` larger (or smaller).
  void zoomBy(int steps);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const StaffPicture& staff_;
  const PictureCache& pictures_;
  double zoom_ = 1.0;
};

}  // namespace melira

#endif  // MELIRA_WINDOW_STAFF_WIDGET_H_
