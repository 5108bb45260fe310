// The help menu: the keyboard shortcuts, read from the actions themselves
// so that the list never goes stale, and what the program is and whose
// work it carries.

#include <QMenuBar>
#include <sys/stat.h>

#include "sound/synthesizer.h"
#include "window/main_window.h"
#include "window/menu_items.h"

namespace melira {
namespace {

// Whose sounds each SoundFont the program looks for carries.
struct SoundFontCredit {
  const char* path;
  const char* credit;
};
constexpr SoundFontCredit kSoundFontCredits[] = {
    {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
     "Fluid (R3) General MIDI SoundFont, autor Frank Wen, licence MIT (balík fluid-soundfont-gm)"},
    {"/usr/share/sounds/sf2/TimGM6mb.sf2",
     "TimGM6mb, autor Tim Brechbill, licence GNU GPL verze 2 (balík timgm6mb-soundfont)"},
};

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// One row per action that has keys: the menu path, the item, the keys.
void AddShortcutRows(const QMenu* menu, const QString& path, QString& rows) {
  for (QAction* action : menu->actions()) {
    const QString caption = action->text().remove(u'&');
    if (action->menu()) {
      AddShortcutRows(action->menu(), path + QStringLiteral(" → ") + caption, rows);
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
  AddActions(this, AddMenu(menuBar(), "help", QStringLiteral("Nápově&da")),
             {{QStringLiteral("help_shortcuts"), QStringLiteral("Klávesové zkratky"),
               {QKeySequence::HelpContents}, [this] { showShortcuts(); }},
              {QStringLiteral("help_about"), QStringLiteral("O programu"), {},
               [this] { showAbout(); }}});
}

void MainWindow::showShortcuts() {
  QString rows;
  for (QAction* item : menuBar()->actions()) {
    if (item->menu()) AddShortcutRows(item->menu(), item->text().remove(u'&'), rows);
  }
  prompts_.ShowDocument(
      QStringLiteral("Klávesové zkratky"),
      QStringLiteral("<p>Klávesy platí v pásu i ve stránkovém zobrazení. Kolečko myši posouvá "
                     "zobrazení, s klávesou Ctrl mění zvětšení.</p>"
                     "<table cellpadding=\"3\"><tr><th align=\"left\">Nabídka</th>"
                     "<th align=\"left\">Položka</th><th align=\"left\">Klávesy</th></tr>%1"
                     "</table>")
          .arg(rows));
}

void MainWindow::showAbout() {
  QString soundfont = QStringLiteral("žádná není nainstalována");
  for (const SoundFontCredit& credit : kSoundFontCredits) {
    struct stat info;
    if (::stat(credit.path, &info) == 0) {
      soundfont = QString::fromUtf8(credit.credit);
      break;
    }
  }
  prompts_.ShowDocument(
      QStringLiteral("O programu"),
      QStringLiteral(
          "<h2>Melira %1</h2>"
          "<p>Editor jednohlasé melodie v houslovém klíči: zápis z klávesnice i myší, "
          "transpozice, přehrávání, tisk a export do PDF, SVG, PNG, MIDI, MusicXML a WAV.</p>"
          "<p>Licence: GNU General Public License verze 3 nebo pozdější. Program smíte "
          "používat, šířit a upravovat za jejích podmínek; je bez jakékoli záruky.</p>"
          "<h3>Díky</h3><ul>"
          "<li>Zvuková banka: %2.</li>"
          "<li>Syntezátor FluidSynth, licence GNU LGPL verze 2.1.</li>"
          "<li>Písmo DejaVu Sans v titulcích stránek, volná licence písem Bitstream Vera a "
          "DejaVu.</li>"
          "<li>Knihovny Qt (GNU LGPL verze 3) a libzip (licence BSD).</li></ul>")
          .arg(QStringLiteral(MELIRA_VERSION), Escaped(soundfont)));
}

}  // namespace melira
