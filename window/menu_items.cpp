#include "window/menu_items.h"

namespace melira {

QList<QAction*> AddActions(QObject* window, QMenu* menu, const std::vector<MenuItem>& items) {
  QList<QAction*> made;
  for (const MenuItem& item : items) {
    if (item.object_name.isEmpty()) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(item.caption);
    action->setObjectName(item.object_name);
    action->setShortcuts(item.keys);
    QObject::connect(action, &QAction::triggered, window, item.run);
    made.append(action);
  }
  return made;
}

QMenu* AddMenu(QMenuBar* bar, const char* object_name, const QString& caption) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(QLatin1String(object_name));
  return menu;
}

}  // namespace melira
