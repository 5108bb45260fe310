#ifndef MELIRA_WINDOW_ELIDED_LABEL_H_
#define MELIRA_WINDOW_ELIDED_LABEL_H_

#include <QLabel>
#include <QString>

namespace melira {

// A one-line label of the status bar that never asks for more width than
// it is given: a text too wide is cut with "…" to the width it has (text()
// is what shows), and the whole text is its tool tip.
class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void setFullText(const QString& text);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();

  QString full_text_;
};

}  // namespace melira

#endif  // MELIRA_WINDOW_ELIDED_LABEL_H_
