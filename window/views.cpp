// The two views and their zoom: the strip, laid out in twips and drawn at
// the zoom, and the engraved pages, laid out in points.

#include <QActionGroup>
#include <QFileInfo>
#include <QMenuBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <algorithm>
#include <iterator>

#include "display/page_layout.h"
#include "display/twips.h"
#include "score/native_path.h"
#include "texts/file_texts.h"
#include "texts/menu_texts.h"
#include "window/main_window.h"
#include "window/menu_items.h"
#include "texts/window_texts.h"
#include "window/pages_widget.h"
#include "window/staff_widget.h"

namespace melira {
namespace {

// The strip's staff area at the real size, in twips: the staff above the
// scroll bar, which stands at its old place and keeps its height.
constexpr int kStripHeight = 1770;
constexpr int kScrollBarTop = 1320;
constexpr int kScrollBarHeight = 25;

}  // namespace

QString MainWindow::title() const {
  if (current_file_.isEmpty()) return kUntitled;
  return ShownTitle(current_file_);
}

const PagePicture& MainWindow::pages() {
  if (pages_stale_) {
    PageView view;
    view.title = title().toStdString();
    view.selected = selection_;
    view.sounding = sounding_;
    pages_ = LayoutPages(document_, view);
    pages_stale_ = false;
  }
  return pages_;
}

void MainWindow::placeScrollBar() {
  scroll_bar_->setGeometry(0, PixelsFromTwips(kScrollBarTop, zoom_),
                           std::max(staff_widget_->width() - 3, 0), kScrollBarHeight);
}

void MainWindow::zoomBy(int steps) {
  const auto* const current = std::lower_bound(std::begin(kZooms), std::end(kZooms), zoom_ - 1e-9);
  const auto index = std::clamp<std::ptrdiff_t>(current - std::begin(kZooms) + steps, 0,
                                                std::size(kZooms) - 1);
  setZoom(kZooms[index]);
}

void MainWindow::setZoom(double zoom) {
  const UserAction action(*this);
  zoom_ = std::clamp(zoom, kZooms[0], kZooms[std::size(kZooms) - 1]);
  staff_widget_->setZoom(zoom_);
  // The staff grows with the zoom; the window makes room for it.
  staff_widget_->setMinimumHeight(PixelsFromTwips(kStripHeight, zoom_));
  pages_widget_->setZoom(zoom_);
  placeScrollBar();
  refresh();
}

void MainWindow::showView(View view) {
  const UserAction action(*this);
  view_ = view;
  views_->setCurrentWidget(view == View::kStrip ? static_cast<QWidget*>(staff_widget_)
                                                : pages_widget_);
  staff_widget_->setFocus();
  for (QAction* item : findChildren<QAction*>()) {
    if (item->objectName() == QLatin1String("view_strip")) item->setChecked(view == View::kStrip);
    if (item->objectName() == QLatin1String("view_pages")) item->setChecked(view == View::kPages);
  }
  refresh();
}

void MainWindow::createViewActions() {
  QMenu* menu = AddMenu(menuBar(), "view");
  AddActions(this, menu,
             {{QStringLiteral("zoom_in"), {QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}, [this] { zoomBy(1); }},
              {QStringLiteral("zoom_out"), {QKeySequence("Ctrl+-")},
               [this] { zoomBy(-1); }},
              {QStringLiteral("zoom_reset"), {QKeySequence("Ctrl+0")}, [this] { setZoom(1.0); }},
              kSeparator});
  const QList<QAction*> views = AddActions(
      this, menu,
      {{QStringLiteral("view_strip"), {QKeySequence("Ctrl+1")},
        [this] { showView(View::kStrip); }},
       {QStringLiteral("view_pages"), {QKeySequence("Ctrl+2")},
        [this] { showView(View::kPages); }}});
  auto* group = new QActionGroup(this);
  for (QAction* item : views) {
    item->setCheckable(true);
    group->addAction(item);
  }
  views.constFirst()->setChecked(true);
}

}  // namespace melira
