/*
 * Drives the main window through its menu actions, scroll bar and mouse handler, with scripted
 * dialogs and prompts answering in place of a user. A typical test writes score files into a
 * temporary folder, opens one, acts on it, and compares the model, the drawn staff, the messages
 * and the bytes on disk. An answer must be queued before the action that asks for it, because the
 * action runs to its end inside the trigger call. The warnings and prompts pile up over the life
 * of one editor, so their counts cover all that the test has done so far.
 */
#include "window/form1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <memory>

#include "display/note_rendering.h"
#include "music/staff_heights.h"
#include "tests/scripted_dialogs.h"
#include "tests/test_files.h"
#include "window/messages.h"

namespace melira {

using testing::AsUnprivilegedUser;
using testing::ReadBytes;
using testing::ScoreText;
using testing::ScriptedFileDialog;
using testing::ScriptedPrompts;
using testing::TempDir;
using testing::WriteBytes;

namespace {

QString Q(const std::string& path) { return QString::fromStdString(path); }

// Entries are counted from 1 up to and including NoteCount, so the result is shifted by one:
// pitches[0] is note 1.
std::vector<std::string> Pitches(const ScoreModel& score) {
  std::vector<std::string> pitches;
  for (int i = 1; i <= score.NoteCount; ++i) pitches.push_back(score.Notes[i].Pitch);
  return pitches;
}

}  // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name with
// _data added, so the two must be renamed together.
class Form1Test : public QObject {
  Q_OBJECT

  struct Editor {
    // The form is built with the dialog and the prompts and uses them as long as it lives. They
    // are declared before it because members are destroyed in reverse order, which takes the
    // window down first.
    ScriptedFileDialog dialog;
    ScriptedPrompts prompts;
    std::unique_ptr<Form1> form;

    // The window looks for its pictures in the images folder under program_folder. The source tree
    // is the default; a test of missing pictures passes another folder.
    explicit Editor(const QString& program_folder = QStringLiteral(MELIRA_SOURCE_DIR)) {
      form = std::make_unique<Form1>(dialog, prompts, program_folder);
      form->show();
    }
    // Takes the object name of the action, not its caption. findChild gives null for an unknown
    // name, so the names used here must match those the window sets.
    void Trigger(const char* action) { form->findChild<QAction*>(action)->trigger(); }
    void Open(const std::string& path) {
      dialog.answers.enqueue(Q(path));
      Trigger("file_open");
    }
    const ScoreModel& model() const { return form->model(); }
  };

 private slots:
  void menusReadAsTheyShould() {
    Editor editor;
    QCOMPARE(editor.form->windowTitle(), QStringLiteral("Melira"));
    const QList<QAction*> menus = editor.form->menuBar()->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->text(), QStringLiteral("Soubor"));
    QCOMPARE(menus[1]->text(), QStringLiteral("Editace"));
    const QStringList file_items = {"Otevřít", "Uložit", "Uložit jako....", "Konec"};
    const QStringList edit_items = {"Transpozice", "Smaž notu", "Vlož notu"};
    for (int m = 0; m < 2; ++m) {
      QStringList captions;
      for (QAction* item : menus[m]->menu()->actions()) {
        QVERIFY(!item->isSeparator());
        QVERIFY(item->shortcut().isEmpty());
        QVERIFY(item->isEnabled());
        QVERIFY(!item->isCheckable());
        captions.append(item->text());
      }
      QCOMPARE(captions, m == 0 ? file_items : edit_items);
    }
    // With no file opened the bar has its widest range, 0 to 32767. Opening a score narrows it to
    // 1 up to the number of entries.
    QScrollBar* scroll = editor.form->HScroll1();
    QCOMPARE(scroll->minimum(), 0);
    QCOMPARE(scroll->maximum(), 32767);
    QCOMPARE(scroll->geometry(), QRect(0, 88, 897, 25));
    QCOMPARE(editor.form->centralWidget()->size(), QSize(900, 118));
    // Only the staff follows the window's width: its lines reach 1300 pixels at 15 units each, or
    // 19500, while the scroll bar keeps its fixed place.
    editor.form->resize(1300, 200);
    QCOMPARE(scroll->geometry(), QRect(0, 88, 897, 25));
    QCOMPARE(editor.form->staff().Line1[1].X2, 1300.0f * 15);
  }

  // The bar's position outlives the opened file and is only brought into the new score's range: 5
  // becomes 3 when there are 3 notes, stays 5 when there are 20, and becomes 1 when there are
  // none.
  void openShowsTheScoreFromWhereTheScrollBarStands_data() {
    QTest::addColumn<int>("scroll_to");
    QTest::addColumn<int>("second_count");
    QTest::addColumn<int>("first_visible");
    QTest::newRow("fewer notes than the view") << 5 << 3 << 3;
    QTest::newRow("more notes than the view") << 5 << 20 << 5;
    QTest::newRow("no note lines") << 5 << 0 << 1;
  }
  void openShowsTheScoreFromWhereTheScrollBarStands() {
    QFETCH(int, scroll_to);
    QFETCH(int, second_count);
    QFETCH(int, first_visible);
    TempDir dir;
    WriteBytes(dir / "twelve.txt", ScoreText(12));
    WriteBytes(dir / "second.txt", ScoreText(second_count, "d 1"));
    Editor editor;
    editor.Open(dir / "twelve.txt");
    QCOMPARE(editor.form->windowTitle(), "Melira - " + Q(dir / "twelve.txt"));
    QCOMPARE(editor.model().FirstVisible, 1);
    QCOMPARE(editor.form->HScroll1()->minimum(), 1);
    QCOMPARE(editor.form->HScroll1()->maximum(), 12);
    QCOMPARE(DrawnColumns(editor.form->staff()), 12);

    editor.form->HScroll1()->setValue(scroll_to);
    QCOMPARE(editor.model().FirstVisible, scroll_to);
    // The columns run from the first visible entry to the last, both included: from 5 to 12 makes
    // 8.
    QCOMPARE(DrawnColumns(editor.form->staff()), 12 - scroll_to + 1);

    editor.Open(dir / "second.txt");
    QCOMPARE(editor.model().FirstVisible, first_visible);
    // An empty score still gets a maximum of 1, equal to the minimum, so the range never turns
    // upside down.
    QCOMPARE(editor.form->HScroll1()->maximum(), std::max(second_count, 1));
    QCOMPARE(editor.model().CurrentFile, dir / "second.txt");
    QCOMPARE(DrawnColumns(editor.form->staff()), std::max(0, second_count - first_visible + 1));
    QVERIFY(editor.prompts.warnings.isEmpty());
  }

  // Each reason is a piece of the warning's text, so a row passes only if the failure was told
  // apart from the others.
  void failedOpenChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.txt" << "soubor neexistuje";
    QTest::newRow("folder") << "folder" << "nejde o soubor";
    QTest::newRow("unreadable") << "secret.txt" << "nemáte právo soubor číst";
    QTest::newRow("too many notes") << "huge.txt" << "víc než 32767 not";
  }
  void failedOpenChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    TempDir dir;
    WriteBytes(dir / "good.txt", ScoreText(12));
    std::filesystem::create_directory(dir / "folder");
    WriteBytes(dir / "secret.txt", ScoreText(2));
    std::filesystem::permissions(dir / "secret.txt", std::filesystem::perms::none);
    // One entry more than the 32767 named in the warning, the smallest score that is too long.
    WriteBytes(dir / "huge.txt", ScoreText(32768));
    Editor editor;
    editor.Open(dir / "good.txt");
    editor.form->HScroll1()->setValue(4);
    // Copied after scrolling to 4, so that an open which reset the view before failing would show
    // as a difference.
    const ScoreModel before = editor.model();

    const std::string path = dir / name.toStdString();
    {
      // Permission bits do not stop root, so the open runs with lesser rights or the unreadable
      // row would succeed. The block ends before the checks.
      AsUnprivilegedUser unprivileged;
      editor.Open(path);
    }
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY(editor.prompts.warnings[0].contains(Q(path)));
    QVERIFY2(editor.prompts.warnings[0].contains(reason), qPrintable(editor.prompts.warnings[0]));
    QVERIFY(editor.model() == before);
    QCOMPARE(editor.form->windowTitle(), "Melira - " + Q(dir / "good.txt"));
    QCOMPARE(editor.form->HScroll1()->maximum(), 12);
    QCOMPARE(editor.form->HScroll1()->value(), 4);
  }

  void cancelledDialogsDoNothing() {
    TempDir dir;
    WriteBytes(dir / "a.txt", ScoreText(3));
    Editor editor;
    editor.Open(dir / "a.txt");
    // An empty optional stands for a dialog closed without a choice.
    editor.dialog.answers.enqueue(std::nullopt);
    editor.Trigger("file_open");
    editor.dialog.answers.enqueue(std::nullopt);
    editor.Trigger("fila_saveas");
    // One dialog for the successful open and two for the cancelled ones.
    QCOMPARE(editor.dialog.shown, 3);
    QCOMPARE(editor.model().CurrentFile, dir / "a.txt");
    QCOMPARE(ReadBytes(dir / "a.txt"), ScoreText(3));
    // The folder still holds a.txt alone, so the cancelled save created no file.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    QVERIFY(editor.prompts.warnings.isEmpty());
  }

  void saveAsWritesElsewhereAndSaveStillWritesTheOpenedFile() {
    TempDir dir;
    // Line ends and decimal point differ from what the program writes, CRLF and a comma, so the
    // bytes tell whether a file was rewritten.
    WriteBytes(dir / "a.txt", "4/4\nC 1.5\nD 1\n");
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.dialog.answers.enqueue(Q(dir / "b.txt"));
    editor.Trigger("fila_saveas");
    QCOMPARE(ReadBytes(dir / "b.txt"), std::string("4/4\r\nC 1,5\r\nD 1\r\n"));
    QCOMPARE(ReadBytes(dir / "a.txt"), std::string("4/4\nC 1.5\nD 1\n"));
    // Saving elsewhere does not change the current file, which is why the plain save that follows
    // goes to a.txt and not to b.txt.
    QCOMPARE(editor.form->windowTitle(), "Melira - " + Q(dir / "a.txt"));
    editor.Trigger("fila_save");
    QCOMPARE(ReadBytes(dir / "a.txt"), std::string("4/4\r\nC 1,5\r\nD 1\r\n"));
    QVERIFY(editor.prompts.warnings.isEmpty());
  }

  void saveWithoutAnOpenedFileWritesNothing() {
    TempDir dir;
    Editor editor;
    editor.Trigger("fila_save");
    QCOMPARE(editor.prompts.messages, QStringList{kNothingToSave});
    // Without an opened file, save gives a message and does not turn into a save-as dialog.
    QCOMPARE(editor.dialog.shown, 0);
  }

  void failedSaveTellsAndKeepsTheFile() {
    TempDir dir;
    WriteBytes(dir / "a.txt", ScoreText(3));
    Editor editor;
    editor.Open(dir / "a.txt");
    // Without write permission on the folder, no name in it can be created, renamed or removed.
    // The permissions of a.txt itself are left as they were.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write |
                                                 std::filesystem::perms::group_write |
                                                 std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    {
      AsUnprivilegedUser unprivileged;
      editor.Trigger("fila_save");
    }
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY(editor.prompts.warnings[0].contains(Q(dir / "a.txt")));
    // The warning promises that the file is unchanged, and the comparison of bytes below holds it
    // to that.
    QVERIFY(editor.prompts.warnings[0].contains(QStringLiteral("beze změny")));
    QCOMPARE(ReadBytes(dir / "a.txt"), ScoreText(3));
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

    // The save above has created the file again, so it must go before a folder can take its name.
    std::filesystem::remove(dir / "a.txt");
    std::filesystem::create_directory(dir / "a.txt");
    WriteBytes(dir / "a.txt/inside.txt", "kept");
    editor.Trigger("fila_save");
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY(editor.prompts.warnings[0].contains(QStringLiteral("nejde o soubor")));
    QCOMPARE(ReadBytes(dir / "a.txt/inside.txt"), std::string("kept"));
  }

  void konecEndsWithoutWriting() {
    TempDir dir;
    WriteBytes(dir / "a.txt", ScoreText(3));
    Editor editor;
    editor.Open(dir / "a.txt");
    // Turns the first note into a rest, so that the window closes with an edit that was not saved.
    editor.Trigger("edit_del");
    editor.form->Form_MouseUp(900);
    editor.Trigger("file_end");
    QVERIFY(!editor.form->isVisible());
    QCOMPARE(ReadBytes(dir / "a.txt"), ScoreText(3));
  }

  // The column is (x - 400) / 500, rounded with halves going to the even number: 900 gives 1, 1150
  // is 1.5 and gives 2, 1650 is 2.5 and gives 2 as well. The entry is that column plus
  // first_visible - 1. Column 0 (x = 500) hits nothing even when scrolled to 3, where the sum
  // would name the hidden entry 2, and 3400 gives column 6 of a score with 5 entries.
  void mouseEditsTheEntryUnderThePointer_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("first_visible");
    QTest::addColumn<int>("edited");  // 0: nothing edited
    QTest::newRow("no tool") << "" << 900.0f << 1 << 0;
    QTest::newRow("rest at picture edge") << "edit_del" << 900.0f << 1 << 1;
    QTest::newRow("rest halfway goes even") << "edit_del" << 1150.0f << 1 << 2;
    QTest::newRow("rest halfway 2.5 goes even") << "edit_del" << 1650.0f << 1 << 2;
    QTest::newRow("rest scrolled") << "edit_del" << 900.0f << 3 << 3;
    QTest::newRow("left of first column") << "edit_del" << 500.0f << 1 << 0;
    QTest::newRow("before first visible") << "edit_del" << 500.0f << 3 << 0;
    QTest::newRow("right of last entry") << "edit_del" << 3400.0f << 1 << 0;
    QTest::newRow("pitch at picture edge") << "edit_ins" << 900.0f << 1 << 1;
    QTest::newRow("pitch halfway") << "edit_ins" << 1150.0f << 1 << 2;
    QTest::newRow("pitch right of last") << "edit_ins" << 3400.0f << 1 << 0;
  }
  void mouseEditsTheEntryUnderThePointer() {
    QFETCH(QString, tool);
    QFETCH(float, x);
    QFETCH(int, first_visible);
    QFETCH(int, edited);
    TempDir dir;
    WriteBytes(dir / "a.txt", "4/4\r\nC 1\r\nD 1,5\r\nE 2\r\nF 4\r\nG 0,5\r\n");
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.form->HScroll1()->setValue(first_visible);
    if (!tool.isEmpty()) editor.Trigger(tool.toLatin1());
    // Queued for every row, though only the pitch tool over an entry asks for it; the count of
    // prompts below checks that the other rows do not.
    editor.prompts.replies.enqueue(QStringLiteral("cis"));
    // Copied after the tool is chosen and the bar is moved, so only the mouse release can make a
    // difference. Comparing whole models also catches a changed length or a neighbour touched by
    // mistake.
    const ScoreModel before = editor.model();
    editor.form->Form_MouseUp(x);

    ScoreModel expected = before;
    if (edited > 0) expected.Notes[edited].Pitch = tool == "edit_del" ? "pomlka" : "cis";
    QVERIFY(editor.model() == expected);
    QCOMPARE(editor.prompts.prompts.size(), tool == "edit_ins" && edited > 0 ? 1 : 0);
    if (!editor.prompts.prompts.isEmpty()) QCOMPARE(editor.prompts.prompts[0], kPitchPrompt);
    // The redraw shows the edit: a rest's picture stands at the rest's place.
    if (edited > 0 && tool == "edit_del") {
      // Column t is drawn by pictures[t + 2], and the entry's column is edited - first_visible +
      // 1, hence the 3. Entry 3 seen from 3 is in column 1, so pictures[3].
      const ImageElement& rest = editor.form->staff().pictures[edited - first_visible + 3];
      QCOMPARE(rest.Top, 830.0f - VyskaNaOsnovePomlky(before.Notes[edited].Length));
    }
  }

  // A cancelled prompt keeps the old pitch, while an empty reply is stored as an empty pitch.
  // Names the staff does not know are accepted, but blanks, tabs and line breaks are refused,
  // since a blank parts pitch from length in a score line.
  void pitchReplies_data() {
    QTest::addColumn<std::optional<QString>>("reply");
    QTest::addColumn<std::string>("pitch");  // what note 1 holds afterwards
    QTest::addColumn<bool>("warned");
    QTest::newRow("name") << std::optional<QString>("fis") << std::string("fis") << false;
    QTest::newRow("not a name, kept as typed") << std::optional<QString>("B") << std::string("B") << false;
    QTest::newRow("empty") << std::optional<QString>("") << std::string() << false;
    // Pitches are held in a one-byte Central European encoding, where this letter is E8. The
    // letter in the last row has no byte there, so it is refused.
    QTest::newRow("czech letter") << std::optional<QString>("č") << std::string("\xE8") << false;
    QTest::newRow("cancelled") << std::optional<QString>() << std::string("C") << false;
    QTest::newRow("blank") << std::optional<QString>("c is") << std::string("C") << true;
    QTest::newRow("tab") << std::optional<QString>("c\tis") << std::string("C") << true;
    QTest::newRow("line break") << std::optional<QString>("c\n") << std::string("C") << true;
    QTest::newRow("not storable") << std::optional<QString>("ñ") << std::string("C") << true;
  }
  void pitchReplies() {
    QFETCH(std::optional<QString>, reply);
    QFETCH(std::string, pitch);
    QFETCH(bool, warned);
    TempDir dir;
    WriteBytes(dir / "a.txt", "4/4\r\nC 1,5\r\n");
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.Trigger("edit_ins");
    editor.prompts.replies.enqueue(reply);
    editor.form->Form_MouseUp(900);
    QCOMPARE(editor.model().Notes[1].Pitch, pitch);
    QCOMPARE(editor.model().Notes[1].Length, std::string("1,5"));
    QCOMPARE(editor.prompts.warnings.size(), warned ? 1 : 0);
  }

  // A transposition goes by semitones, and a step is made by all notes or by none. Two up takes C,
  // a, E through Cis, ais, F to D, h, Fis; the third step would take h past the top, so all three
  // notes stay there and the steps already made are kept. "blocked" means such a stop, "warned" a
  // reply that is not a count in range.
  void transposition_data() {
    QTest::addColumn<std::string>("score");
    QTest::addColumn<std::optional<QString>>("reply");
    QTest::addColumn<std::vector<std::string>>("pitches");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("warned");
    using Names = std::vector<std::string>;
    const std::string cae = "4/4\r\nC 1\r\na 1\r\nE 1\r\n";
    QTest::newRow("two up") << cae << std::optional<QString>("2") << Names{"D", "h", "Fis"} << false << false;
    QTest::newRow("three up stops whole") << cae << std::optional<QString>(" +3 ") << Names{"D", "h", "Fis"} << true << false;
    QTest::newRow("largest count") << cae << std::optional<QString>("32767") << Names{"D", "h", "Fis"} << true << false;
    QTest::newRow("blocked first step") << cae << std::optional<QString>("-1") << Names{"C", "a", "E"} << true << false;
    QTest::newRow("down") << std::string("4/4\r\nh 1\r\nD 2\r\n") << std::optional<QString>("-2") << Names{"a", "C"} << false << false;
    QTest::newRow("zero") << cae << std::optional<QString>("0") << Names{"C", "a", "E"} << false << false;
    // Neither a rest nor an unknown name such as B moves or blocks a step, so even the largest
    // count down ends without a message.
    QTest::newRow("rests only") << std::string("4/4\r\npomlka 1\r\nB 2\r\n") << std::optional<QString>("-32768") << Names{"pomlka", "B"} << false << false;
    QTest::newRow("empty") << cae << std::optional<QString>("") << Names{"C", "a", "E"} << false << false;
    QTest::newRow("cancelled") << cae << std::optional<QString>() << Names{"C", "a", "E"} << false << false;
    QTest::newRow("fraction") << cae << std::optional<QString>("1,5") << Names{"C", "a", "E"} << false << true;
    QTest::newRow("out of range") << cae << std::optional<QString>("40000") << Names{"C", "a", "E"} << false << true;
    QTest::newRow("words") << cae << std::optional<QString>("dva") << Names{"C", "a", "E"} << false << true;
  }
  void transposition() {
    QFETCH(std::string, score);
    QFETCH(std::optional<QString>, reply);
    QFETCH(std::vector<std::string>, pitches);
    QFETCH(bool, blocked);
    QFETCH(bool, warned);
    TempDir dir;
    WriteBytes(dir / "a.txt", score);
    Editor editor;
    editor.Open(dir / "a.txt");
    editor.prompts.replies.enqueue(reply);
    editor.Trigger("edit_trans");
    QCOMPARE(editor.prompts.prompts, QStringList{kTransposePrompt});
    QCOMPARE(Pitches(editor.model()), pitches);
    QCOMPARE(editor.prompts.messages, blocked ? QStringList{kTransposeBlocked} : QStringList{});
    QCOMPARE(editor.prompts.warnings.size(), warned ? 1 : 0);
    // What is drawn is what memory holds: the first entry's picture sits at
    // the height of its pitch.
    const float expected_top = 1100.0f - (pitches[0] == "C" ? 50 : pitches[0] == "D" ? 100 : pitches[0] == "a" ? 650 : 0);
    if (pitches[0] != "pomlka") {
      // The picture of a note with its stem up starts 270 above the height of its pitch: D is at
      // 1100 - 100 = 1000, so Top is 730. With the stem down, Top is the height itself, 450 for a.
      const bool stem_down = pitches[0] == "a";
      QCOMPARE(editor.form->staff().pictures[3].Top, stem_down ? expected_top : expected_top - 270);
    }
  }

  void missingPicturesAreToldOncePerFile() {
    TempDir dir;
    WriteBytes(dir / "a.txt", "4/4\r\nC 1\r\nD 1\r\nE 2\r\n");
    // The temporary folder serves as the program folder and has no images in it, so each picture
    // the score needs is missing.
    Editor editor(Q(dir.path().string()));
    editor.Open(dir / "a.txt");
    // One warning lists all the files missing at once. C and D share the picture for length 1, so
    // three entries and the time signature need three files.
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY(editor.prompts.warnings[0].contains(Q(dir / "images/takt_4.bmp")));
    QVERIFY(editor.prompts.warnings[0].contains(Q(dir / "images/nota_nahoru_1.bmp")));
    QVERIFY(editor.prompts.warnings[0].contains(Q(dir / "images/nota_nahoru_2.bmp")));
    editor.form->HScroll1()->setValue(2);  // nothing new to show
    QCOMPARE(editor.prompts.warnings.size(), 1);
    editor.Trigger("edit_del");
    editor.form->Form_MouseUp(900);  // the first rest's picture is new
    QCOMPARE(editor.prompts.warnings.size(), 2);
    QVERIFY(editor.prompts.warnings[1].contains(Q(dir / "images/pomlka_1.bmp")));
    // Back at the start, the same column is now entry 1. The rest tool is still chosen, and this
    // rest has length 1 like the one before, so its missing picture has been told already.
    editor.form->HScroll1()->setValue(1);
    editor.form->Form_MouseUp(900);
    QCOMPARE(editor.prompts.warnings.size(), 2);
  }

  void widerWindowPlacesTheColumnsItUncovers() {
    TempDir dir;
    WriteBytes(dir / "long.txt", ScoreText(300));
    Editor editor;
    editor.Open(dir / "long.txt");
    // At least 64 columns are placed even in a window of 900 pixels, whose 13500 units have room
    // for far fewer.
    QCOMPARE(DrawnColumns(editor.form->staff()), 64);
    editor.form->resize(3840, editor.form->height());
    // 3840 pixels are 57600 units. Column 114 starts at 400 + 114 * 500 = 57400, still inside, and
    // column 115 would start at 57900.
    QCOMPARE(DrawnColumns(editor.form->staff()), 114);
  }
};

}  // namespace melira

// Creates the application object that widgets need before any window is built, then runs the
// slots. The .moc file has to be included after it because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(melira::Form1Test)
#include "form1_test.moc"
