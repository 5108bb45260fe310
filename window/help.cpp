// The help menu: the keyboard shortcuts, read from the actions themselves
// so that the list never goes stale, and what the program is and whose
// work it carries.

#include <QMenuBar>
#include <sys/stat.h>

#include "sound/synthesizer.h"
#include "texts/editor_texts.h"
#include "texts/menu_texts.h"
#include "window/main_window.h"
#include "window/menu_items.h"

namespace melira {
namespace {


QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// One row per action that has keys: the menu path, the item, the keys.
void AddShortcutRows(const QMenu* menu, const QString& path, QString& rows) {
  for (QAction* action : menu->actions()) {
    const QString caption = action->text().remove(u'&');
    if (action->menu()) {
      AddShortcutRows(action->menu(), MenuPath(path, caption), rows);
      continue;
    }
    if (action->isSeparator() || action->shortcuts().isEmpty()) continue;
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts()) {
      keys.append(key.toString(QKeySequence::NativeText));
    }
    rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td><b>%3</b></td></tr>")
                .arg(Escaped(path), Escaped(caption), Escaped(keys.join(QStringLiteral(", "))));
  }
}

}  // namespace

void MainWindow::createHelpActions() {
  AddActions(this, AddMenu(menuBar(), "help"),
             {{QStringLiteral("help_shortcuts"), {QKeySequence::HelpContents}, [this] { showShortcuts(); }},
              {QStringLiteral("help_about"), {},
               [this] { showAbout(); }}});
}

void MainWindow::showShortcuts() {
  QString rows;
  for (QAction* item : menuBar()->actions()) {
    if (item->menu()) AddShortcutRows(item->menu(), item->text().remove(u'&'), rows);
  }
  prompts_.ShowDocument(MenuCaption("help_shortcuts"), ShortcutsDocument(rows));
}

void MainWindow::showAbout() {
  QString soundfont = NoSoundFontCredit();
  for (const SoundFontCredit& credit : kSoundFontCredits) {
    struct stat info;
    if (::stat(credit.path, &info) == 0) {
      soundfont = QString::fromUtf8(credit.credit);
      break;
    }
  }
  prompts_.ShowDocument(MenuCaption("help_about"),
                        AboutDocument(QStringLiteral(MELIRA_VERSION), soundfont));
}

}  // namespace melira
