#ifndef MELIRA_WINDOW_MENU_ITEMS_H_
#define MELIRA_WINDOW_MENU_ITEMS_H_

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <functional>
#include <vector>

namespace melira {

// An item of a menu, written as a row of a table: its object name, keys
// and what it does; its caption is texts/menu_texts.h's for the name. One
// without an object name is a separator.
struct MenuItem {
  QString object_name;
  QList<QKeySequence> keys;
  std::function<void()> run;
};

inline const MenuItem kSeparator{};

// Adds `items` to `menu` in order, each connected to its `run` in the
// context of `window`, the keys shown beside the caption; returns the
// actions made, separators left out.
QList<QAction*> AddActions(QObject* window, QMenu* menu, const std::vector<MenuItem>& items);

// A menu of the bar with its object name and that name's caption.
QMenu* AddMenu(QMenuBar* bar, const char* object_name);

}  // namespace melira

#endif  // MELIRA_WINDOW_MENU_ITEMS_H_
