/*
 * Connects a melody renderer to an audio output and watches it from the caller's event loop. Play
 * builds the renderer and gives the output's thread a callback holding a bare pointer to it; poll,
 * driven by a timer, reads the renderer's position and turns it into signals. That pointer sets
 * the order of work: the output is stopped before the renderer is freed or the synthesizer reset.
 */
#include "sound/playback.h"

#include <algorithm>

#include "music/performance.h"

namespace melira {
namespace {

// Often enough that the highlight moves with eighths at the fastest tempo.
constexpr std::chrono::milliseconds kPollInterval{15};

}  // namespace

PlaybackFault FaultOf(SynthesizerFault fault) {
  switch (fault) {
    case SynthesizerFault::kNone:
      break;
    case SynthesizerFault::kNoSynthesizer:
      return PlaybackFault::kNoSynthesizer;
    case SynthesizerFault::kNoSoundFont:
      return PlaybackFault::kNoSoundFont;
    case SynthesizerFault::kSoundFontUnreadable:
      return PlaybackFault::kSoundFontUnreadable;
  }
  return PlaybackFault::kNone;
}

Playback::Playback(OutputFactory make_output, std::vector<std::string> soundfonts,
                   std::chrono::milliseconds stall, QObject* parent)
    : QObject(parent),
      make_output_(std::move(make_output)),
      soundfonts_(std::move(soundfonts)),
      stall_(stall) {
  clock_.setInterval(kPollInterval);
  connect(&clock_, &QTimer::timeout, this, &Playback::poll);
}

// Members are destroyed in reverse order, which would free the renderer while the output could
// still be calling it, so the output is stopped first.
Playback::~Playback() { Stop(); }

PlaybackFault Playback::Play(const ScoreDocument& document, int first,
                             const PlaybackSettings& settings) {
  Stop();
  if (!synthesizer_) {
    SynthesizerResult made = Synthesizer::Create(soundfonts_);
    if (!made.synthesizer) return FaultOf(made.fault);
    synthesizer_ = std::move(made.synthesizer);
  }
  auto renderer =
      std::make_unique<MelodyRenderer>(*synthesizer_, PerformanceOf(document, first), settings);
  if (!output_) output_ = make_output_();
  MelodyRenderer* source = renderer.get();
  const bool started = output_ && output_->Start([source](float* left, float* right, int frames) {
    const int rendered = source->Render(left, right, frames, 1);
    // After the end the device still wants samples until it is stopped.
    std::fill(left + rendered, left + frames, 0.0f);
    std::fill(right + rendered, right + frames, 0.0f);
  });
  if (!started) {
    // Without an output, the next Play asks the factory for a new one.
    output_.reset();
    return PlaybackFault::kNoAudioDevice;
  }
  // Moving the unique_ptr leaves the renderer at the same address, so the callback's pointer stays
  // valid.
  renderer_ = std::move(renderer);
  shown_entry_ = -1;
  // No real position is -1, so the poll below counts as progress.
  last_position_ = -1;
  last_progress_ = std::chrono::steady_clock::now();
  clock_.start();
  poll();
  return PlaybackFault::kNone;
}

void Playback::Stop() {
  clock_.stop();
  if (output_) output_->Stop();
  renderer_.reset();
}

void Playback::poll() {
  if (!renderer_) return;
  const std::int64_t position = renderer_->position();
  const auto now = std::chrono::steady_clock::now();
  if (position != last_position_) {
    last_position_ = position;
    last_progress_ = now;
  } else if (now - last_progress_ >= stall_) {
    // Stopped before the signal, so a handler finds playing() false.
    Stop();
    emit failed(PlaybackFault::kDeviceLost);
    return;
  }
  const int entry = renderer_->EntryAt(position).value_or(-1);
  if (entry != shown_entry_) {
    shown_entry_ = entry;
    emit sounding(entry);
  }
  // The total includes the release, so the end of the last entry is reported by sounding(-1) about
  // a second before finished.
  if (position >= renderer_->total_frames()) {
    Stop();
    emit finished();
  }
}

}  // namespace melira
