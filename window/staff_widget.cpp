/*
 * Paints the staff and turns mouse and size events into signals, leaving it to their receivers to
 * change the zoom or the layout.
 */
#include "window/staff_widget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "display/twips.h"
#include "render/staff_painter.h"

namespace melira {

// Both are kept as references, so the caller must keep them alive as long as the widget.
StaffWidget::StaffWidget(const StaffPicture& staff, const PictureCache& pictures, QWidget* parent)
    : QWidget(parent), staff_(staff), pictures_(pictures) {
  // Qt no longer clears the background, so PaintStaff has to cover the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setObjectName(QStringLiteral("staff"));
}

void StaffWidget::setZoom(double zoom) {
  zoom_ = zoom;
  update();
}

void StaffWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintStaff(painter, rect(), staff_, pictures_, zoom_);
}

void StaffWidget::mouseReleaseEvent(QMouseEvent* event) {
  emit released(TwipsFromPixels(event->position().x(), zoom_));
}

void StaffWidget::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    emit zoomBy(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
    return;
  }
  if (auto* scroll_bar = findChild<QScrollBar*>()) {
    QCoreApplication::sendEvent(scroll_bar, event);
    return;
  }
  QWidget::wheelEvent(event);
}

void StaffWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The new size is already in place, so a slot can use width().
  emit resized();
}

}  // namespace melira
