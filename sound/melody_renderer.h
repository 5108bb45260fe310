#ifndef MELIRA_SOUND_MELODY_RENDERER_H_
#define MELIRA_SOUND_MELODY_RENDERER_H_

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "music/instruments.h"
#include "music/performance.h"
#include "sound/synthesizer.h"

namespace melira {

// Plays a performance on a synthesizer into samples: the one renderer
// behind both playback and the audio export, so a file holds what the
// listener hears. Each note starts at the frame nearest its exact onset at
// the tempo and stops where its length ends; a release of kReleaseFrames
// follows the last entry so the last note fades as it would in a room.
class MelodyRenderer {
 public:
  static constexpr std::int64_t kReleaseFrames = Synthesizer::kSampleRate;

  // Resets `synthesizer` to the settings' program; the tempo is taken within
  // kSlowestTempo..kFastestTempo. The synthesizer outlives the renderer and
  // is used by nothing else meanwhile.
  MelodyRenderer(Synthesizer& synthesizer, std::vector<PerformedEntry> performance,
                 const PlaybackSettings& settings);

  // Frames of the whole rendering, the release included.
  std::int64_t total_frames() const { return total_frames_; }

  // Renders the next frames, at most `frames` (fewer at the end), as
  // Synthesizer::Write lays them out; returns how many. One thread at a
  // time.
  int Render(float* left, float* right, int frames, int stride);

  // Frames rendered so far. Safe from any thread while another renders.
  std::int64_t position() const { return position_.load(std::memory_order_acquire); }

  // The document index of the entry that is sounding (or resting) at
  // `frame`: the last one begun by then; nullopt before the first and once
  // the last has ended.
  std::optional<int> EntryAt(std::int64_t frame) const;

  // The frame at which a time of the melody falls.
  std::int64_t FrameAt(MicroBeats time) const;

 private:
  struct NoteEvent {
    std::int64_t frame;
    int key;
    bool on;
  };

  Synthesizer& synthesizer_;
  std::vector<PerformedEntry> performance_;
  int tempo_bpm_;
  std::vector<std::int64_t> onset_frames_;  // of each performed entry
  std::vector<NoteEvent> events_;           // in order of frame
  std::size_t next_event_ = 0;
  std::int64_t end_frame_ = 0;    // where the last entry ends
  std::int64_t total_frames_ = 0;
  std::atomic<std::int64_t> position_{0};
};

}  // namespace melira

#endif  // MELIRA_SOUND_MELODY_RENDERER_H_
