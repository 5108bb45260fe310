#include "exchange/midi_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/melody_name.h"
#include "music/performance.h"
#include "score/beats.h"
#include "score/vocabulary.h"

namespace melira {
namespace {

using Ticks = std::int64_t;

constexpr int kTicksPerQuarter = 480;
constexpr std::uint8_t kVelocity = 80;
// Release velocity for receivers without one of their own, as MIDI advises.
constexpr std::uint8_t kReleaseVelocity = 64;
constexpr std::uint8_t kNoteOff = 0x80;  // on channel 1, as are the two below
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kProgramChange = 0xC0;

// A variable-length quantity has at most four bytes of seven bits each.
constexpr Ticks kLongestDelta = 0x0FFF'FFFF;
constexpr int kSlowestBpm = 4;           // 15 s a quarter: the tempo event has 24 bits
constexpr int kFastestBpm = 60'000'000;  // 1 µs a quarter

// The tick nearest to a time of the melody, halves up. Whole beats and
// their remainder are converted apart, so that no product overflows even
// at the end of millions of entries of a million beats.
Ticks TickAt(MicroBeats time) {
  const MicroBeats beats = time / kMicroBeatsPerBeat;
  const MicroBeats rest = time % kMicroBeatsPerBeat;
  return beats * kTicksPerQuarter +
         (2 * rest * kTicksPerQuarter + kMicroBeatsPerBeat) / (2 * kMicroBeatsPerBeat);
}

void AppendBigEndian(std::string& bytes, std::uint32_t value, int byte_count) {
  for (int shift = 8 * (byte_count - 1); shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

void AppendVariableLength(std::string& bytes, std::uint32_t value) {
  int shift = 21;
  while (shift > 0 && (value >> shift) == 0) shift -= 7;
  for (; shift > 0; shift -= 7) {
    bytes.push_back(static_cast<char>(0x80 | ((value >> shift) & 0x7F)));
  }
  bytes.push_back(static_cast<char>(value & 0x7F));
}

// The events of the one track, each written with its distance in ticks
// from the one before.
class Track {
 public:
  // Appends an event at tick `at`, which is not before the last event.
  void Add(Ticks at, std::initializer_list<std::uint8_t> event) {
    // A distance longer than a variable-length quantity holds (a note of
    // some 560'000 beats) is bridged by empty text events, which no player
    // acts on.
    for (; at - now_ > kLongestDelta; now_ += kLongestDelta) {
      AppendVariableLength(bytes_, static_cast<std::uint32_t>(kLongestDelta));
      bytes_.append("\xFF\x01\x00", 3);
    }
    AppendVariableLength(bytes_, static_cast<std::uint32_t>(at - now_));
    for (const std::uint8_t byte : event) bytes_.push_back(static_cast<char>(byte));
    now_ = at;
  }

  // Appends bytes to the event just added.
  void Append(std::string_view bytes) { bytes_.append(bytes); }

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  Ticks now_ = 0;
};

void AppendChunk(std::string& file, const char (&type)[5], const std::string& data) {
  file.append(type, 4);
  AppendBigEndian(file, static_cast<std::uint32_t>(data.size()), 4);
  file.append(data);
}

}  // namespace

std::string MidiFileBytes(const ScoreDocument& document, const PlaybackSettings& settings) {
  Track track;
  track.Add(0, {0xFF, 0x03, static_cast<std::uint8_t>(kMelodyName.size())});
  track.Append(kMelodyName);

  const std::int64_t bpm = std::clamp(settings.tempo_bpm, kSlowestBpm, kFastestBpm);
  const auto quarter_microseconds = static_cast<std::uint32_t>((60'000'000 + bpm / 2) / bpm);
  track.Add(0, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(quarter_microseconds >> 16),
                static_cast<std::uint8_t>(quarter_microseconds >> 8),
                static_cast<std::uint8_t>(quarter_microseconds)});

  if (const std::optional<Meter> meter = MeterOf(document.time_signature)) {
    // The denominator as its power of two, a metronome click on every beat
    // of it (24 MIDI clocks are a quarter), and 8 thirty-second notes to a
    // quarter.
    const auto power = static_cast<std::uint8_t>(std::countr_zero(
        static_cast<unsigned>(meter->beat_type)));
    const auto clocks = static_cast<std::uint8_t>(96 / meter->beat_type);
    track.Add(0, {0xFF, 0x58, 0x04, static_cast<std::uint8_t>(meter->beats), power, clocks, 8});
  }

  track.Add(0, {kProgramChange, static_cast<std::uint8_t>(std::clamp(settings.program, 0, 127))});

  const std::vector<PerformedEntry> performance = PerformanceOf(document);
  for (const PerformedEntry& entry : performance) {
    // Rests and unknown pitches alike are only time passing.
    if (!entry.key) continue;
    const Ticks on = TickAt(entry.onset);
    const Ticks off = TickAt(entry.end);
    if (off > on) {
      const auto key = static_cast<std::uint8_t>(*entry.key);
      track.Add(on, {kNoteOn, key, kVelocity});
      track.Add(off, {kNoteOff, key, kReleaseVelocity});
    }
  }
  track.Add(TickAt(performance.empty() ? 0 : performance.back().end), {0xFF, 0x2F, 0x00});

  std::string header;
  AppendBigEndian(header, 0, 2);  // format 0: a single track
  AppendBigEndian(header, 1, 2);
  AppendBigEndian(header, kTicksPerQuarter, 2);

  std::string file;
  AppendChunk(file, "MThd", header);
  AppendChunk(file, "MTrk", track.bytes());
  return file;
}

}  // namespace melira
