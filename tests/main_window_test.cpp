/*
 * Drives a real MainWindow through its actions, keys, wheel and mouse, while scripted objects
 * stand in for the file dialog and the prompts. A test queues the answers first, then gives the
 * command that uses them up, and afterwards compares the score, the files on disk, the undo stack,
 * the drawn picture and the recorded messages. Tests that need a window build their own Editor, so
 * no score or queued answer carries over. Slots ending in _data supply rows to the slot of the
 * same name.
 */
#include "window/main_window.h"

#include <QAbstractFileIconProvider>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <memory>

#include "display/twips.h"
#include "music/staff_heights.h"
#include "exchange/musicxml_writer.h"
#include "score/native_path.h"
#include "score/score_file.h"
#include "tests/scripted_dialogs.h"
#include "tests/test_files.h"
#include "texts/window_texts.h"
#include "window/pages_widget.h"
#include "window/preview_zoom.h"
#include "window/qt_texts_in_czech.h"

namespace melira {

using testing::AsUnprivilegedUser;
using testing::MakeReadOnly;
using testing::ReadBytes;
using testing::ScoreText;
using testing::ScriptedFileDialog;
using testing::ScriptedPrompts;
using testing::TempDir;
using testing::WriteBytes;

namespace {

// Decodes UTF-8, so it fits the plain names used in most tests; a path with other bytes has to go
// through PathFromNative instead.
QString Q(const std::string& path) { return QString::fromStdString(path); }

// Drops the lengths, so that a test of pitches can compare a short list of names.
std::vector<std::string> Pitches(const ScoreDocument& score) {
  std::vector<std::string> pitches;
  for (const Entry& entry : score.entries) pitches.push_back(entry.pitch);
  return pitches;
}

// Works on the copy that text() returns; the action keeps its Alt letter.
QString Caption(QAction* action) { return action->text().remove(u'&'); }

}  // namespace

// Qt Test runs the private slots that return nothing and take no arguments as tests, after filling
// rows from a matching _data slot. A failed QCOMPARE or QVERIFY returns from the slot at once, so
// later checks may rely on earlier ones, such as a size checked before an index is used.
class MainWindowTest : public QObject {
  Q_OBJECT

  struct Editor {
    // Declared before the window, which is built with both. Members are destroyed in reverse
    // order, so the window goes first, while the dialog and prompts it was given still exist.
    ScriptedFileDialog dialog;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    // The program folder is where the pictures are looked for, under images. The source tree has
    // them; missingPicturesAreToldOncePerFile passes a folder without them.
    explicit Editor(const QString& program_folder = QStringLiteral(MELIRA_SOURCE_DIR)) {
      window = std::make_unique<MainWindow>(dialog, prompts, program_folder);
      window->show();
      // Shortcuts and key focus need an active window. The result of the wait is dropped, so a
      // display that does not activate windows does not stop the test here.
      window->activateWindow();
      (void)QTest::qWaitForWindowActive(window.get());
    }
    // Looks an action up by its object name and gives null when there is none. Trigger uses the
    // result unchecked, so a name passed to it has to exist, spelled as the window spells it, such
    // as fila_save.
    QAction* Action(const char* name) const { return window->findChild<QAction*>(name); }
    // Runs the command directly, past shortcuts and focus, and returns when it is done. Press and
    // Type go through the keyboard instead.
    void Trigger(const char* action) { Action(action)->trigger(); }
    void Open(const std::string& path) {
      // The answer has to be queued before the command runs, since the dialog takes it while
      // file_open is still working. With unsaved changes a save choice has to be queued as well.
      dialog.answers.enqueue(Q(path));
      Trigger("file_open");
    }
    // Types keys at the staff as a user does: letters, digits and '.' as
    // they are, an upper-case letter with Shift.
    void Type(const char* keys) {
      for (const char* c = keys; *c; ++c) {
        // Qt's key codes for letters, digits and the dot equal their upper-case Latin-1 codes, so
        // the cast needs toUpper. Thus 'e' sends Key_E alone, 'E' sends Key_E with Shift, and '3'
        // is not upper case and goes without Shift.
        const QChar key = QChar::fromLatin1(*c);
        const Qt::KeyboardModifiers shift = key.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::keyClick(Staff(), static_cast<Qt::Key>(key.toUpper().unicode()), shift);
      }
    }
    // Sends the key to the staff even while the pages are shown; the page view test relies on
    // this.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
      QTest::keyClick(Staff(), key, modifiers);
    }
    QWidget* Staff() const { return window->findChild<QWidget*>(QStringLiteral("staff")); }
    // Gives the label's text as shown. The selection's description may be cut short with an
    // ellipsis there; its tool tip holds the whole.
    QString Status(const char* label) const { return window->findChild<QLabel*>(label)->text(); }
    const ScoreDocument& score() const { return window->score(); }
    // What a save as a text score would write, without touching the disk, so it can be compared
    // with a file's bytes.
    std::string Saved() const { return SerializeScore(score()); }
  };

 private slots:
  // Pins the captions, places and sizes of the window before a score is opened.
  void startsAsItAlwaysLooked() {
    Editor editor;
    // windowTitle() returns Qt's placeholder [*] as it was set, not the mark drawn in its place,
    // so the expected titles here keep it. Whether the score has changed is read from
    // isWindowModified().
    QCOMPARE(editor.window->windowTitle(), QStringLiteral("Melira[*]"));
    QVERIFY(!editor.window->isWindowModified());
    const QList<QAction*> menus = editor.window->menuBar()->actions();
    // Guards the two indexed reads that follow.
    QVERIFY(menus.size() >= 2);
    QCOMPARE(Caption(menus[0]), QStringLiteral("Soubor"));
    QCOMPARE(Caption(menus[1]), QStringLiteral("Editace"));
    // The first items keep their captions and places; new ones follow a
    // separator.
    const QStringList file_items = {"Otevřít", "Uložit", "Uložit jako....", "Konec", ""};
    // An empty string stands for a separator. Only the listed leading items are compared, so items
    // added after the separator do not disturb this test.
    const QStringList edit_items = {"Transpozice", "Smaž notu", "Vlož notu", ""};
    for (int m = 0; m < 2; ++m) {
      const QStringList& expected = m == 0 ? file_items : edit_items;
      const QList<QAction*> items = menus[m]->menu()->actions();
      for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(items[i]->isSeparator(), expected[i].isEmpty());
        if (!expected[i].isEmpty()) QCOMPARE(items[i]->text(), expected[i]);
      }
    }
    QScrollBar* scroll = editor.window->scrollBar();
    QCOMPARE(scroll->objectName(), QStringLiteral("HScroll1"));
    QCOMPARE(scroll->minimum(), 0);
    // Without a score the bar runs from 0 to 32767. Opening one narrows it to 1 up to the number
    // of entries, as openShowsTheScoreFromItsFirstEntry checks.
    QCOMPARE(scroll->maximum(), 32767);
    QCOMPARE(scroll->geometry(), QRect(0, 88, 897, 25));
    QWidget* staff = editor.Staff();
    QCOMPARE(editor.window->centralWidget()->size(), QSize(900, 118));
    QCOMPARE(staff->size(), QSize(900, 118));
    // The staff starts right below the menu bar, with nothing between them.
    QCOMPARE(staff->mapTo(editor.window.get(), QPoint()).y(), editor.window->menuBar()->height());
    QVERIFY(editor.window->statusBar()->y() >= staff->geometry().bottom());
    // Keys have to reach the staff without a click first.
    QVERIFY(staff->hasFocus());
  }

  // Every command can be found with its shortcut in a menu.
  void shortcutsAreTheOnesTheGuideNames_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("keys");
    // The keys are written as QKeySequence spells them in its portable form. Several shortcuts of
    // one action are joined by "; " in the action's own order, so their order counts too.
    const std::pair<const char*, const char*> rows[] = {
        {"file_open", "Ctrl+O"}, {"fila_save", "Ctrl+S"}, {"fila_saveas", "Ctrl+Shift+S"},
        {"file_end", "Ctrl+Q"}, {"file_new", "Ctrl+N"}, {"edit_trans", "Ctrl+T"},
        {"edit_undo", "Ctrl+Z"}, {"edit_redo", "Ctrl+Shift+Z; Ctrl+Y"}, {"note_c", "C"},
        {"note_h", "H"}, {"note_before_g", "Shift+G"}, {"note_rest", "0; Num+0"},
        {"length_eighth", "3; Num+3"}, {"length_whole", "6; Num+6"}, {"length_dot", ".; Num+."},
        {"pitch_up", "Up"}, {"octave_down", "Ctrl+Down"}, {"entry_delete", "Del"},
        {"entry_backspace", "Backspace"}, {"select_previous", "Left"}, {"select_last", "End"},
        {"select_none", "Esc"}, {"screen_forward", "PgDown"}, {"play", "Space"},
        {"play_from_start", "Shift+Space"}, {"play_tempo", "Ctrl+Shift+T"}};
    for (const auto& [action, keys] : rows) QTest::newRow(action) << action << keys;
  }
  void shortcutsAreTheOnesTheGuideNames() {
    QFETCH(QString, action);
    QFETCH(QString, keys);
    Editor editor;
    // findChild wants a char pointer; the temporary byte array lives until the call returns.
    QAction* item = editor.Action(action.toLatin1());
    QVERIFY(item);
    QStringList shown;
    // toString() without a format gives portable names such as PgDown, the same on every platform.
    // The help test asks for the native form, which the user sees.
    for (const QKeySequence& key : item->shortcuts()) shown.append(key.toString());
    QCOMPARE(shown.join(QStringLiteral("; ")), keys);
    // In a menu, where the shortcut shows beside the caption.
    bool in_menu = false;
    // An action may also sit in a tool bar or in the window itself, so those owners are passed
    // over and one QMenu among them is enough.
    for (QObject* shown_in : item->associatedObjects()) in_menu = in_menu || qobject_cast<QMenu*>(shown_in);
    QVERIFY(in_menu);
  }

  // Mended: Nápověda took Alt+N from Noty, so Alt+N only cycled between
  // the two.
  void eachMenuHasAnAltLetterOfItsOwn() {
    Editor editor;
    QStringList letters;
    for (QAction* menu : editor.window->menuBar()->actions()) {
      const QString text = menu->text();
      // The character after the first ampersand is the Alt letter. The ampersand must exist and
      // must not end the caption, or mid() would yield an empty letter.
      const qsizetype amp = text.indexOf(u'&');
      QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
      // Lower-cased because Alt+N and Alt+n are the same key; "N" in one caption and "n" in
      // another would clash.
      const QString letter = text.mid(amp + 1, 1).toLower();
      QVERIFY2(!letters.contains(letter), qPrintable(text));
      letters.append(letter);
    }
    // A menu added to the bar needs this count raised.
    QCOMPARE(letters.size(), 7);
  }

  // The help lists every shortcut the actions have, read from them, so an
  // action added later cannot be missing from it.
  void helpListsEveryShortcutAndCreditsTheSoundAndFont() {
    Editor editor;
    QTest::keyClick(editor.Staff(), Qt::Key_F1);
    // The help arrives as a pair whose second part is the HTML text.
    QCOMPARE(editor.prompts.documents.size(), 1);
    const QString& list = editor.prompts.documents[0].second;
    int listed = 0;
    for (QAction* action : editor.window->findChildren<QAction*>()) {
      // Actions without a shortcut have nothing to list, and those with a menu only open a
      // submenu.
      if (action->shortcuts().isEmpty() || action->menu()) continue;
      // The list is HTML, so the caption is escaped as it has to appear there. The ampersand of
      // the Alt letter goes first, or it would be escaped into the text.
      const QString caption = action->text().remove(u'&').toHtmlEscaped();
      for (const QKeySequence& key : action->shortcuts()) {
        QVERIFY2(list.contains(QStringLiteral("<td>%1</td><td><b>").arg(caption)) &&
                     list.contains(key.toString(QKeySequence::NativeText).toHtmlEscaped()),
                 qPrintable(caption + u' ' + key.toString()));
      }
      ++listed;
    }
    // Without this bound the loop would also pass if it found no actions with shortcuts.
    QVERIFY(listed > 40);
    QVERIFY(list.contains(QStringLiteral("Přehrávání</td><td>Přehrát</td>")));

    // From here on the reference to the help text is not used: showing a second document grows the
    // list and may move its elements.
    editor.Trigger("help_about");
    const QString& about = editor.prompts.documents[1].second;
    QVERIFY(about.contains(QStringLiteral("Melira " MELIRA_VERSION)));
    QVERIFY(about.contains(QStringLiteral("GNU General Public License verze 3")));
    QVERIFY(about.contains(QStringLiteral("TimGM6mb")) || about.contains(QStringLiteral("Fluid (R3)")));
    QVERIFY(about.contains(QStringLiteral("DejaVu Sans")));
  }

  // Mended: the file dialog called folders "Folder": Qt's Czech lacks the
  // text since Qt 6 renamed its context.
  void fileDialogNamesFoldersInCzech() {
    TempDir dir;
    QtTextsInCzech missing_texts;
    // A translator serves the whole process, so it is taken out again at the end, before the local
    // object dies.
    QCoreApplication::installTranslator(&missing_texts);
    QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(Q(dir.path().string()))),
             QStringLiteral("Složka"));
    // Shows that a text the translator does not hold falls through to the source text. Qt's own
    // Czech file is not loaded in this test.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    QCoreApplication::removeTranslator(&missing_texts);
  }

  // Mended: the print dialog's page range and duplex choices were English,
  // which qtbase_cs lacks, and the preview's zoom read "38.8%".
  void printDialogsSpeakCzech() {
    QTranslator qtbase;
    // Needs qtbase_cs in Qt's translations folder; without it the test fails here and not later
    // with a puzzling text.
    QVERIFY(qtbase.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QtTextsInCzech missing_texts;
    QCoreApplication::installTranslator(&qtbase);
    // Qt asks the translator installed last first. The order therefore lets the added texts win,
    // and the check on "Copies" shows that they leave alone what qtbase already translates.
    QCoreApplication::installTranslator(&missing_texts);
    // The default locale also holds for the whole process. It supplies the decimal comma and stays
    // until the end of the test sets the C locale.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    QPrinter printer;
    {
      QPrintDialog dialog(&printer);
      // These are the object names Qt gives its own widgets in the dialog. findChild returns null
      // for a name that is gone, so a change in Qt shows up here.
      const std::pair<const char*, const char*> buttons[] = {{"pagesRadioButton", "Stránky"},
                                                             {"noDuplex", "Vypnuto"},
                                                             {"duplexLong", "Vazba na delší straně"},
                                                             {"duplexShort", "Vazba na kratší straně"}};
      for (const auto& [name, czech] : buttons) {
        QCOMPARE(dialog.findChild<QRadioButton*>(name)->text(), QString::fromUtf8(czech));
      }
      QCOMPARE(dialog.findChild<QGroupBox*>("duplex")->title(), QStringLiteral("Oboustranný tisk"));
      QCOMPARE(QCoreApplication::translate("QPrintPropertiesWidget", "Advanced"),
               QStringLiteral("Pokročilé"));
      // What qtbase_cs has stays its own.
      QCOMPARE(QCoreApplication::translate("QPrintSettingsOutput", "Copies"), qtbase.translate("QPrintSettingsOutput", "Copies"));
    }
    QPrintPreviewDialog preview(&printer);
    // Called once the preview has built its zoom box and before it is shown, so that the first
    // text on screen is Czech too.
    SpeakCzechZoom(preview);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto* zoom = preview.findChild<QComboBox*>();
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    // Digits, perhaps a comma with one decimal, a blank and the percent sign: "100 %" and "38,8 %"
    // match, "38.8%" does not.
    const QRegularExpression czech_percent(QStringLiteral("^[0-9]+(,[0-9])? %$"));
    QCOMPARE(zoom->itemText(0), QStringLiteral("12,5 %"));
    QCOMPARE(zoom->itemText(3), QStringLiteral("100 %"));
    // The zoom the preview opens with is not fixed here, so only its form is checked.
    QVERIFY2(czech_percent.match(zoom->lineEdit()->text()).hasMatch(), qPrintable(zoom->lineEdit()->text()));
    // Typed with a comma, chosen from the list, stepped by Qt's own button.
    zoom->lineEdit()->selectAll();
    QTest::keyClicks(zoom->lineEdit(), "38,8");
    // Return hands the typed text over; until then the preview keeps its old zoom.
    QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
    QCOMPARE(zoom->lineEdit()->text(), QStringLiteral("38,8 %"));
    // 38.8 % is a factor of 0.388. Scaling by 1000 and rounding compares it as the integer 388,
    // free of floating-point noise.
    QCOMPARE(qRound(pages->zoomFactor() * 1000), 388);
    zoom->setCurrentIndex(2);
    QCOMPARE(qRound(pages->zoomFactor() * 1000), 500);
    QCOMPARE(zoom->lineEdit()->text(), QStringLiteral("50 %"));
    // Entry 0 is 12,5 %, whose factor of 0.125 is the starting value for the button step below.
    zoom->setCurrentIndex(0);
    QCOMPARE(qRound(pages->zoomFactor() * 1000), 125);
    QCOMPARE(zoom->lineEdit()->text(), QStringLiteral("12,5 %"));
    // The button has no name to search by, so it is found through its action's text, translated
    // the same way as the dialog does it. If none matched, the zoom would stay at 0.125 and the
    // next check would fail.
    for (QToolButton* button : preview.findChildren<QToolButton*>()) {
      if (button->defaultAction() &&
          button->defaultAction()->text() == QCoreApplication::translate("QPrintPreviewDialog", "Zoom in")) {
        button->click();
      }
    }
    QVERIFY(pages->zoomFactor() > 0.125);
    // Qt's own button rewrites the text, which must be Czech again afterwards.
    QVERIFY2(czech_percent.match(zoom->lineEdit()->text()).hasMatch(), qPrintable(zoom->lineEdit()->text()));
    // Locale and translators are shared by the tests that follow, so they are taken back here.
    QLocale::setDefault(QLocale::c());
    QCoreApplication::removeTranslator(&missing_texts);
    QCoreApplication::removeTranslator(&qtbase);
  }

  // Mended: a score is shown from its first entry, whatever the previous
  // one's scroll position.
  void openShowsTheScoreFromItsFirstEntry() {
    TempDir dir;
    WriteBytes(dir / "long.txt", ScoreText(40));
    WriteBytes(dir / "hymn.txt", ScoreText(22, "d 1"));
    Editor editor;
    editor.Open(dir / "long.txt");
    QCOMPARE(editor.window->windowTitle(), "Melira - " + Q(dir / "long.txt") + "[*]");
    QCOMPARE(editor.window->scrollBar()->minimum(), 1);
    QCOMPARE(editor.window->scrollBar()->maximum(), 40);
    // The scroll bar counts entries from 1 and firstVisible() from 0, hence 38 here and 37 below.
    editor.window->scrollBar()->setValue(38);
    QCOMPARE(editor.window->firstVisible(), 37);
    editor.Open(dir / "hymn.txt");
    QCOMPARE(editor.window->firstVisible(), 0);
    QCOMPARE(editor.window->scrollBar()->value(), 1);
    QCOMPARE(editor.window->scrollBar()->maximum(), 22);
    // The 22 entries fit the columns the window places, so the whole hymn is drawn from its first
    // entry.
    QCOMPARE(DrawnColumns(editor.window->staff()), 22);
    QCOMPARE(editor.window->currentFile(), Q(dir / "hymn.txt"));
    // Missing pictures would also be reported as a warning, so this covers those too.
    QVERIFY(editor.prompts.warnings.isEmpty());
  }

  // Four ways a read can fail, each with the words that have to appear in the warning.
  void failedOpenChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.txt" << "soubor neexistuje";
    QTest::newRow("folder") << "folder" << "nejde o soubor";
    QTest::newRow("unreadable") << "secret.txt" << "nemáte právo soubor číst";
    // The file written below has 32768 notes, one more than the limit.
    QTest::newRow("too many notes") << "huge.txt" << "víc než 32767 not";
  }
  void failedOpenChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    TempDir dir;
    WriteBytes(dir / "good.txt", ScoreText(40));
    std::filesystem::create_directory(dir / "folder");
    WriteBytes(dir / "secret.txt", ScoreText(2));
    std::filesystem::permissions(dir / "secret.txt", std::filesystem::perms::none);
    WriteBytes(dir / "huge.txt", ScoreText(32768));
    Editor editor;
    editor.Open(dir / "good.txt");
    editor.window->scrollBar()->setValue(4);
    // Makes the score differ from its file and brings it to 41 entries, so that the checks below
    // can tell a kept score from one read anew.
    editor.Type("c");
    const ScoreDocument before = editor.score();

    const std::string path = dir / name.toStdString();
    {
      // Permission bits do not hold back root, so the open runs inside this scope, which ends
      // before the results are checked.
      AsUnprivilegedUser unprivileged;
      // The typed note is unsaved, so opening asks about it first. Discard lets the open go ahead
      // to the file that fails.
      editor.prompts.save_choices.enqueue(SaveChoice::kDiscard);
      editor.Open(path);
    }
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY(editor.prompts.warnings[0].contains(Q(path)));
    QVERIFY2(editor.prompts.warnings[0].contains(reason), qPrintable(editor.prompts.warnings[0]));
    QVERIFY(editor.score() == before);
    // Choosing to discard gives the changes up only once the new file has been read. The read
    // failed, so the edited score is still there and still counts as unsaved.
    QVERIFY(editor.window->isWindowModified());
    QCOMPARE(editor.window->currentFile(), Q(dir / "good.txt"));
    // The 40 entries of good.txt and the typed one.
    QCOMPARE(editor.window->scrollBar()->maximum(), 41);
  }

  // The question comes before anything is replaced: answered no, the score opened earlier stays;
  // answered yes, the same bytes are opened as a score.
  void fileThatIsNoScoreIsOpenedOnlyWhenTheUserSaysSo() {
    TempDir dir;
    WriteBytes(dir / "a.txt", "4/4\r\nC 1\r\n");
    // The length is given because the text contains zero bytes, at which a plain string
    // constructor would stop: 8 bytes of signature, 4 up to the carriage return and 4 letters make
    // 16.
    WriteBytes(dir / "picture.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.Open(dir / "picture.txt");  // answered no
    QCOMPARE(editor.prompts.questions.size(), 1);
    QVERIFY(editor.prompts.questions[0].contains(QStringLiteral("nevypadá jako zápis melodie")));
    QCOMPARE(editor.window->currentFile(), Q(dir / "a.txt"));
    // Without a queued reply the scripted answer was no, so the first attempt changed nothing.
    // This one is taken as yes.
    editor.prompts.yes_no.enqueue(true);
    editor.Open(dir / "picture.txt");
    QCOMPARE(editor.window->currentFile(), Q(dir / "picture.txt"));
    QVERIFY(editor.prompts.warnings.isEmpty());
  }

  // An answer of nullopt stands for a dialog the user closed. A new score without a queued time
  // signature counts as cancelled as well.
  void cancelledDialogsDoNothing() {
    TempDir dir;
    WriteBytes(dir / "a.txt", ScoreText(3));
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.dialog.answers.enqueue(std::nullopt);
    editor.Trigger("file_open");
    editor.dialog.answers.enqueue(std::nullopt);
    editor.Trigger("fila_saveas");
    editor.Trigger("file_new");  // the time signature question cancelled
    // One dialog from opening a.txt and two cancelled ones. The new score did not reach a file
    // dialog.
    QCOMPARE(editor.dialog.shown, 3);
    QCOMPARE(editor.window->currentFile(), Q(dir / "a.txt"));
    QCOMPARE(editor.score().entries.size(), 3u);
    QCOMPARE(ReadBytes(dir / "a.txt"), ScoreText(3));
    // Counts what is in the folder: the cancelled Save As left no file behind, not even an empty
    // one.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }

  // Mended: after Save As the new file is the score's file, so that Save
  // never overwrites the original the user meant to keep.
  void saveAsMakesTheNewFileTheScoresFile() {
    TempDir dir;
    WriteBytes(dir / "a.txt", "4/4\nC 1.5\nD 1\n");
    Editor editor;
    editor.Open(dir / "a.txt");
    // Home selects the first entry, which the Up key then raises by a semitone, from C to Cis.
    editor.Press(Qt::Key_Home);
    editor.Press(Qt::Key_Up);
    QVERIFY(editor.window->isWindowModified());
    editor.dialog.answers.enqueue(Q(dir / "b.txt"));
    editor.Trigger("fila_saveas");
    // The score is written anew in its own form: line ends become CRLF and 1.5 becomes 1,5.
    QCOMPARE(ReadBytes(dir / "b.txt"), std::string("4/4\r\nCis 1,5\r\nD 1\r\n"));
    QCOMPARE(editor.window->windowTitle(), "Melira - " + Q(dir / "b.txt") + "[*]");
    QVERIFY(!editor.window->isWindowModified());
    // A second semitone, Cis to D. The following save has to put it into b.txt while a.txt keeps
    // its bytes, LF line ends included.
    editor.Press(Qt::Key_Up);
    editor.Trigger("fila_save");
    QCOMPARE(ReadBytes(dir / "b.txt"), std::string("4/4\r\nD 1,5\r\nD 1\r\n"));
    QCOMPARE(ReadBytes(dir / "a.txt"), std::string("4/4\nC 1.5\nD 1\n"));
    QVERIFY(editor.prompts.warnings.isEmpty());
  }

  // A new score has no file, so the first save asks for one and later saves use it again.
  void newScoreIsSavedWhereTheUserSays() {
    TempDir dir;
    Editor editor;
    // Answers the question for the time signature, which comes before the new score exists.
    editor.prompts.choices.enqueue(QStringLiteral("3/4"));
    editor.Trigger("file_new");
    QCOMPARE(editor.prompts.prompts, QStringList{kTimeSignaturePrompt});
    QCOMPARE(editor.window->windowTitle(), QStringLiteral("Melira - Bez názvu[*]"));
    QVERIFY(editor.score().entries.empty());
    editor.Type("e");
    editor.dialog.answers.enqueue(Q(dir / "new.txt"));
    editor.Trigger("fila_save");
    QCOMPARE(ReadBytes(dir / "new.txt"), std::string("3/4\r\nE 1\r\n"));
    QCOMPARE(editor.window->currentFile(), Q(dir / "new.txt"));
    editor.Type("f");
    editor.Trigger("fila_save");
    // Still the one dialog of the first save; the second went straight to the file.
    QCOMPARE(editor.dialog.shown, 1);
    QCOMPARE(ReadBytes(dir / "new.txt"), std::string("3/4\r\nE 1\r\nF 1\r\n"));
  }

  // A save that cannot be written has to leave the old bytes in the file and the score marked as
  // unsaved.
  void failedSaveTellsAndKeepsTheFile() {
    TempDir dir;
    WriteBytes(dir / "a.txt", ScoreText(3));
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.Type("d");
    MakeReadOnly(dir.path());
    {
      // Root could write into a read-only folder, so the save runs without those rights, just as
      // the failing read does in failedOpenChangesNothing.
      AsUnprivilegedUser unprivileged;
      editor.Trigger("fila_save");
    }
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY(editor.prompts.warnings[0].contains(Q(dir / "a.txt")));
    QVERIFY(editor.prompts.warnings[0].contains(QStringLiteral("beze změny")));
    QCOMPARE(ReadBytes(dir / "a.txt"), ScoreText(3));
    QVERIFY(editor.window->isWindowModified());
  }

  // Deleted: saving writes the score anew. Replaced by a folder: the
  // folder and what it holds stay as they are.
  void saveAfterTheOpenedFileWasDeletedOrReplaced() {
    TempDir dir;
    WriteBytes(dir / "a.txt", "4/4\nC 1\n");
    Editor editor;
    editor.Open(dir / "a.txt");
    std::filesystem::remove(dir / "a.txt");
    editor.Trigger("fila_save");
    QVERIFY(editor.prompts.warnings.isEmpty());
    QCOMPARE(ReadBytes(dir / "a.txt"), std::string("4/4\r\nC 1\r\n"));

    std::filesystem::remove(dir / "a.txt");
    // A folder now bears the score's file name. A save that cleared the way for itself would take
    // inside.txt with it.
    std::filesystem::create_directory(dir / "a.txt");
    WriteBytes(dir / "a.txt/inside.txt", "kept");
    editor.Trigger("fila_save");
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY(editor.prompts.warnings[0].contains(QStringLiteral("nejde o soubor")));
    QCOMPARE(ReadBytes(dir / "a.txt/inside.txt"), std::string("kept"));
  }

  // Mended: no command discards unsaved changes without asking.
  void unsavedChangesAreAskedAbout_data() {
    QTest::addColumn<QString>("command");
    // Kept as an int because -1 is no SaveChoice; the test casts it back before queuing it.
    QTest::addColumn<int>("choice");  // SaveChoice, or -1: Uložit that fails
    QTest::addColumn<bool>("goes_on");
    QTest::addColumn<bool>("saved");
    // Four commands with four outcomes give 16 rows. "close" is not an action but a close of the
    // window itself, so it takes a branch of its own below.
    for (const char* command : {"file_end", "close", "file_open", "file_new"}) {
      QTest::addRow("%s, Uložit", command) << command << int(SaveChoice::kSave) << true << true;
      QTest::addRow("%s, Neukládat", command) << command << int(SaveChoice::kDiscard) << true << false;
      QTest::addRow("%s, Zrušit", command) << command << int(SaveChoice::kCancel) << false << false;
      QTest::addRow("%s, failed save", command) << command << -1 << false << false;
    }
  }
  void unsavedChangesAreAskedAbout() {
    QFETCH(QString, command);
    QFETCH(int, choice);
    QFETCH(bool, goes_on);
    QFETCH(bool, saved);
    TempDir dir;
    WriteBytes(dir / "a.txt", ScoreText(2));
    WriteBytes(dir / "b.txt", ScoreText(5, "E 2"));
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.Type("g");
    // Taken after typing: the state that has to survive when the command does not go on.
    const ScoreDocument edited = editor.score();
    if (choice < 0) {
      // With a folder in place of a.txt the save chosen in the question fails, and the command has
      // to stop as if cancelled.
      std::filesystem::remove(dir / "a.txt");
      std::filesystem::create_directory(dir / "a.txt");
    }
    editor.prompts.save_choices.enqueue(choice < 0 ? SaveChoice::kSave : SaveChoice(choice));
    // Both replies are queued for every row. Opening takes the file name and a new score takes the
    // time signature; the other commands leave them unused.
    editor.dialog.answers.enqueue(Q(dir / "b.txt"));
    editor.prompts.choices.enqueue(QStringLiteral("5/4"));
    if (command == "close") {
      editor.window->close();
    } else {
      editor.Trigger(command.toLatin1());
    }

    // Asked exactly once, and by the bare file name without its folder.
    QCOMPARE(editor.prompts.save_questions, QStringList{QStringLiteral("a.txt")});
    QCOMPARE(editor.prompts.warnings.size(), choice < 0 ? 1 : 0);
    if (choice >= 0) {
      // Saving writes the edited score, while discarding or cancelling leaves the two entries as
      // they were. The failed save is left out, since a.txt is a folder then.
      QCOMPARE(ReadBytes(dir / "a.txt"), saved ? SerializeScore(edited) : ScoreText(2));
    }
    const bool window_goes = command == "file_end" || command == "close";
    if (window_goes) {
      // The window closes exactly when the command goes on.
      QCOMPARE(editor.window->isVisible(), !goes_on);
    } else if (goes_on) {
      // For opening and for a new score, going on means that another score has taken the place of
      // the edited one.
      QVERIFY(!(editor.score() == edited));
    }
    if (!goes_on) {
      QVERIFY(editor.score() == edited);
      QVERIFY(editor.window->isWindowModified());
    }
  }

  // Undoing the sole edit leads back to the state of the file, so ending asks nothing and does not
  // rewrite it.
  void unchangedDocumentEndsAtOnce() {
    TempDir dir;
    WriteBytes(dir / "a.txt", ScoreText(3));
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.Type("c");
    editor.Trigger("edit_undo");
    editor.Trigger("file_end");
    QVERIFY(!editor.window->isVisible());
    QVERIFY(editor.prompts.save_questions.isEmpty());
    QCOMPARE(ReadBytes(dir / "a.txt"), ScoreText(3));
  }

  // The pointer's x is in twips. The position is (x - 400) / 500 rounded, and the entry is that
  // position plus the scroll value less 1. A position left of the first column or past the last
  // entry edits nothing.
  void mouseToolsEditTheEntryUnderThePointer_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("first_visible");  // the scroll bar's value
    QTest::addColumn<int>("edited");         // 1-based; 0: nothing edited
    QTest::newRow("no tool") << "" << 900.0f << 1 << 0;
    QTest::newRow("rest at picture edge") << "edit_del" << 900.0f << 1 << 1;
    // (1150 - 400) / 500 is 1.5 and rounds to 2. In the next row (1650 - 400) / 500 is 2.5 and
    // also gives 2, since halves go to the even number; rounding halves up would give 3.
    QTest::newRow("rest halfway goes even") << "edit_del" << 1150.0f << 1 << 2;
    QTest::newRow("rest halfway 2.5 goes even") << "edit_del" << 1650.0f << 1 << 2;
    // Position 1 with the scroll bar at 3 is entry 1 + 3 - 1 = 3.
    QTest::newRow("rest scrolled") << "edit_del" << 900.0f << 3 << 3;
    QTest::newRow("left of first column") << "edit_del" << 500.0f << 1 << 0;
    // Position 0 with the scroll bar at 3 would be entry 2, which exists but is scrolled out of
    // sight, so it must not be edited.
    QTest::newRow("before first visible") << "edit_del" << 500.0f << 3 << 0;
    QTest::newRow("right of last entry") << "edit_del" << 3400.0f << 1 << 0;
    QTest::newRow("pitch at picture edge") << "edit_ins" << 900.0f << 1 << 1;
    QTest::newRow("pitch halfway") << "edit_ins" << 1150.0f << 1 << 2;
    QTest::newRow("pitch right of last") << "edit_ins" << 3400.0f << 1 << 0;
  }
  void mouseToolsEditTheEntryUnderThePointer() {
    QFETCH(QString, tool);
    QFETCH(float, x);
    QFETCH(int, first_visible);
    QFETCH(int, edited);
    TempDir dir;
    WriteBytes(dir / "a.txt", "4/4\r\nC 1\r\nD 1,5\r\nE 2\r\nF 4\r\nG 0,5\r\n");
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.window->scrollBar()->setValue(first_visible);
    // An empty name leaves the window without a tool, and a click then selects without editing.
    if (!tool.isEmpty()) editor.Trigger(tool.toLatin1());
    // Queued for each row, but only the pitch tool asks for it. That the other rows do not ask is
    // checked through the recorded prompts.
    editor.prompts.replies.enqueue(QStringLiteral("cis"));
    const ScoreDocument before = editor.score();
    editor.window->releaseOverStaff(x);

    ScoreDocument expected = before;
    // Rows count entries from 1. Both tools replace the pitch alone and leave the length as it
    // was.
    if (edited > 0) expected.entries[edited - 1].pitch = tool == "edit_del" ? "pomlka" : "cis";
    QVERIFY(editor.score() == expected);
    // The pitch tool asks only after an entry was hit, so a click beside the notes brings up no
    // question.
    QCOMPARE(editor.prompts.prompts.size(), tool == "edit_ins" && edited > 0 ? 1 : 0);
    if (!editor.prompts.prompts.isEmpty()) QCOMPARE(editor.prompts.prompts[0], kPitchPrompt);
    // One step for a click that edits, none for a miss: an edit that changes nothing must not fill
    // the undo list.
    QCOMPARE(editor.window->undoStack().count(), edited > 0 && !tool.isEmpty() ? 1 : 0);
    // The layout shows the edit: a rest's picture stands at the rest's place.
    if (edited > 0 && tool == "edit_del") {
      // Entry e stands at position e - first_visible + 1, and the picture for position t is in
      // slot t + 2. Entry 3 scrolled to 3 is thus at position 1, slot 3.
      const ImageElement& rest = editor.window->staff().pictures[edited - first_visible + 3];
      QCOMPARE(rest.Top, 830.0f - RestOffset(before.entries[edited - 1].length));
    }
  }

  // The active tool shows in three places, the menu item, the status bar and the pointer's shape,
  // and they have to change together.
  void activeToolShowsAndEscEndsIt() {
    TempDir dir;
    WriteBytes(dir / "a.txt", ScoreText(3));
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.Trigger("edit_del");
    QVERIFY(editor.Action("edit_del")->isChecked());
    QCOMPARE(editor.Status("tool_status"), QStringLiteral("Nástroj: Smaž notu"));
    QCOMPARE(editor.Staff()->cursor().shape(), Qt::PointingHandCursor);
    // Choosing one tool ends the other; the two are not on at once.
    editor.Trigger("edit_ins");
    QVERIFY(!editor.Action("edit_del")->isChecked());
    QVERIFY(editor.Action("edit_ins")->isChecked());
    editor.Press(Qt::Key_Escape);
    QCOMPARE(editor.window->tool(), MouseTool::kNone);
    QVERIFY(!editor.Action("edit_ins")->isChecked());
    QCOMPARE(editor.Status("tool_status"), QString());
    QCOMPARE(editor.Staff()->cursor().shape(), Qt::ArrowCursor);
    // Without a tool a click selects.
    editor.window->releaseOverStaff(1400);
    QCOMPARE(editor.window->selection(), std::optional<int>(1));
    QCOMPARE(editor.window->staff().pictures[4].tint, Tint::kSelected);
    // Left of the first column there is no entry, so the click clears the selection.
    editor.window->releaseOverStaff(200);
    QCOMPARE(editor.window->selection(), std::nullopt);
  }

  // Mended: the pitch tool stores only what a score can hold.
  void pitchReplies_data() {
    // The optional tells a cancelled prompt, which holds no value, from an empty reply, which is
    // an answer and gets a warning.
    QTest::addColumn<std::optional<QString>>("reply");
    QTest::addColumn<std::string>("pitch");  // what the note holds afterwards
    QTest::addColumn<QString>("told");       // part of the warning; empty: none
    QTest::newRow("name") << std::optional<QString>("fis") << std::string("fis") << "";
    QTest::newRow("rest word") << std::optional<QString>("pomlka") << std::string("pomlka") << "";
    // Flats are refused, and the warning names the sharp for the same key, in this row Ais for B.
    QTest::newRow("flat B") << std::optional<QString>("B") << std::string("C") << "„Ais“";
    QTest::newRow("flat es") << std::optional<QString>("es") << std::string("C") << "„dis“";
    QTest::newRow("flat Ges") << std::optional<QString>("Ges") << std::string("C") << "„Fis“";
    QTest::newRow("empty") << std::optional<QString>("") << std::string("C") << "C, Cis, D";
    QTest::newRow("unknown letter") << std::optional<QString>("X") << std::string("C") << "není jméno noty";
    QTest::newRow("with octave mark") << std::optional<QString>("c1") << std::string("C") << "není jméno noty";
    // The blank after the name is not trimmed here, unlike the blanks around the number in the
    // transposition test.
    QTest::newRow("blank") << std::optional<QString>("c ") << std::string("C") << "není jméno noty";
    QTest::newRow("czech letter") << std::optional<QString>("č") << std::string("C") << "není jméno noty";
    QTest::newRow("cancelled") << std::optional<QString>() << std::string("C") << "";
  }
  void pitchReplies() {
    QFETCH(std::optional<QString>, reply);
    QFETCH(std::string, pitch);
    QFETCH(QString, told);
    TempDir dir;
    WriteBytes(dir / "a.txt", "4/4\r\nC 1,5\r\n");
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.Trigger("edit_ins");
    editor.prompts.replies.enqueue(reply);
    editor.window->releaseOverStaff(900);
    QCOMPARE(editor.score().entries[0].pitch, pitch);
    // Accepted or refused, a reply leaves the length alone.
    QCOMPARE(editor.score().entries[0].length, std::string("1,5"));
    QCOMPARE(editor.prompts.warnings.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty()) {
      QVERIFY2(editor.prompts.warnings[0].contains(told), qPrintable(editor.prompts.warnings[0]));
      QVERIFY(editor.prompts.warnings[0].contains(QStringLiteral("beze změny")));
    }
  }

  // Mended: transposition is all or nothing, and says what blocks it.
  void transposition_data() {
    QTest::addColumn<std::string>("score");
    QTest::addColumn<std::optional<QString>>("reply");
    QTest::addColumn<std::vector<std::string>>("pitches");
    QTest::addColumn<QString>("message");  // part of the message; empty: none
    QTest::addColumn<bool>("warned");
    using Names = std::vector<std::string>;
    // Shows both limits at once: C is the lowest note, so nothing can go down, and a is two
    // semitones below the highest, h, so at most 2 up is possible.
    const std::string cae = "4/4\r\nC 1\r\na 1\r\nE 1\r\n";
    QTest::newRow("two up") << cae << std::optional<QString>("2") << Names{"D", "h", "Fis"} << "" << false;
    // Blanks and a plus sign are accepted in the count. Three up would push a past h, so C and E
    // stay too, although they have room.
    QTest::newRow("three up changes nothing") << cae << std::optional<QString>(" +3 ") << Names{"C", "a", "E"}
                                              << "nota č. 2 (takt 1, doba 2), „a“" << false;
    QTest::newRow("largest count") << cae << std::optional<QString>("32767") << Names{"C", "a", "E"}
                                   << "nejvýš o 2 nahoru a o 0 dolů" << false;
    QTest::newRow("blocked down") << cae << std::optional<QString>("-1") << Names{"C", "a", "E"}
                                  << "nota č. 1 (takt 1, doba 1), „C“" << false;
    QTest::newRow("down") << std::string("4/4\r\nh 1\r\nD 2\r\n") << std::optional<QString>("-2") << Names{"a", "C"} << "" << false;
    QTest::newRow("zero") << cae << std::optional<QString>("0") << Names{"C", "a", "E"} << "" << false;
    // Neither a rest nor the unknown name B has a pitch to move, so even the largest step down is
    // blocked by nothing and changes nothing.
    QTest::newRow("rests only") << std::string("4/4\r\npomlka 1\r\nB 2\r\n") << std::optional<QString>("-32768")
                                << Names{"pomlka", "B"} << "" << false;
    QTest::newRow("empty") << cae << std::optional<QString>("") << Names{"C", "a", "E"} << "" << false;
    QTest::newRow("cancelled") << cae << std::optional<QString>() << Names{"C", "a", "E"} << "" << false;
    QTest::newRow("fraction") << cae << std::optional<QString>("1,5") << Names{"C", "a", "E"} << "" << true;
    // The counts 32767 and -32768 above are taken as numbers; 40000 lies outside that range and is
    // answered with a warning, just like the fraction.
    QTest::newRow("out of range") << cae << std::optional<QString>("40000") << Names{"C", "a", "E"} << "" << true;
  }
  void transposition() {
    QFETCH(std::string, score);
    QFETCH(std::optional<QString>, reply);
    QFETCH(std::vector<std::string>, pitches);
    QFETCH(QString, message);
    QFETCH(bool, warned);
    TempDir dir;
    WriteBytes(dir / "a.txt", score);
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.prompts.replies.enqueue(reply);
    editor.Trigger("edit_trans");
    QCOMPARE(editor.prompts.prompts, QStringList{kTransposePrompt});
    QCOMPARE(Pitches(editor.score()), pitches);
    // A count the melody has no room for brings a message, a reply that is no usable count brings
    // a warning. The two are recorded apart, so both are checked.
    QCOMPARE(editor.prompts.messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
      QVERIFY2(editor.prompts.messages[0].contains(message), qPrintable(editor.prompts.messages[0]));
      QVERIFY(editor.prompts.messages[0].contains(QStringLiteral("Melodie zůstala beze změny")));
    }
    QCOMPARE(editor.prompts.warnings.size(), warned ? 1 : 0);
  }

  void undoNamesTheStepAndGivesBackTheBytes() {
    TempDir dir;
    // The literal is split after the byte order mark because the 4 is a hex digit and would be
    // read as part of the last escape. The third line holds a byte that is not UTF-8 and has to
    // come through the edits unharmed.
    const std::string original = "\xEF\xBB\xBF" "4/4\r\nC 1\r\nX\xE8 8\r\nE 2\r\n";
    WriteBytes(dir / "a.txt", original);
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.prompts.replies.enqueue(QStringLiteral("2"));
    editor.Trigger("edit_trans");
    // The transposed notes are D and Fis; the unknown line is left as it is.
    QCOMPARE(editor.Action("edit_undo")->text(), QStringLiteral("Zpět: transpozice o +2"));
    editor.Press(Qt::Key_End);
    // Three steps: g adds a note after the selected last one, 5 makes it a half note of length 2
    // and the dot makes that 3.
    editor.Type("g5.");
    editor.Press(Qt::Key_Home);
    editor.Press(Qt::Key_Delete);
    editor.Press(Qt::Key_Right);
    // After the first entry was deleted and the selection moved right, Fis is selected, and an
    // octave up turns it into fis.
    editor.Press(Qt::Key_Up, Qt::ControlModifier);
    editor.prompts.choices.enqueue(QStringLiteral("3/4"));
    editor.Trigger("edit_time");
    const std::string edited = editor.Saved();
    QCOMPARE(edited, std::string("\xEF\xBB\xBF" "3/4\r\nX\xE8 8\r\nfis 2\r\nG 3\r\n"));
    const int steps = editor.window->undoStack().count();
    // The transposition, the three keys, the deletion, the octave and the time signature. Moving
    // the selection adds no step.
    QCOMPARE(steps, 7);
    for (int i = 0; i < steps; ++i) editor.Trigger("edit_undo");
    // Undone to the bottom, the score is back in the state it was opened in and counts as
    // unchanged.
    QVERIFY(!editor.window->isWindowModified());
    editor.Trigger("fila_save");
    QCOMPARE(ReadBytes(dir / "a.txt"), SerializeScore(editor.score()));
    QCOMPARE(editor.Saved(), std::string("\xEF\xBB\xBF" "4/4\r\nC 1\r\nX\xE8 8\r\nE 2\r\n"));
    for (int i = 0; i < steps; ++i) editor.Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor.Saved(), edited);
    // The save happened with everything undone, so the redone edits are unsaved again.
    QVERIFY(editor.window->isWindowModified());
    // With nothing left to redo the caption names no step.
    QCOMPARE(editor.Action("edit_redo")->text(), QStringLiteral("Znovu"));
  }

  // The octave, the lengths, the dot and the pitch keys as a teacher types
  // a tune.
  void keysWriteTheMelody_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<std::string>("entries");
    QTest::newRow("first note low, then nearest") << "cdeh" << std::string("C 1|D 1|E 1|H 1");
    // From G, the c above is 5 semitones away and the C below is 7, so c is taken; back from c,
    // the nearest G is 5 below.
    QTest::newRow("nearest across the octave") << "gcge" << std::string("G 1|c 1|G 1|E 1");
    QTest::newRow("top of the range turns back") << "hc" << std::string("H 1|c 1");
    // A length key sets the selected entry's length and the next ones'.
    QTest::newRow("lengths and rest") << "c3d0e5f6" << std::string("C 0,5|D 0,5|pomlka 0,5|E 2|F 4");
    // The first dot makes C 1,5. For D the 5 sets a plain 2, without the earlier dot, and the
    // second dot makes that 3.
    QTest::newRow("dot on the selection") << "c.d5." << std::string("C 1,5|D 3");
    // The dot is a switch: from 1 to 1,5 and back to 1.
    QTest::newRow("dot off again") << "c.." << std::string("C 1");
    QTest::newRow("shift inserts before") << "cE" << std::string("E 1|C 1");
  }
  void keysWriteTheMelody() {
    QFETCH(QString, keys);
    QFETCH(std::string, entries);
    Editor editor;
    editor.prompts.choices.enqueue(QStringLiteral("4/4"));
    editor.Trigger("file_new");
    editor.Type(keys.toLatin1());
    std::string shown;
    for (const Entry& entry : editor.score().entries) {
      // Puts the entries into one string, divided by bars, so that a failure shows the whole
      // melody.
      shown += (shown.empty() ? "" : "|") + entry.pitch + " " + entry.length;
    }
    QCOMPARE(shown, entries);
  }

  // The guide's worked example, typed as it says, gives the sample score.
  void guideExampleTypesTheSampleScore() {
    Editor editor;
    editor.prompts.choices.enqueue(QStringLiteral("4/4"));
    editor.Trigger("file_new");
    // A length key changes the note just typed and holds for those after it. "g3ge4" gives G 0,5,
    // G 0,5 and E 1: the 3 changes the first g and carries over, the 4 changes the e.
    editor.Type("g3ge4g3ge4" "g3gagf4f" "f3fd4f3fd4" "f3fgfe4e");
    // Compared byte by byte, so the time signature line and the line ends have to match as well.
    QCOMPARE(editor.Saved(), ReadBytes(MELIRA_SOURCE_DIR "/examples/skakal_pes.txt"));
  }

  // A turn down shows later entries, and each event moves the view by one.
  void wheelOverTheStaffScrollsOneEntryAStep() {
    TempDir dir;
    WriteBytes(dir / "a.txt", ScoreText(100));
    Editor editor;
    editor.Open(dir / "a.txt");
    QWidget* staff = editor.Staff();
    // An angle of 120 is one notch of a usual wheel, negative when turned towards the user. The
    // same event is sent twice, so the second check shows that steps add up.
    QWheelEvent down(QPointF(100, 40), staff->mapToGlobal(QPointF(100, 40)), {}, {0, -120},
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(staff, &down);
    QCOMPARE(editor.window->firstVisible(), 1);
    QCoreApplication::sendEvent(staff, &down);
    QCOMPARE(editor.window->firstVisible(), 2);
  }

  void zoomStepsBetweenItsEndsAndShowsInTheStatusBar() {
    Editor editor;
    QCOMPARE(editor.Status("zoom_status"), QStringLiteral("Zvětšení: 100 %"));
    editor.Press(Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(editor.window->zoom(), 1.25);
    // Ctrl with the equals key zooms in like Ctrl with plus, which spares Shift on keyboards where
    // both share a key.
    editor.Press(Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(editor.Status("zoom_status"), QStringLiteral("Zvětšení: 150 %"));
    // More presses than there are steps: the zoom has to stop at 400 % and not run on.
    for (int i = 0; i < 12; ++i) editor.Press(Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(editor.window->zoom(), 4.0);
    editor.Press(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(editor.window->zoom(), 1.0);
    for (int i = 0; i < 12; ++i) editor.Press(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(editor.window->zoom(), 0.5);
    // With Ctrl held the wheel zooms and does not scroll. One notch up from the smallest zoom
    // leads to the next step, 0.67.
    QWheelEvent up(QPointF(100, 40), editor.Staff()->mapToGlobal(QPointF(100, 40)), {}, {0, 120},
                   Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(editor.Staff(), &up);
    QCOMPARE(editor.window->zoom(), 0.67);
  }

  // One conversion both ways: a click hits the entry drawn under it at
  // every zoom.
  void clickHitsTheEntryUnderThePointerAtEveryZoom_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("entry");  // the entry whose picture's Left is at x
    QTest::newRow("50 %") << 0.5 << 3;
    QTest::newRow("100 %") << 1.0 << 1;
    QTest::newRow("200 %") << 2.0 << 0;
    QTest::newRow("400 %") << 4.0 << 0;
  }
  void clickHitsTheEntryUnderThePointerAtEveryZoom() {
    QFETCH(double, zoom);
    QFETCH(int, entry);
    TempDir dir;
    WriteBytes(dir / "a.txt", ScoreText(30));
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.window->setZoom(zoom);
    // The middle of visible position t lies at 500 t + 500 twips.
    const int t = entry + 1;
    // For entry 1 at 100 % the position is 2, so the pointer goes to 1500 twips, turned into
    // pixels at the zoom in force. The score is unscrolled, which is why the position is simply
    // the entry plus 1.
    const int x = PixelsFromTwips(500 * t + 500, zoom);
    QTest::mouseClick(editor.Staff(), Qt::LeftButton, {}, QPoint(x, 40));
    QCOMPARE(editor.window->selection(), std::optional<int>(entry));
    // Slots 1 and 2 do not belong to entries, so position t is drawn in slot t + 2.
    QCOMPARE(editor.window->staff().pictures[t + 2].tint, Tint::kSelected);
  }

  // Clicks and keys have to act on the same selection in both views.
  void pageViewShowsTheSelectionAndAClickSelects() {
    TempDir dir;
    WriteBytes(dir / "hymn.txt", "3/4\r\nC 1\r\nD 1\r\nE 1\r\nF 3\r\n");
    Editor editor;
    editor.Open(dir / "hymn.txt");
    editor.Press(Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(editor.window->view(), View::kPages);
    QVERIFY(editor.Action("view_pages")->isChecked());
    const PagePicture& pages = editor.window->pages();
    QCOMPARE(pages.entries.size(), 4u);
    // The first text on the first page is the title, the file's name without its ending.
    QCOMPARE(pages.pages[0].texts[0].text, std::string("hymn"));
    // Keys work in the page view too, and the pages show the selection.
    editor.Press(Qt::Key_End);
    QCOMPARE(editor.window->selection(), std::optional<int>(3));
    bool selected_drawn = false;
    // Looks for one symbol in the selection's tint; which symbols an entry is drawn with is left
    // open.
    for (const PageSymbol& symbol : editor.window->pages().pages[0].symbols) {
      selected_drawn = selected_drawn || symbol.tint == Tint::kSelected;
    }
    QVERIFY(selected_drawn);
    auto* sheet = editor.window->findChild<QScrollArea*>(QStringLiteral("pages"))->widget();
    const PlacedEntry& second = editor.window->pages().entries[1];
    const auto* view = editor.window->findChild<PagesWidget*>();
    // The layout places entries in points while the mouse speaks in pixels, so the widget's
    // current scale is needed to get from one to the other.
    const double scale = view->pixelsPerPoint();
    const QPointF centre((second.left + second.right) / 2 * scale + 16,
                         16 + (second.top + second.bottom) / 2 * scale);
    // Checks the way back from pixels to an entry before the click, so that a failure tells a
    // wrong conversion from a click that was not handled.
    QCOMPARE(view->entryAt(centre), std::optional<int>(1));
    QTest::mouseClick(sheet, Qt::LeftButton, {}, centre.toPoint());
    QCOMPARE(editor.window->selection(), std::optional<int>(1));
    editor.Press(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(editor.window->view(), View::kStrip);
  }

  // Goes through the export formats in turn. The name typed gets an ending when it has none, and
  // an export leaves the score's own state alone.
  void exportWritesThePagesOrSaysWhy() {
    TempDir dir;
    WriteBytes(dir / "hymn.txt", "4/4\r\nC 1\r\nD 1\r\n");
    Editor editor;
    editor.Open(dir / "hymn.txt");
    editor.dialog.answers.enqueue(Q(dir / "hymn"));
    editor.Trigger("export_pdf");
    // Opening the score added no suggested name, so the list holds the one from this export.
    QCOMPARE(editor.dialog.suggested_names, QStringList{QStringLiteral("hymn.pdf")});
    // The first bytes show the kind of file. The rest of a PDF is not compared.
    QCOMPARE(ReadBytes(dir / "hymn.pdf").substr(0, 5), std::string("%PDF-"));
    // At 72 dots an inch a pixel is one point, so an A4 page comes out 595 pixels wide.
    editor.prompts.choices.enqueue(QStringLiteral("72"));
    editor.dialog.answers.enqueue(Q(dir / "hymn.png"));
    editor.Trigger("export_png");
    QCOMPARE(QImage(Q(dir / "hymn.png")).width(), 595);
    editor.dialog.answers.enqueue(Q(dir / "hymn"));
    editor.Trigger("export_midi");
    QCOMPARE(editor.dialog.suggested_names.last(), QStringLiteral("hymn.mid"));
    QCOMPARE(ReadBytes(dir / "hymn.mid").substr(0, 4), std::string("MThd"));
    // The ending typed here is kept: the export goes to hymn.xml itself.
    editor.dialog.answers.enqueue(Q(dir / "hymn.xml"));
    editor.Trigger("export_musicxml");
    QVERIFY(ReadBytes(dir / "hymn.xml").find("<score-partwise") != std::string::npos);
    // The folder does not exist, so the export fails with a warning that says so.
    editor.dialog.answers.enqueue(Q(dir / "nowhere/hymn.svg"));
    editor.Trigger("export_svg");
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY(editor.prompts.warnings[0].contains(QStringLiteral("neexistuje")));
    QVERIFY(!editor.window->isWindowModified());
  }

  // Pages are separate files but count as one export: stopped or failed, it leaves no first page
  // behind.
  void pngPagesAreWrittenTogetherOrStoppedOrNameTheFailedPage() {
    TempDir dir;
    std::string two_pages = "4/4\r\n";
    // 400 quarter notes make 100 bars in 4/4, which take two pages, as checked below. The
    // percentages 0, 50 and 100 rest on that number.
    for (int i = 0; i < 400; ++i) two_pages += "G 1\r\n";
    WriteBytes(dir / "hymn.txt", two_pages);
    Editor editor;
    editor.Open(dir / "hymn.txt");
    QCOMPARE(editor.window->pages().pages.size(), 2u);
    // Clears the recorded progress first, because the three runs share one list. The resolution is
    // asked for before the file name.
    const auto export_png = [&editor, &dir] {
      editor.prompts.progress.clear();
      editor.prompts.choices.enqueue(QStringLiteral("72"));
      editor.dialog.answers.enqueue(Q(dir / "hymn.png"));
      editor.Trigger("export_png");
    };

    // Cancels when 50 % is reported, after the first of the two pages.
    editor.prompts.cancel_at = 50;
    export_png();
    QCOMPARE(editor.prompts.progress, (QList<int>{0, 50}));
    QVERIFY(!std::filesystem::exists(dir / "hymn-1.png"));
    QVERIFY(editor.window->statusBar()->currentMessage().contains(QStringLiteral("zrušen")));

    // Progress ends at 100, so this value cancels nothing.
    editor.prompts.cancel_at = 1000;
    // A folder under the second page's name makes just that page fail. The warning has to name it,
    // not the name the user chose.
    std::filesystem::create_directory(dir / "hymn-2.png");
    export_png();
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY2(editor.prompts.warnings[0].contains(QStringLiteral("hymn-2.png")),
             qPrintable(editor.prompts.warnings[0]));
    QVERIFY(!std::filesystem::exists(dir / "hymn-1.png"));

    // The folder is empty, so remove() takes it away and the same export can go through.
    std::filesystem::remove(dir / "hymn-2.png");
    export_png();
    QCOMPARE(editor.prompts.progress, (QList<int>{0, 50, 100}));
    QCOMPARE(QImage(Q(dir / "hymn-2.png")).width(), 595);
    QVERIFY(std::filesystem::exists(dir / "hymn-1.png"));
    QVERIFY2(editor.window->statusBar()->currentMessage().contains(QStringLiteral("2 strany")),
             qPrintable(editor.window->statusBar()->currentMessage()));
  }

  // Each row types a melody and then presses one key that cannot be carried out; the words
  // expected in the status bar say why.
  void rangeEndsAndImpossibleDotsAreToldInTheStatusBar_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("told");
    // From H each note goes to the nearest one above, so the melody climbs through c, e and g to
    // h, the highest note. An octave more is out of range.
    QTest::newRow("above h") << "hcegh" << int(Qt::Key_Up) << int(Qt::ControlModifier) << "Výš to nejde";
    QTest::newRow("below C") << "c" << int(Qt::Key_Down) << 0 << "Níž to nejde";
    // A dotted eighth would be 0,75, a length the score does not know. A dot on the whole note in
    // the next row is refused as well.
    QTest::newRow("dot on eighth") << "c3" << int(Qt::Key_Period) << 0 << "Tečku nelze přidat";
    QTest::newRow("dot on whole") << "c6" << int(Qt::Key_Period) << 0 << "Tečku nelze přidat";
    QTest::newRow("rest has no pitch") << "0" << int(Qt::Key_Up) << 0 << "není nota";
  }
  void rangeEndsAndImpossibleDotsAreToldInTheStatusBar() {
    QFETCH(QString, keys);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, told);
    Editor editor;
    editor.Type(keys.toLatin1());
    const ScoreDocument before = editor.score();
    // Counted before the key, since the melody itself has already left steps. A refused key must
    // not add one.
    const int steps = editor.window->undoStack().count();
    editor.Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(editor.score() == before);
    QCOMPARE(editor.window->undoStack().count(), steps);
    QVERIFY2(editor.window->statusBar()->currentMessage().contains(told),
             qPrintable(editor.window->statusBar()->currentMessage()));
  }

  // Follows the selection through the keys that move it and checks that the status bar and the
  // visible part keep up.
  void selectionMovesAndIsDescribed() {
    TempDir dir;
    WriteBytes(dir / "a.txt", ScoreText(60, "Fis 1,5"));
    Editor editor;
    editor.Open(dir / "a.txt");
    QCOMPARE(editor.Status("selection_status"), QString());
    // With nothing selected, Right starts at the first entry.
    editor.Press(Qt::Key_Right);
    QCOMPARE(editor.window->selection(), std::optional<int>(0));
    editor.Press(Qt::Key_Right);
    // Two entries of 1,5 fill three beats, so the third one starts on beat 4.
    editor.Press(Qt::Key_Right);
    // 3 beats in, then the third entry starts a half beat past beat 3.
    QCOMPARE(editor.Status("selection_status"), QStringLiteral("takt 1, doba 4: Fis, čtvrťová s tečkou"));
    editor.Press(Qt::Key_End);
    QCOMPARE(editor.window->selection(), std::optional<int>(59));
    // The view follows the selection.
    const int first = editor.window->firstVisible();
    // The last entry has to lie between the first visible one and the last column drawn.
    QVERIFY(first > 0 && 59 < first + DrawnColumns(editor.window->staff()));
    QCOMPARE(editor.window->scrollBar()->value(), first + 1);
    editor.Press(Qt::Key_Home);
    QCOMPARE(editor.window->firstVisible(), 0);
    editor.Press(Qt::Key_PageDown);
    QVERIFY(editor.window->firstVisible() > 10);
    editor.Press(Qt::Key_PageUp);
    QCOMPARE(editor.window->firstVisible(), 0);
    // The next entry moves into the deleted one's place, so the selection stays at 0 while the
    // count falls from 60 to 59.
    editor.Press(Qt::Key_Delete);
    QCOMPARE(editor.window->selection(), std::optional<int>(0));
    QCOMPARE(editor.score().entries.size(), 59u);
    editor.Press(Qt::Key_Escape);
    QCOMPARE(editor.window->selection(), std::nullopt);
  }

  // Mended: a 10 MB line's description widened the window to millions of
  // pixels and froze it for seconds; a long one pushed the other labels out.
  void longLineNeitherWidensTheWindowNorOverflowsTheStatusBar() {
    TempDir dir;
    // A pitch of ten million letters and a length of 60 nines: one line far too long for the
    // window, and one that still needs shortening after it is quoted.
    WriteBytes(dir / "a.txt", "4/4\r\n" + std::string(10 << 20, 'x') + " 1\r\nC " +
                                  std::string(60, '9') + "\r\n");
    Editor editor;
    // Measured before opening, so both checks below compare with a window that has not met the
    // long lines.
    const int width = editor.window->width();
    editor.Open(dir / "a.txt");
    editor.Press(Qt::Key_Right);
    // The description quotes only a short part of the line, so its size does not depend on the
    // file.
    QVERIFY(editor.Status("selection_status").size() < 100);
    QCOMPARE(editor.window->width(), width);
    // The second entry's description, quoted short, is still wider than the
    // room the other labels leave it.
    editor.Press(Qt::Key_Right);
    auto* label = editor.window->findChild<QLabel*>("selection_status");
    const QString whole = QStringLiteral("takt 1, doba 2: C, neznámá délka „%1…“").arg(QString(40, u'9'));
    // The quotation keeps 40 of the 60 nines and an ellipsis. The tool tip holds this description
    // unshortened, so nothing is lost when the label cuts it again.
    QCOMPARE(label->toolTip(), whole);
    // Makes sure that the text really does not fit; otherwise the checks on the shortened text
    // would prove nothing.
    QVERIFY(label->fontMetrics().horizontalAdvance(whole) > label->contentsRect().width());
    QVERIFY(label->text().endsWith(u'…'));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
    QCOMPARE(editor.window->width(), width);
  }

  // After F is removed E is selected, so the next letter continues from there and G becomes the
  // last entry.
  void backspaceSelectsThePreviousEntry() {
    Editor editor;
    editor.Type("cdef");
    editor.Press(Qt::Key_Backspace);
    QCOMPARE(editor.window->selection(), std::optional<int>(2));
    editor.Type("g");
    QCOMPARE(Pitches(editor.score()), (std::vector<std::string>{"C", "D", "E", "G"}));
  }

  void unknownEntriesAreCountedAndDrawnInTheWarningColour() {
    TempDir dir;
    // B is no pitch and 8 is no length here, so the third and fourth entries are the unknown ones.
    WriteBytes(dir / "a.txt", "4/4\r\nC 1\r\nD 1\r\nB 1\r\nE 8\r\n");
    Editor editor;
    editor.Open(dir / "a.txt");
    QCOMPARE(editor.Status("unknown_status"), QStringLiteral("Neznámé řádky: 2, první je nota č. 3 (takt 1, doba 3)"));
    // Entry n is drawn in slot n + 2: slot 3 is the known C, slots 5 and 6 are the two unknown
    // entries.
    QCOMPARE(editor.window->staff().pictures[3].tint, Tint::kNormal);
    QCOMPARE(editor.window->staff().pictures[5].tint, Tint::kWarning);
    QCOMPARE(editor.window->staff().pictures[6].tint, Tint::kWarning);
    // Unknown lines are shown in a warning tint but written back as they were read.
    QCOMPARE(editor.Saved(), std::string("4/4\r\nC 1\r\nD 1\r\nB 1\r\nE 8\r\n"));
    // MusicXML cannot hold them: told which, and nothing asked or written.
    editor.Trigger("export_musicxml");
    // The one dialog is from opening the file: the export gives up before it asks for a name.
    QCOMPARE(editor.dialog.shown, 1);
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY2(editor.prompts.warnings[0].contains(QStringLiteral("nota č. 3 (takt 1, doba 3): „B“")),
             qPrintable(editor.prompts.warnings[0]));
  }

  // Mended: Uložit replaced a file another program had changed since it
  // was opened, without a word.
  void saveAsksBeforeReplacingAFileChangedOnDisk() {
    TempDir dir;
    WriteBytes(dir / "a.txt", ScoreText(2));
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.Type("g");
    editor.Trigger("fila_save");
    // The file is still as it was read, so the save does not ask.
    QVERIFY(editor.prompts.questions.isEmpty());
    WriteBytes(dir / "a.txt", ScoreText(4, "D 1"));  // another window's save
    editor.Type("a");
    editor.Trigger("fila_save");  // answered Zrušit
    QCOMPARE(editor.prompts.questions.size(), 1);
    QVERIFY2(editor.prompts.questions[0].contains(QStringLiteral("změnil na disku")),
             qPrintable(editor.prompts.questions[0]));
    QCOMPARE(ReadBytes(dir / "a.txt"), ScoreText(4, "D 1"));
    // Refusing keeps the other program's bytes in the file and the edits in the window.
    QVERIFY(editor.window->isWindowModified());
    editor.prompts.yes_no.enqueue(true);  // Uložit přesto
    editor.Trigger("fila_save");
    QCOMPARE(ReadBytes(dir / "a.txt"), editor.Saved());
    editor.Type("h");
    editor.Trigger("fila_save");  // the file is as we left it: no question
    // One question was refused and one accepted; the last save adds none, because the accepted one
    // made the file's state known again.
    QCOMPARE(editor.prompts.questions.size(), 2);
    QCOMPARE(ReadBytes(dir / "a.txt"), editor.Saved());
  }

  // Mended: a windows-1250 name from a Windows stick was "soubor
  // neexistuje", and the caption showed it garbled.
  void nameThatIsNotUtf8OpensAndSavesUnderItself() {
    TempDir dir;
    // In windows-1250 the two bytes stand for í and ň. On disk they are not valid UTF-8, so a path
    // sent through plain QString conversion would lose them.
    const std::string native = dir / "p\xEDse\xF2.txt";
    WriteBytes(native, "4/4\r\nC  1\r\n");
    Editor editor;
    // PathFromNative carries the bytes through a QString so that the window can find the file
    // again, and the title still reads well.
    editor.dialog.answers.enqueue(PathFromNative(native));
    editor.Trigger("file_open");
    QVERIFY2(editor.prompts.warnings.isEmpty(), qPrintable(editor.prompts.warnings.join('\n')));
    QVERIFY(editor.window->windowTitle().endsWith(QStringLiteral("píseň.txt[*]")));
    editor.Type("d");
    editor.Trigger("fila_save");
    // The two blanks of the first entry are still there: a line that was not edited is written
    // back as read.
    QCOMPARE(ReadBytes(native), std::string("4/4\r\nC  1\r\nD 1\r\n"));
    // The pages too go to the name chosen, not to one Qt spells anew.
    const std::string pages = dir / "str\xE1nky.pdf";
    editor.dialog.answers.enqueue(PathFromNative(pages));
    editor.Trigger("export_pdf");
    // Read under the original bytes, so a PDF written to a respelled name would not be found here.
    QCOMPARE(ReadBytes(pages).substr(0, 5), std::string("%PDF-"));
    // A MusicXML export is titled as the name reads, so it opens as it was.
    const std::string song = dir / "zp\xECv.txt";
    WriteBytes(song, "3/4\r\nC 1\r\nD 2\r\n");
    editor.dialog.answers.enqueue(PathFromNative(song));
    editor.Trigger("file_open");
    const std::string xml = dir / "zp\xECv.musicxml";
    editor.dialog.answers.enqueue(PathFromNative(xml));
    editor.Trigger("export_musicxml");
    // The file name's byte is turned into the letter it stands for, and the title is written as
    // UTF-8.
    QVERIFY(ReadBytes(xml).find("<work-title>zpěv</work-title>") != std::string::npos);
    editor.dialog.answers.enqueue(PathFromNative(xml));
    editor.Trigger("file_open");
    // A title equal to the file's name is no change worth telling, so opening the export again
    // brings no message.
    QVERIFY2(editor.prompts.messages.isEmpty(), qPrintable(editor.prompts.messages.join('\n')));
    // Two songs, one PDF and one MusicXML file. A fifth would be a copy written under another
    // spelling.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
  }

  // Mended: a 100 GB file was read whole, which aborted the program.
  void hugeFileIsRefusedAtOnce_data() {
    // The ending decides between the score reader and the MusicXML reader, and both have to refuse
    // the size.
    QTest::addColumn<QString>("name");
    QTest::addRow("score") << "huge.txt";
    QTest::addRow("MusicXML") << "huge.musicxml";
  }
  void hugeFileIsRefusedAtOnce() {
    QFETCH(QString, name);
    TempDir dir;
    const std::string path = dir / name.toStdString();
    WriteBytes(path, "4/4\r\n");
    // Sets the length to 100 GB without writing the data, so on file systems with sparse files it
    // takes hardly any room. The wide type is needed because the shift would overflow an int.
    std::filesystem::resize_file(path, std::uintmax_t{100} << 30);
    Editor editor;
    editor.Open(path);
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY2(editor.prompts.warnings[0].contains(QStringLiteral("příliš velký")),
             qPrintable(editor.prompts.warnings[0]));
    // Nothing was opened, so the window still has no file.
    QVERIFY(editor.window->currentFile().isEmpty());
  }

  // Visible positions with a bar line after them.
  static std::vector<int> BarLinesAfter(const StaffPicture& staff) {
    // Takes an argument and returns a value, so Qt Test does not run it although it stands among
    // the slots.
    std::vector<int> positions;
    // Slots 1 to 5 are the staff lines, and the bar line after position t is in slot t + 5. Slot 8
    // visible thus means a bar line after the third position.
    for (int slot = 6; slot <= staff.staff_and_bar_lines.UpperBound(); ++slot) {
      if (staff.staff_and_bar_lines[slot].Visible) positions.push_back(slot - 5);
    }
    return positions;
  }

  // Mended: a file whose time signature the staff had no picture for kept
  // the bar lines of the file opened before it.
  void barsBelongToTheFileShown() {
    TempDir dir;
    const std::string six = "G 1\r\nG 1\r\nG 1\r\nG 1\r\nG 1\r\nG 1\r\n";
    WriteBytes(dir / "waltz.txt", "3/4\r\n" + six);
    WriteBytes(dir / "unknown.txt", "C\r\n" + six);
    WriteBytes(dir / "alla_breve.txt", "2/2\r\n" + six);
    Editor editor;
    editor.Open(dir / "waltz.txt");
    // Six quarter notes in 3/4 fill two bars, so lines follow the third and the sixth.
    QCOMPARE(BarLinesAfter(editor.window->staff()), (std::vector<int>{3, 6}));
    editor.Open(dir / "unknown.txt");
    // "C" is not taken as a time signature, so there is no bar length and no line, although the
    // notes are the same.
    QCOMPARE(BarLinesAfter(editor.window->staff()), std::vector<int>{});
    // No bars, so the entry is described without a bar or beat.
    editor.Press(Qt::Key_End);
    QCOMPARE(editor.Status("selection_status"), QStringLiteral("G, čtvrťová"));
    editor.Open(dir / "alla_breve.txt");
    // A bar of 2/2 holds four quarter notes, so one line follows the fourth and the second bar
    // stays open.
    QCOMPARE(BarLinesAfter(editor.window->staff()), std::vector<int>{4});
    editor.Press(Qt::Key_End);
    // Beats are counted in quarters here: the sixth note is the second quarter of bar 2.
    QCOMPARE(editor.Status("selection_status"), QStringLiteral("takt 2, doba 2: G, čtvrťová"));
  }

  // Mended: the empty window showed a second clef where the time
  // signature stands.
  void emptyWindowShowsOneClef() {
    Editor editor;
    // Slot 1 is the time signature's picture and texts would hold its numbers; an empty window
    // must have neither.
    const StaffPicture& staff = editor.window->staff();
    QVERIFY(!staff.pictures[1].Visible);
    QVERIFY(staff.texts.empty());
    // Between the clef and the first column every row looks as it does at
    // the far right, where only the staff lines are.
    const QImage shown = editor.Staff()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A column near the right edge serves as the sample of bare staff. The image has no alpha, so
    // equal colours compare as equal numbers.
    const int far_right = shown.width() - 5;
    int ink = 0;
    // Stops above the scroll bar, which is painted into the same picture and is no part of the
    // staff.
    for (int y = 0; y < editor.window->scrollBar()->y(); ++y) {
      // From 300 twips, where the time signature starts, to 800, short of the first column at 900.
      for (int x = PixelsFromTwips(300); x < PixelsFromTwips(800); ++x) {
        ink += shown.pixel(x, y) != shown.pixel(far_right, y);
      }
    }
    QCOMPARE(ink, 0);
  }

  // Mended: a file with the byte order mark keeps its time signature.
  void byteOrderMarkDoesNotHideTheTimeSignature() {
    TempDir dir;
    // The literal is split because the 3 would otherwise count as a hex digit of the last escape.
    WriteBytes(dir / "a.txt", "\xEF\xBB\xBF" "3/4\r\nC 1\r\nD 1\r\nE 1\r\nF 1\r\n");
    Editor editor;
    editor.Open(dir / "a.txt");
    QVERIFY(editor.window->staff().pictures[1].Picture == PictureId::kTakt3);
    // The bar line after the third quarter note, in slot 5 + 3, shows that the signature was used
    // for counting and not merely drawn.
    QVERIFY(editor.window->staff().staff_and_bar_lines[5 + 3].Visible);
    editor.Type("g");
    editor.Trigger("fila_save");
    // The mark is written back, so the file keeps the form in which it was opened.
    QCOMPARE(ReadBytes(dir / "a.txt"), std::string("\xEF\xBB\xBF" "3/4\r\nC 1\r\nD 1\r\nE 1\r\nF 1\r\nG 1\r\n"));
  }

  // Mended: Uložit after opening MusicXML wrote a text score into the
  // .musicxml, which then opened no more. A file read whole is written
  // back as MusicXML without a question.
  void saveOfMusicXmlWritesMusicXmlToItsFile() {
    TempDir dir;
    ScoreDocument song;
    QVERIFY(ParseScore("3/4\r\nG 1\r\nAis 2\r\nc 3\r\n", song).ok());
    // The title equals the file's name, so reading it drops nothing and no message is due.
    WriteBytes(dir / "song.musicxml", MusicXmlOf(song, "song").xml);
    Editor editor;
    editor.Open(dir / "song.musicxml");
    QCOMPARE(editor.Saved(), std::string("3/4\r\nG 1\r\nAis 2\r\nc 3\r\n"));
    QCOMPARE(editor.window->windowTitle(), "Melira - " + Q(dir / "song.musicxml") + "[*]");
    QCOMPARE(editor.window->pages().pages[0].texts[0].text, std::string("song"));
    QCOMPARE(editor.prompts.messages, QStringList{});  // the title is the file's name
    editor.Type("e");
    editor.Trigger("fila_save");
    // Only the opening showed a dialog; the save knew its file and format.
    QCOMPARE(editor.dialog.shown, 1);
    QVERIFY(editor.prompts.messages.isEmpty());
    // Reads the saved file with the same reader, uncompressed. A text score written there would
    // come back with issues.
    const MusicXmlImport back = ReadMusicXml(ReadBytes(dir / "song.musicxml"), false);
    QVERIFY(back.issues.empty());
    QCOMPARE(SerializeScore(back.document), editor.Saved());
    QCOMPARE(editor.window->currentFile(), Q(dir / "song.musicxml"));
    QVERIFY(!editor.window->isWindowModified());
  }

  // A file whose chords came in as their top notes holds more than the
  // score: Uložit asks for a new name, offers another, and refuses the
  // original even when it is typed.
  void saveOfReducedMusicXmlNeverReplacesTheFile() {
    TempDir dir;
    ScoreDocument song;
    QVERIFY(ParseScore("4/4\r\nE 2\r\nG 2\r\n", song).ok());
    QString xml = QString::fromStdString(MusicXmlOf(song, "chords").xml);
    // Searches from just past the first note tag, so this is where the second note begins.
    const qsizetype second = xml.indexOf(QStringLiteral("<note>"), xml.indexOf(QStringLiteral("<note>")) + 1);
    // A note marked as chord sounds with the one before it, so this C joins the E. E is the higher
    // one and stays, and the score still has two entries.
    xml.insert(second, QStringLiteral("<note><chord/><pitch><step>C</step><octave>4</octave></pitch>"
                                      "<duration>4</duration></note>"));
    const std::string original = xml.toStdString();
    WriteBytes(dir / "chords.musicxml", original);
    Editor editor;
    editor.Open(dir / "chords.musicxml");
    QCOMPARE(editor.score().entries.size(), 2u);
    QCOMPARE(editor.prompts.messages.size(), 1);  // what the opening changed
    // The user picks the very file the score came from, which the save has to refuse.
    editor.dialog.answers.enqueue(Q(dir / "chords.musicxml"));
    editor.Trigger("fila_save");
    QCOMPARE(editor.dialog.suggested_names, QStringList{QStringLiteral("chords.txt")});
    // The first message told of the change on opening; the second comes with the save, and the
    // refusal itself is a warning.
    QCOMPARE(editor.prompts.messages.size(), 2);
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QCOMPARE(ReadBytes(dir / "chords.musicxml"), original);
    editor.dialog.answers.enqueue(Q(dir / "chords.txt"));
    // A name of its own is accepted, and from then on it is the score's file.
    editor.Trigger("fila_saveas");
    QCOMPARE(ReadBytes(dir / "chords.txt"), SerializeScore(editor.score()));
    QCOMPARE(ReadBytes(dir / "chords.musicxml"), original);
    QCOMPARE(editor.window->currentFile(), Q(dir / "chords.txt"));
  }

  // One message after opening names each kind of change once, where first met.
  void musicXmlChangesAreToldInOneMessage() {
    TempDir dir;
    ScoreDocument song;
    QVERIFY(ParseScore("4/4\r\nC 4\r\nD 4\r\n", song).ok());
    QString xml = QString::fromStdString(MusicXmlOf(song, "").xml);
    const QString chord = QStringLiteral(
        "<note><chord/><pitch><step>E</step><octave>4</octave></pitch><duration>8</duration>"
        "</note></measure>");
    // Puts an E on top of the last note of both bars, so the same kind of change occurs twice.
    xml.replace(QStringLiteral("</measure>"), chord);
    WriteBytes(dir / "chords.musicxml", xml.toStdString());
    WriteBytes(dir / "plain.musicxml", MusicXmlOf(song, "").xml);
    Editor editor;
    editor.Open(dir / "plain.musicxml");
    // The file without chords is the counterpart: nothing was changed, so nothing is told.
    QCOMPARE(editor.prompts.messages.size(), 0);
    editor.Open(dir / "chords.musicxml");
    // C with E and D with E both reduce to E, the higher tone.
    QCOMPARE(editor.Saved(), std::string("4/4\r\nE 4\r\nE 4\r\n"));
    // Both bars lost a tone, yet there is one line, which names the first bar.
    QCOMPARE(editor.prompts.messages,
             QStringList{"Melodie ze souboru " + Quoted(Q(dir / "chords.musicxml")) +
                         " se od zápisu v souboru liší:\n"
                         "– z akordů zůstal jen nejvyšší tón (poprvé v taktu 1)"});
  }

  // Two octaves too low, the melody can be read only by moving it. The question names the range
  // and the distance, and a no leaves the earlier score open.
  void musicXmlOutOfRangeIsMovedByOctavesOnlyWhenTheUserSays() {
    TempDir dir;
    ScoreDocument song;
    QVERIFY(ParseScore("4/4\r\nC 2\r\nH 2\r\n", song).ok());
    QString xml = QString::fromStdString(MusicXmlOf(song, "low").xml);
    // MusicXML counts c1 as octave 4, so octave 2 lies two octaves below the range and moving up
    // by 2 restores the original notes.
    xml.replace(QStringLiteral("<octave>4</octave>"), QStringLiteral("<octave>2</octave>"));
    WriteBytes(dir / "low.xml", xml.toStdString());
    WriteBytes(dir / "a.txt", "4/4\r\nE 4\r\n");
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.Open(dir / "low.xml");  // answered no
    QCOMPARE(editor.prompts.questions.size(), 1);
    QVERIFY2(editor.prompts.questions[0].contains(QStringLiteral("mimo rozsah c1 až h2")),
             qPrintable(editor.prompts.questions[0]));
    QVERIFY2(editor.prompts.questions[0].contains(QStringLiteral("o 2 oktávy nahoru")),
             qPrintable(editor.prompts.questions[0]));
    QCOMPARE(editor.window->currentFile(), Q(dir / "a.txt"));
    editor.prompts.yes_no.enqueue(true);
    editor.Open(dir / "low.xml");
    QCOMPARE(editor.Saved(), std::string("4/4\r\nC 2\r\nH 2\r\n"));
    // The XML breaks off inside the part list, so the read fails and the score opened before has
    // to stay.
    WriteBytes(dir / "broken.musicxml", "<score-partwise version=\"4.0\"><part-list>");
    editor.Open(dir / "broken.musicxml");
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY2(editor.prompts.warnings[0].contains(QStringLiteral("poškozený")),
             qPrintable(editor.prompts.warnings[0]));
    QCOMPARE(editor.Saved(), std::string("4/4\r\nC 2\r\nH 2\r\n"));
  }

  // A picture that cannot be found is named once, however often the staff is drawn, while a
  // picture needed for the first time is still reported.
  void missingPicturesAreToldOncePerFile() {
    TempDir dir;
    WriteBytes(dir / "a.txt", "4/4\r\nC 1\r\nD 1\r\nE 2\r\n");
    // The temporary folder has no images, so each picture the staff wants is missing.
    Editor editor(Q(dir.path().string()));
    editor.Open(dir / "a.txt");
    // One warning names the missing files together: the time signature and the notes of length 1
    // and 2.
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY(editor.prompts.warnings[0].contains(Q(dir / "images/takt_4.bmp")));
    QVERIFY(editor.prompts.warnings[0].contains(Q(dir / "images/nota_nahoru_1.bmp")));
    QVERIFY(editor.prompts.warnings[0].contains(Q(dir / "images/nota_nahoru_2.bmp")));
    editor.window->scrollBar()->setValue(2);  // nothing new to show
    QCOMPARE(editor.prompts.warnings.size(), 1);
    editor.Trigger("edit_del");
    // With the scroll bar at 2 this hits the second entry, D of length 1, so the picture of a rest
    // of length 1 is wanted for the first time.
    editor.window->releaseOverStaff(900);  // the first rest's picture is new
    QCOMPARE(editor.prompts.warnings.size(), 2);
    QVERIFY(editor.prompts.warnings[1].contains(Q(dir / "images/pomlka_1.bmp")));
  }

  // A larger window has to be given more columns at once, without a scroll or another open.
  void widerWindowPlacesTheColumnsItUncovers() {
    TempDir dir;
    // Long enough that the number of columns drawn depends on the window and not on the score.
    WriteBytes(dir / "long.txt", ScoreText(300));
    Editor editor;
    editor.Open(dir / "long.txt");
    QCOMPARE(DrawnColumns(editor.window->staff()), 64);
    editor.window->resize(3840, editor.window->height());
    // At 15 twips a pixel, 3840 pixels are 57600 twips. Column t starts at 500 t + 400, so column
    // 114 at 57400 still begins inside and column 115 at 57900 does not.
    QCOMPARE(DrawnColumns(editor.window->staff()), 114);
  }
};

}  // namespace melira

// Makes the main function, with a QApplication for the widgets. The class is declared in a source
// file, so the code moc generates for it has to be included after it.
QTEST_MAIN(melira::MainWindowTest)
#include "main_window_test.moc"
