#ifndef MELIRA_WINDOW_STAFF_WIDGET_H_
#define MELIRA_WINDOW_STAFF_WIDGET_H_

#include <QWidget>

#include "display/staff_picture.h"
#include "window/picture_cache.h"

namespace melira {

// Paints the staff picture's elements on white, and nothing else: staff,
// bar and ledger lines one pixel wide, dots as black circles, pictures
// unscaled with their white letting the lines show through. It reads the
// picture and the cache it is given and never changes them.
class StaffWidget : public QWidget {
  Q_OBJECT

 public:
  StaffWidget(const StaffPicture& staff, const PictureCache& pictures, QWidget* parent = nullptr);

 signals:
  // A mouse button was released over the staff at x, in twips.
  void released(float x_twips);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const StaffPicture& staff_;
  const PictureCache& pictures_;
};

}  // namespace melira

#endif  // MELIRA_WINDOW_STAFF_WIDGET_H_
