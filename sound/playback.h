#ifndef MELIRA_SOUND_PLAYBACK_H_
#define MELIRA_SOUND_PLAYBACK_H_

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "music/instruments.h"
#include "score/score_document.h"
#include "sound/audio_output.h"
#include "sound/melody_renderer.h"
#include "sound/synthesizer.h"

namespace melira {

enum class PlaybackFault {
  kNone,
  kNoSynthesizer,        // FluidSynth is not installed
  kNoSoundFont,          // no SoundFont is installed
  kSoundFontUnreadable,  // the SoundFont found could not be loaded
  kNoAudioDevice,        // no sound device could be opened
  kDeviceLost,           // the device stopped taking samples while playing
};

// The fault of playing when no synthesizer could be made.
PlaybackFault FaultOf(SynthesizerFault fault);

// Plays a melody through an audio output without holding up the caller:
// the samples are rendered on the output's thread, and the caller's event
// loop hears, every few milliseconds, which entry is sounding. The
// synthesizer and its SoundFont are loaded at the first Play, not before.
class Playback : public QObject {
  Q_OBJECT

 public:
  using OutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

  // `soundfonts` as Synthesizer::Create takes them. An output that takes no
  // samples for `stall` while playing counts as lost.
  explicit Playback(OutputFactory make_output = SoundDeviceOutput,
                    std::vector<std::string> soundfonts = DebianSoundFonts(),
                    std::chrono::milliseconds stall = std::chrono::seconds(2),
                    QObject* parent = nullptr);
  ~Playback() override;

  // Stops what plays and plays the document as it is now from entry
  // `first` with `settings`; the document may change afterwards without
  // changing what is heard. kNone when it plays; otherwise nothing plays
  // and nothing is emitted.
  PlaybackFault Play(const ScoreDocument& document, int first, const PlaybackSettings& settings);

  // Stops at once; emits nothing. Harmless when nothing plays.
  void Stop();

  bool playing() const { return renderer_ != nullptr; }

 signals:
  // The entry now sounding (or resting), as an index into the document's
  // entries; -1 once the last one has ended.
  void sounding(int entry);
  // Playing reached the end of the melody by itself.
  void finished();
  // The output was lost while playing; playing has stopped.
  void failed(melira::PlaybackFault fault);

 private:
  void poll();

  OutputFactory make_output_;
  std::vector<std::string> soundfonts_;
  std::chrono::milliseconds stall_;
  std::unique_ptr<Synthesizer> synthesizer_;
  std::unique_ptr<AudioOutput> output_;
  std::unique_ptr<MelodyRenderer> renderer_;
  QTimer clock_;
  int shown_entry_ = -1;
  std::int64_t last_position_ = -1;
  std::chrono::steady_clock::time_point last_progress_;
};

}  // namespace melira

#endif  // MELIRA_SOUND_PLAYBACK_H_
