#ifndef MELIRA_WINDOW_PAGES_WIDGET_H_
#define MELIRA_WINDOW_PAGES_WIDGET_H_

#include <QScrollArea>
#include <optional>

#include "display/page_picture.h"

namespace melira {

class PageSheet;

// Shows the engraved pages one under the other, as they will print, at a
// zoom (1.0 shows a page at its real size on the screen). It reads the
// picture it is given and never changes it; a click names the entry under
// the pointer, and Ctrl with the mouse wheel asks for another zoom.
class PagesWidget final : public QScrollArea {
  Q_OBJECT

 public:
  explicit PagesWidget(QWidget* parent = nullptr);

  // The pages to show; must outlive the view or be replaced first.
  void setPages(const PagePicture* pages);
  void setZoom(double zoom);
  // Scrolls so that the entry at `index` is in view.
  void showEntry(int index);

  // Device-independent pixels per point at the current zoom.
  double pixelsPerPoint() const;
  // The entry whose box holds the sheet point `point` (pixels), if any.
  std::optional<int> entryAt(QPointF point) const;

 signals:
  void entryClicked(std::optional<int> index);
  void zoomBy(int steps);

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  friend class PageSheet;
  // Top of page `page` on the sheet, in pixels.
  double pageTop(int page) const;

  PageSheet* sheet_;
  const PagePicture* pages_ = nullptr;
  double zoom_ = 1.0;
};

}  // namespace melira

#endif  // MELIRA_WINDOW_PAGES_WIDGET_H_
