// Playback in the window: the menu and the tempo in the status bar, the
// sounding entry shown and followed, and the melody rendered into a WAV
// file as playback sounds it. The samples are made on the sound device's
// thread; the window only hears which entry sounds.

#include <QActionGroup>
#include <QFile>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <algorithm>

#include "music/performance.h"
#include "score/native_path.h"
#include "sound/wav_file.h"
#include "window/beside_window.h"
#include "window/main_window.h"
#include "window/menu_items.h"
#include "texts/editor_texts.h"
#include "texts/file_texts.h"
#include "texts/menu_texts.h"
#include "texts/window_texts.h"
#include "window/pages_widget.h"
#include "window/staff_widget.h"

namespace melira {

void MainWindow::createPlaybackActions() {
  QMenu* menu = AddMenu(menuBar(), "playback");
  // AddActions leaves out separators and returns the actions in table order, so the play row must
  // stay first: its caption is changed when playback starts and stops.
  play_action_ =
      AddActions(this, menu,
                 {{QStringLiteral("play"), {QKeySequence(Qt::Key_Space)},
                   [this] { togglePlayback(); }},
                  {QStringLiteral("play_from_start"), {QKeySequence(Qt::SHIFT | Qt::Key_Space)}, [this] { playFrom(0); }},
                  kSeparator,
                  {QStringLiteral("play_tempo"), {QKeySequence(QStringLiteral("Ctrl+Shift+T"))}, [this] { askTempo(); }}})
          .constFirst();

  QMenu* instruments = menu->addMenu(MenuCaption("play_instrument"));
  instruments->setObjectName(QStringLiteral("play_instrument"));
  auto* group = new QActionGroup(this);
  for (const Instrument& instrument : kInstruments) {
    QAction* item = instruments->addAction(InstrumentCaption(instrument));
    item->setObjectName(QStringLiteral("instrument_%1").arg(QLatin1String(instrument.word)));
    item->setCheckable(true);
    item->setChecked(instrument.program == playback_settings_.program);
    group->addAction(item);
    const int program = instrument.program;
    connect(item, &QAction::triggered, this, [this, program] { setInstrument(program); });
  }

  tempo_box_ = new QSpinBox(this);
  tempo_box_->setObjectName(QStringLiteral("tempo"));
  tempo_box_->setRange(kSlowestTempo, kFastestTempo);
  tempo_box_->setValue(playback_settings_.tempo_bpm);
  tempo_box_->setPrefix(TempoPrefix());
  tempo_box_->setSuffix(TempoSuffix());
  tempo_box_->setToolTip(TempoToolTip());
  // Typing into the box must not take the keys from the staff for good.
  tempo_box_->setFocusPolicy(Qt::ClickFocus);
  statusBar()->addPermanentWidget(tempo_box_);
  connect(tempo_box_, &QSpinBox::valueChanged, this, &MainWindow::setTempo);
  // editingFinished comes on Enter or when the box loses the focus; the keys then go back to the
  // staff.
  connect(tempo_box_, &QSpinBox::editingFinished, this, [this] { staff_widget_->setFocus(); });

  connect(&playback_, &Playback::sounding, this, &MainWindow::showSounding);
  connect(&playback_, &Playback::finished, this, [this] { stopPlayback(); });
  connect(&playback_, &Playback::failed, this, &MainWindow::playbackFailed);
}

// The one play item both starts and stops. It starts at the selected entry, or at the first when
// nothing is selected.
void MainWindow::togglePlayback() {
  if (playback_.playing()) {
    stopPlayback();
  } else {
    playFrom(selection_.value_or(0));
  }
}

// Play tells of a failed start by its result, while other faults come through the failed signal;
// both end in playbackFailed. The caption changes to stop only after a start that worked.
void MainWindow::playFrom(int first) {
  const UserAction action(*this);
  const PlaybackFault fault = playback_.Play(document_, first, playback_settings_);
  if (fault != PlaybackFault::kNone) {
    playbackFailed(fault);
    return;
  }
  play_action_->setText(StopCaption());
}

void MainWindow::stopPlayback() {
  playback_.Stop();
  play_action_->setText(MenuCaption("play"));
  if (sounding_) {
    sounding_.reset();
    refresh();
  }
}

void MainWindow::playbackFailed(PlaybackFault fault) {
  stopPlayback();
  const QString text = SoundFaultText(fault);
  // A box the first time; after that the user knows, and the status bar
  // says it again without interrupting.
  if (std::find(told_sound_faults_.begin(), told_sound_faults_.end(), fault) ==
      told_sound_faults_.end()) {
    // Noted before the box opens, so the same fault coming in while it is open goes to the status
    // bar and does not open a second box.
    told_sound_faults_.push_back(fault);
    prompts_.Warning(text);
  } else {
    tell(text);
  }
}

void MainWindow::showSounding(int entry) {
  const UserAction action(*this);
  // A negative number means that no entry sounds at the moment: only the mark goes, playback is
  // not stopped.
  if (entry < 0) {
    sounding_.reset();
    refresh();
    return;
  }
  sounding_ = entry;
  // The strip turns a page when the sounding entry leaves it.
  const int in_view = columnsInView();
  // With first_visible_ at 10 and 8 columns in view, entries 10 to 17 are only redrawn, while 18
  // scrolls the strip.
  if (entry < first_visible_ || entry >= first_visible_ + in_view) {
    scrollTo(entry);
  } else {
    refresh();
  }
  if (view_ == View::kPages) pages_widget_->showEntry(entry);
}

// The settings are handed over when playback starts, so a new tempo or instrument is heard by
// starting again at the sounding entry. When nothing plays, the new setting waits for the next
// start.
void MainWindow::replayFromSounding() {
  if (playback_.playing()) playFrom(sounding_.value_or(0));
}

void MainWindow::setTempo(int bpm) {
  const int tempo = std::clamp(bpm, kSlowestTempo, kFastestTempo);
  if (tempo == playback_settings_.tempo_bpm) return;
  playback_settings_.tempo_bpm = tempo;
  {
    // The box is set silently, as a tempo from the prompt would otherwise come back through
    // valueChanged.
    const QSignalBlocker quiet(tempo_box_);
    tempo_box_->setValue(tempo);
  }
  replayFromSounding();
}

void MainWindow::askTempo() {
  const UserAction action(*this);
  const std::optional<QString> reply = prompts_.InputBox(kTempoPrompt);
  if (!reply) return;
  bool whole = false;
  // toInt clears whole on an empty reply and on text such as 90,5, so these get the same message
  // as a number out of range.
  const int tempo = reply->trimmed().toInt(&whole);
  if (!whole || tempo < kSlowestTempo || tempo > kFastestTempo) {
    prompts_.MsgBox(TempoOutOfRangeMessage(*reply));
    return;
  }
  setTempo(tempo);
}

void MainWindow::setInstrument(int program) {
  if (program == playback_settings_.program) return;
  playback_settings_.program = program;
  for (const Instrument& instrument : kInstruments) {
    if (QAction* item = findChild<QAction*>(
            QStringLiteral("instrument_%1").arg(QLatin1String(instrument.word)))) {
      // setChecked does not emit triggered, so marking the items does not call setInstrument
      // again.
      item->setChecked(instrument.program == program);
    }
  }
  replayFromSounding();
}

bool MainWindow::exportAudio() {
  const UserAction action(*this);
  const QString path = askExportPath(QStringLiteral("wav"), {QStringLiteral("wav")});
  if (path.isEmpty()) return false;
  // A synthesizer of its own, so that playback may go on meanwhile.
  SynthesizerResult made = Synthesizer::Create(DebianSoundFonts());
  if (!made.synthesizer) {
    prompts_.Warning(SoundFaultText(FaultOf(made.fault)));
    return false;
  }
  MelodyRenderer renderer(*made.synthesizer, PerformanceOf(document_), playback_settings_);
  const QString job = WritingAudioMessage(ShownPath(path));
  AudioExportResult result;
  // result is filled inside the job and read only after RunBesideWindow has returned. The inner
  // lambda passes the answer of report back to WriteWavFile at each step.
  RunBesideWindow(prompts_, job, [&](const JobProgress& report) {
    result = WriteWavFile(renderer, NativeOfPath(path),
                          [&report](std::int64_t done, std::int64_t total) {
                            // max keeps a total of zero from being divided by. The product is
                            // taken before the division and in 64 bits: 50 of 200 gives 25, where
                            // 50 / 200 first would give 0.
                            return report(
                                static_cast<int>(100 * done / std::max<std::int64_t>(total, 1)));
                          });
  });
  // A cancelled export is only told through tell, a fault opens a warning; only a finished file
  // returns true.
  switch (result.fault) {
    case AudioFault::kNone:
      tell(SavedToMessage(ShownPath(path)));
      return true;
    case AudioFault::kCancelled:
      tell(AudioFaultText(result.fault));
      return false;
    case AudioFault::kTooLong:
      prompts_.Warning(AudioFaultText(result.fault));
      return false;
    case AudioFault::kFile:
      prompts_.Warning(ExportFailureMessage(ShownPath(path), result.file));
      return false;
  }
  return false;
}

}  // namespace melira
