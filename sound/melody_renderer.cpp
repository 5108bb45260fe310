/*
 * Turns a performance into note events at absolute frames, then renders samples in stretches
 * between those events. The constructor works out all the timing beforehand through FrameAt;
 * Render walks the events once, forwards, and publishes its progress in position_, which another
 * thread can pass to EntryAt to learn what is sounding.
 */
#include "sound/melody_renderer.h"

#include <algorithm>
#include <limits>

namespace melira {

MelodyRenderer::MelodyRenderer(Synthesizer& synthesizer, std::vector<PerformedEntry> performance,
                               const PlaybackSettings& settings)
    : synthesizer_(synthesizer),
      performance_(std::move(performance)),
      tempo_bpm_(std::clamp(settings.tempo_bpm, kSlowestTempo, kFastestTempo)) {
  synthesizer_.Reset(settings.program);
  onset_frames_.reserve(performance_.size());
  for (const PerformedEntry& entry : performance_) {
    const std::int64_t on = FrameAt(entry.onset);
    const std::int64_t off = FrameAt(entry.end);
    onset_frames_.push_back(on);
    // Entries follow one another, so this note's end is never after the
    // next one's start, and at a shared frame the end comes first.
    if (entry.key && off > on) {
      // Rests have no key, and a note whose start and end round to the same frame is left out;
      // both still have an onset for EntryAt.
      events_.push_back({on, *entry.key, true});
      events_.push_back({off, *entry.key, false});
    }
  }
  end_frame_ = performance_.empty() ? 0 : FrameAt(performance_.back().end);
  // Compared by subtraction, since adding the release to an end frame held at the maximum would
  // overflow.
  total_frames_ = end_frame_ > std::numeric_limits<std::int64_t>::max() - kReleaseFrames
                      ? std::numeric_limits<std::int64_t>::max()
                      : end_frame_ + kReleaseFrames;
}

std::int64_t MelodyRenderer::FrameAt(MicroBeats time) const {
  // 60 s a minute over the tempo: frames per beat is a fraction; a 128-bit
  // product keeps even a melody of a million long notes exact.
  const __int128 numerator = static_cast<__int128>(time) * 60 * Synthesizer::kSampleRate;
  const __int128 denominator = static_cast<__int128>(tempo_bpm_) * kMicroBeatsPerBeat;
  // Adding half a denominator rounds to the nearest frame: half a beat at tempo 80 is 16537.5
  // frames and becomes 16538.
  const __int128 frame = (2 * numerator + denominator) / (2 * denominator);
  return frame > std::numeric_limits<std::int64_t>::max()
             ? std::numeric_limits<std::int64_t>::max()
             : static_cast<std::int64_t>(frame);
}

int MelodyRenderer::Render(float* left, float* right, int frames, int stride) {
  std::int64_t now = position();
  const int count = static_cast<int>(std::clamp<std::int64_t>(total_frames_ - now, 0, frames));
  int done = 0;
  while (done < count) {
    while (next_event_ < events_.size() && events_[next_event_].frame <= now) {
      const NoteEvent& event = events_[next_event_++];
      if (event.on) {
        synthesizer_.NoteOn(event.key);
      } else {
        synthesizer_.NoteOff(event.key);
      }
    }
    // The events due by now have been sent, so the next one lies later and the piece is at least
    // one frame long. With an event at frame 100, a request for 256 frames from 0 is written as
    // 100 and then 156.
    std::int64_t until = now + (count - done);
    if (next_event_ < events_.size()) until = std::min(until, events_[next_event_].frame);
    const int piece = static_cast<int>(until - now);
    synthesizer_.Write(left + static_cast<std::ptrdiff_t>(done) * stride,
                       right + static_cast<std::ptrdiff_t>(done) * stride, piece, stride);
    done += piece;
    now += piece;
  }
  position_.store(now, std::memory_order_release);
  return count;
}

std::optional<int> MelodyRenderer::EntryAt(std::int64_t frame) const {
  if (frame >= end_frame_) return std::nullopt;
  // With onsets 0 and 22050, frame 22049 gives the first entry and 22050 the second. Where entries
  // share an onset, the last of them is chosen.
  const auto after = std::upper_bound(onset_frames_.begin(), onset_frames_.end(), frame);
  if (after == onset_frames_.begin()) return std::nullopt;
  return performance_[static_cast<std::size_t>(after - onset_frames_.begin() - 1)].entry;
}

}  // namespace melira
