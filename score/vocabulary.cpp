/*
 * Turns the text of a score's pitches, lengths and time signature into table indices and numbers.
 * Whether a text is known is told by the optional having a value, so index 0 ("C", "0,5", "4/4")
 * still counts as found. A meter goes from MeterOf, which refuses malformed lines, to BarLength,
 * which divides without checking.
 */
#include "score/vocabulary.h"

#include <algorithm>

namespace melira {
namespace {

template <typename Table>
std::optional<int> IndexIn(const Table& table, std::string_view text) {
  const auto it = std::find(table.begin(), table.end(), text);
  if (it == table.end()) return std::nullopt;
  return static_cast<int>(it - table.begin());
}

}  // namespace

std::optional<int> PitchStep(std::string_view pitch) {
  return IndexIn(kPitchNames, pitch);
}

std::optional<int> LengthIndex(std::string_view length) {
  return IndexIn(kLengths, length);
}

bool IsKnownEntry(const Entry& entry) {
  return (entry.pitch == kRestWord || PitchStep(entry.pitch)) && LengthIndex(entry.length);
}

std::optional<int> TimeSignatureIndex(std::string_view text) {
  for (std::size_t i = 0; i < kTimeSignatures.size(); ++i) {
    if (kTimeSignatures[i].text == text) return static_cast<int>(i);
  }
  return std::nullopt;
}

namespace {

// A number of one or two digits, the first not 0; nullopt for anything else.
std::optional<int> SmallNumber(std::string_view digits) {
  // Two digits at most keep the value at 99 or less, so the sum below cannot overflow.
  if (digits.empty() || digits.size() > 2 || digits[0] == '0') return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<Meter> MeterOf(std::string_view time_signature) {
  // The first slash splits the line; a second one stays in the right half, "8/2" for "6/8/2",
  // which SmallNumber refuses.
  const std::size_t slash = time_signature.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto beats = SmallNumber(time_signature.substr(0, slash));
  const auto beat_type = SmallNumber(time_signature.substr(slash + 1));
  if (!beats || !beat_type || *beats > kMostBeatsInMeter) return std::nullopt;
  for (const int allowed : kMeterBeatTypes) {
    if (*beat_type == allowed) return Meter{*beats, *beat_type};
  }
  return std::nullopt;
}

// Multiplying before dividing keeps fractions of a beat: 5/16 gives 5 * 4 * 1'000'000 / 16 =
// 1'250'000.
MicroBeats BarLength(const Meter& meter) {
  // 4 quarters to a whole note; 1/16 of a whole is 250'000 micro-beats.
  return MicroBeats{meter.beats} * 4 * kMicroBeatsPerBeat / meter.beat_type;
}

PitchRange PitchRangeOf(const ScoreDocument& document) {
  PitchRange range;
  for (std::size_t i = 0; i < document.entries.size(); ++i) {
    const auto step = PitchStep(document.entries[i].pitch);
    if (!step) continue;
    const int index = static_cast<int>(i);
    // The first pitch found sets both ends, since both indices are still -1. Strict comparisons
    // keep the earlier entry on a tie: E, C, c, C gives lowest index 1 and highest index 2.
    if (range.lowest_index < 0 || *step < range.lowest_step) {
      range.lowest_index = index;
      range.lowest_step = *step;
    }
    if (range.highest_index < 0 || *step > range.highest_step) {
      range.highest_index = index;
      range.highest_step = *step;
    }
  }
  return range;
}

}  // namespace melira
