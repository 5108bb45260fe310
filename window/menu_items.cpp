/*
 * Builds menus from object names: the same name fetches the caption and becomes the action's or
 * menu's own name.
 */
#include "window/menu_items.h"

#include "texts/menu_texts.h"

namespace melira {

QList<QAction*> AddActions(QObject* window, QMenu* menu, const std::vector<MenuItem>& items) {
  QList<QAction*> made;
  for (const MenuItem& item : items) {
    if (item.object_name.isEmpty()) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(MenuCaption(item.object_name));
    action->setObjectName(item.object_name);
    action->setShortcuts(item.keys);
    // The window is the context object, so the connection ends when it is destroyed and run is not
    // called after that.
    QObject::connect(action, &QAction::triggered, window, item.run);
    made.append(action);
  }
  return made;
}

QMenu* AddMenu(QMenuBar* bar, const char* object_name) {
  QMenu* menu = bar->addMenu(MenuCaption(object_name));
  menu->setObjectName(QLatin1String(object_name));
  return menu;
}

}  // namespace melira
