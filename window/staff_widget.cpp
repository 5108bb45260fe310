#include "window/staff_widget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "display/twips.h"
#include "render/staff_painter.h"

namespace melira {

StaffWidget::StaffWidget(const StaffPicture& staff, const PictureCache& pictures, QWidget* parent)
    : QWidget(parent), staff_(staff), pictures_(pictures) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void StaffWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintStaff(painter, rect(), staff_, pictures_);
}

void StaffWidget::mouseReleaseEvent(QMouseEvent* event) {
  emit released(TwipsFromPixels(event->position().x()));
}

void StaffWidget::wheelEvent(QWheelEvent* event) {
  if (auto* scroll_bar = findChild<QScrollBar*>()) {
    QCoreApplication::sendEvent(scroll_bar, event);
    return;
  }
  QWidget::wheelEvent(event);
}

void StaffWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized();
}

}  // namespace melira
