#include "window/elided_label.h"

#include <QFontMetrics>

namespace melira {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  // The status bar gives it what the other labels leave.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text) {
  if (text == full_text_) return;
  full_text_ = text;
  setToolTip(text);
  elide();
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

// QLabel's hint measures the whole text, which the layout would then try to
// make room for.
QSize ElidedLabel::sizeHint() const { return {1, QLabel::sizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::elide() {
  const int room = contentsRect().width();
  const QString shown = fontMetrics().elidedText(full_text_, Qt::ElideRight, room);
  if (shown != text()) setText(shown);
}

}  // namespace melira
