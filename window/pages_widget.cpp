/*
 * Draws the pages on a sheet inside a scroll area and turns positions on the sheet back into
 * entries. Drawing, hit testing and scrolling to an entry share two conversions, pixels per point
 * and the top of a page, so a change of layout must go through these to keep clicks on what is
 * drawn. New pages or a new zoom resize and repaint the sheet. Clicks and zoom requests leave as
 * signals, for the receiver to act on.
 */
#include "window/pages_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "render/page_painter.h"

namespace melira {

namespace {

constexpr double kPointsPerInch = 72;
// Grey around and between the pages, as on a desk.
constexpr int kGap = 16;

}  // namespace

// The pages themselves, laid one under the other on grey.
class PageSheet final : public QWidget {
 public:
  explicit PageSheet(PagesWidget& view) : QWidget(&view), view_(view) {
    // Qt does not clear the background of an opaque widget, so paintEvent must fill the whole
    // repaint area itself, and does so before it looks for pages.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void updateSize() {
    const PagePicture* pages = view_.pages_;
    const int count = pages ? static_cast<int>(pages->pages.size()) : 0;
    const double scale = view_.pixelsPerPoint();
    const int width = pages ? qRound(pages->page_width * scale) + 2 * kGap : 0;
    // The top of the page after the last is the sheet's height, lower gap included: two pages 800
    // pixels high give 16 + 2 * (800 + 16) = 1648.
    resize(width, qRound(view_.pageTop(count)));
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    const PagePicture* pages = view_.pages_;
    if (!pages) return;
    const double scale = view_.pixelsPerPoint();
    const double page_height = pages->page_height * scale;
    for (int i = 0; i < static_cast<int>(pages->pages.size()); ++i) {
      const double top = view_.pageTop(i);
      // Only the pages the repaint reaches are drawn.
      if (top > event->rect().bottom() || top + page_height < event->rect().top()) continue;
      painter.save();
      painter.translate(kGap, top);
      PaintPage(painter, pages->pages[static_cast<std::size_t>(i)], pages->page_width,
                pages->page_height, scale);
      painter.restore();
    }
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    emit view_.entryClicked(view_.entryAt(event->position()));
  }

 private:
  PagesWidget& view_;
};

// The sheet is made before pages_ and zoom_ have their values, so its constructor may keep the
// reference but must not read them. setWidget hands the sheet to the scroll area, which deletes
// it.
PagesWidget::PagesWidget(QWidget* parent) : QScrollArea(parent), sheet_(new PageSheet(*this)) {
  setObjectName(QStringLiteral("pages"));
  setWidget(sheet_);
  setAlignment(Qt::AlignHCenter);
  setBackgroundRole(QPalette::Dark);
  setFocusPolicy(Qt::NoFocus);
}

void PagesWidget::setPages(const PagePicture* pages) {
  pages_ = pages;
  sheet_->updateSize();
}

void PagesWidget::setZoom(double zoom) {
  zoom_ = zoom;
  sheet_->updateSize();
}

// At zoom 1.0 and 96 dots per inch this is 96 / 72, about 1.33 pixels for a point.
double PagesWidget::pixelsPerPoint() const { return zoom_ * logicalDpiX() / kPointsPerInch; }

double PagesWidget::pageTop(int page) const {
  const double page_height = pages_ ? pages_->page_height * pixelsPerPoint() : 0;
  return kGap + page * (page_height + kGap);
}

std::optional<int> PagesWidget::entryAt(QPointF point) const {
  if (!pages_) return std::nullopt;
  const double scale = pixelsPerPoint();
  // Where enlarged boxes overlap, the entry with the lower index wins. The margin is in pixels, so
  // it does not grow with the zoom.
  for (std::size_t i = 0; i < pages_->entries.size(); ++i) {
    const PlacedEntry& entry = pages_->entries[i];
    const double top = pageTop(entry.page);
    const QRectF box(kGap + entry.left * scale, top + entry.top * scale,
                     (entry.right - entry.left) * scale, (entry.bottom - entry.top) * scale);
    // A little margin: a head is small to hit.
    if (box.adjusted(-2, -4, 2, 4).contains(point)) return static_cast<int>(i);
  }
  return std::nullopt;
}

void PagesWidget::showEntry(int index) {
  if (!pages_ || index < 0 || index >= static_cast<int>(pages_->entries.size())) return;
  const PlacedEntry& entry = pages_->entries[static_cast<std::size_t>(index)];
  const double scale = pixelsPerPoint();
  const double x = kGap + (entry.left + entry.right) / 2 * scale;
  const double y = pageTop(entry.page) + (entry.top + entry.bottom) / 2 * scale;
  ensureVisible(qRound(x), qRound(y), qRound(40 * scale), qRound(60 * scale));
}

void PagesWidget::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    emit zoomBy(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
    return;
  }
  QScrollArea::wheelEvent(event);
}

}  // namespace melira
