#ifndef MELIRA_TEXTS_MENU_TEXTS_H_
#define MELIRA_TEXTS_MENU_TEXTS_H_

#include <QAnyStringView>
#include <QString>

namespace melira {

// The caption of the window's menu or menu item with `object_name` ("&"
// before a menu's Alt letter): "file" is "&Soubor", "file_open" "Otevřít".
// Every menu and item the window makes has one; any other name is its own
// caption, so that a missing one shows.
QString MenuCaption(QAnyStringView object_name);

// The playback item while the melody sounds ("play" otherwise).
QString StopCaption();

// "Zpět: vložení noty C" / "Znovu: …": the undo and redo items, naming the
// step they take back or again; the bare caption when `step` is empty.
QString UndoCaption(const QString& step);
QString RedoCaption(const QString& step);

// "Noty → Vložit před vybranou": a submenu under the menu `path`.
QString MenuPath(const QString& path, const QString& caption);

}  // namespace melira

#endif  // MELIRA_TEXTS_MENU_TEXTS_H_
