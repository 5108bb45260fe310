// Playback in the window, through a sound device the test drives: Space
// plays from the selection and stops, the sounding entry is shown and
// followed, an edit stops it, tempo and instrument are heard at once and
// reach the exports, and a missing device is told once.

#include <QAbstractScrollArea>
#include <QAction>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "score/score_file.h"
#include "tests/fake_audio_output.h"
#include "tests/scripted_dialogs.h"
#include "tests/test_files.h"
#include "window/main_window.h"

namespace melira {

using testing::ReadBytes;
using testing::ScoreText;
using testing::TempDir;
using testing::WriteBytes;

namespace {

// fromStdString decodes the bytes as UTF-8, so the paths given here have to be valid UTF-8.
QString Q(const std::string& path) { return QString::fromStdString(path); }

// A quarter at 240 a minute.
constexpr int kQuarterFrames = 11025;

// Members are destroyed in reverse order, so the window, declared last, goes before the dialog,
// prompts and device it was built with. Keep it last.
struct Editor {
  testing::ScriptedFileDialog dialog;
  testing::ScriptedPrompts prompts;
  // Shared with the outputs given to the window, so a test can drive and inspect the same device
  // the window plays through.
  std::shared_ptr<testing::FakeDevice> device = std::make_shared<testing::FakeDevice>();
  std::unique_ptr<MainWindow> window;

  Editor() {
    window = std::make_unique<MainWindow>(dialog, prompts, QStringLiteral(MELIRA_SOURCE_DIR),
                                          testing::FakeOutputs(device));
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
  }
  void Open(const std::string& path) {
    // The answer has to be queued before the action runs, because the scripted dialog takes it
    // from the queue during the trigger.
    dialog.answers.enqueue(Q(path));
    Trigger("file_open");
  }
  void Trigger(const char* action) { window->findChild<QAction*>(action)->trigger(); }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes straight to the staff widget, whichever widget has the focus.
    QTest::keyClick(window->findChild<QWidget*>(QStringLiteral("staff")), key, modifiers);
  }
  QSpinBox* Tempo() const { return window->findChild<QSpinBox*>(QStringLiteral("tempo")); }
  // Lets the device take `quarters` quarters and the window hear of it.
  void Hear(int quarters, std::optional<int> then_sounding) {
    // The frame count holds at tempo 240 alone: 44100 frames a second * 60 / 240 = 11025 a
    // quarter. A test must set that tempo before it plays and calls this.
    device->Pull(quarters * kQuarterFrames);
    // The window learns of the progress through the event loop, so this polls instead of comparing
    // once. A failure returns from Hear alone; the calling test runs on with the failure recorded.
    QTRY_COMPARE(window->sounding(), then_sounding);
  }
};

}  // namespace

// Qt Test runs each private slot as a test. Every slot builds its own Editor, so no score, tempo
// or device state passes from one to the next.
class PlaybackWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void spacePlaysFromTheSelectionShowsAndFollowsTheSoundingEntryAndStops() {
    TempDir dir;
    WriteBytes(dir / "long.txt", ScoreText(200));
    Editor editor;
    editor.Open(dir / "long.txt");
    editor.Tempo()->setValue(240);
    // Home and Right put the selection on entry 1, so playing from the selection can be told from
    // playing from the start.
    editor.Press(Qt::Key_Home);
    editor.Press(Qt::Key_Right);
    editor.Press(Qt::Key_Space);
    QVERIFY(editor.window->playing());
    QCOMPARE(editor.window->findChild<QAction*>("play")->text(), QStringLiteral("Zastavit"));
    // The entry is shown as soon as playback starts, before the device has taken a frame.
    QCOMPARE(editor.window->sounding(), std::optional<int>(1));
    // Entry 1 at visible position 2, in the sounding colour over the
    // selection's.
    QCOMPARE(editor.window->staff().pictures[4].tint, Tint::kSounding);
    // One quarter moves the sound from entry 1 to 2 while the selection stays, so entry 1 falls
    // back to the selection's colour.
    editor.Hear(1, 2);
    QCOMPARE(editor.window->selection(), std::optional<int>(1));
    QCOMPARE(editor.window->staff().pictures[4].tint, Tint::kSelected);
    QCOMPARE(editor.window->firstVisible(), 0);
    // Past the strip's right end the strip turns to the sounding entry.
    editor.Hear(80, 82);
    QCOMPARE(editor.window->firstVisible(), 82);

    editor.Press(Qt::Key_Space);
    QVERIFY(!editor.window->playing());
    QVERIFY(!editor.device->open);
    QCOMPARE(editor.window->sounding(), std::nullopt);
    QCOMPARE(editor.window->findChild<QAction*>("play")->text(), QStringLiteral("Přehrát"));
    // Shift+Space plays from the start whatever is selected.
    editor.Press(Qt::Key_Space, Qt::ShiftModifier);
    QCOMPARE(editor.window->sounding(), std::optional<int>(0));
    QCOMPARE(editor.window->firstVisible(), 0);
    // Neither playing nor the tempo set above counts as a change to the score.
    QVERIFY(!editor.window->isWindowModified());
  }

  void pageViewFollowsTheSoundingEntry() {
    TempDir dir;
    WriteBytes(dir / "long.txt", ScoreText(600, "g 1"));
    Editor editor;
    editor.Open(dir / "long.txt");
    editor.window->showView(View::kPages);
    editor.Tempo()->setValue(240);
    editor.Press(Qt::Key_Space);
    // Playback began at entry 0, so 500 quarters, 5,512,500 frames, end at entry 500.
    editor.Hear(500, 500);
    int sounding_symbols = 0;
    const PagePicture& pages = editor.window->pages();
    const int page = pages.entries[500].page;
    for (const PageSymbol& symbol : pages.pages[static_cast<std::size_t>(page)].symbols) {
      sounding_symbols += symbol.tint == Tint::kSounding;
    }
    // Exactly one: zero would mean the entry is not marked, more that an earlier mark on this page
    // was left behind.
    QCOMPARE(sounding_symbols, 1);
    auto* area = editor.window->findChild<QAbstractScrollArea*>(QStringLiteral("pages"));
    QVERIFY(area->verticalScrollBar()->value() > 0);
  }

  void editWhilePlayingStopsAndIsKept() {
    Editor editor;
    editor.Press(Qt::Key_C);
    editor.Press(Qt::Key_D);
    editor.Press(Qt::Key_Space);
    QVERIFY(editor.window->playing());
    editor.Press(Qt::Key_E);
    QVERIFY(!editor.window->playing());
    QVERIFY(!editor.device->open);
    // C and D from before and the E typed during playback: the key that stops the sound still
    // enters its note.
    QCOMPARE(editor.window->score().entries.size(), 3u);
    QVERIFY(editor.window->statusBar()->currentMessage().contains(QStringLiteral("zastavilo")));
    // Scrolling and saving go on while it plays.
    TempDir dir;
    editor.Press(Qt::Key_Space);
    editor.dialog.answers.enqueue(Q(dir / "tune.txt"));
    editor.Trigger("fila_save");
    QVERIFY(editor.window->playing());
    QCOMPARE(ReadBytes(dir / "tune.txt"), SerializeScore(editor.window->score()));
  }

  void tempoAndInstrumentAreHeardAtOnceAndReachTheMidiFile() {
    TempDir dir;
    WriteBytes(dir / "hymn.txt", ScoreText(8, "G 1"));
    Editor editor;
    editor.Open(dir / "hymn.txt");
    QCOMPARE(editor.Tempo()->value(), 90);
    QCOMPARE(editor.window->playbackSettings().program, 0);
    editor.Press(Qt::Key_Space);
    // The count of openings shows the restarts: 1 for Space, 2 after the tempo, 3 after the
    // instrument.
    QCOMPARE(editor.device->opened, 1);
    // Played again from the sounding entry with the new settings.
    editor.Tempo()->setValue(120);
    QCOMPARE(editor.device->opened, 2);
    editor.Trigger("instrument_varhany");
    QCOMPARE(editor.device->opened, 3);
    QCOMPARE(editor.window->playbackSettings().program, 19);
    QVERIFY(editor.window->findChild<QAction*>("instrument_varhany")->isChecked());
    QVERIFY(!editor.window->findChild<QAction*>("instrument_klavir")->isChecked());

    editor.prompts.replies.enqueue(QStringLiteral("300"));
    editor.Trigger("play_tempo");
    QCOMPARE(editor.prompts.messages.size(), 1);
    QVERIFY(editor.prompts.messages[0].contains(QStringLiteral("Tempo „300“")));
    // The spaces around the number are ignored.
    editor.prompts.replies.enqueue(QStringLiteral(" 60 "));
    editor.Trigger("play_tempo");
    QCOMPARE(editor.Tempo()->value(), 60);

    editor.dialog.answers.enqueue(Q(dir / "hymn.mid"));
    editor.Trigger("export_midi");
    const std::string midi = ReadBytes(dir / "hymn.mid");
    // FF 51 03 is MIDI's tempo event; 0F 42 40 is 1,000,000 microseconds, 60 s / 60 quarters. A
    // pattern with a zero byte would end early as a plain literal.
    QVERIFY(midi.find("\xFF\x51\x03\x0F\x42\x40") != std::string::npos);  // 1 s a quarter
    // C0 is a program change on the first channel, and 0x13 is the 19 checked above.
    QVERIFY(midi.find("\xC0\x13") != std::string::npos);
  }

  void missingDeviceIsToldOnceAndNothingElseChanges() {
    Editor editor;
    // Set before the first Space, so the very first attempt to play fails.
    editor.device->refuses = true;
    editor.Press(Qt::Key_C);
    editor.Press(Qt::Key_Space);
    QVERIFY(!editor.window->playing());
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY(editor.prompts.warnings[0].contains(QStringLiteral("zvukové zařízení")));
    editor.Press(Qt::Key_Space);
    // The second failure adds no warning; the status bar carries the message instead.
    QCOMPARE(editor.prompts.warnings.size(), 1);
    QVERIFY(editor.window->statusBar()->currentMessage().contains(QStringLiteral("zvukové zařízení")));
    QCOMPARE(editor.window->score().entries.size(), 1u);
    QCOMPARE(editor.window->selection(), std::optional<int>(0));
  }

  void audioExportWritesWhatPlaybackSoundsOrIsCancelled() {
    TempDir dir;
    WriteBytes(dir / "hymn.txt", ScoreText(4, "G 1"));
    Editor editor;
    editor.Open(dir / "hymn.txt");
    // The answer has no extension, yet the file is read back as hymn.wav: the export adds it.
    editor.dialog.answers.enqueue(Q(dir / "hymn"));
    editor.Trigger("export_audio");
    QCOMPARE(editor.dialog.suggested_names.last(), QStringLiteral("hymn.wav"));
    const std::string wav = ReadBytes(dir / "hymn.wav");
    QCOMPARE(wav.substr(8, 4), std::string("WAVE"));
    // Four quarters at 90 a minute and the release: 3.67 s.
    QCOMPARE(wav.size(), 44 + 4 * std::size_t(4 * 29400 + 44100));
    QCOMPARE(editor.prompts.progress.first(), 0);
    QCOMPARE(editor.prompts.progress.last(), 100);

    // Cancelling midway must leave no partial file, and it is reported in the status bar, not as a
    // warning.
    editor.prompts.cancel_at = 50;
    editor.dialog.answers.enqueue(Q(dir / "cancelled.wav"));
    editor.Trigger("export_audio");
    QVERIFY(!std::filesystem::exists(dir / "cancelled.wav"));
    QVERIFY(editor.window->statusBar()->currentMessage().contains(QStringLiteral("zrušen")));
    QVERIFY(editor.prompts.warnings.isEmpty());
  }
};

}  // namespace melira

// Supplies main with a QApplication, which the widgets need. The .moc include below has to stay,
// as the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(melira::PlaybackWindowTest)
#include "playback_window_test.moc"
