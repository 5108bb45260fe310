#include "music/bars.h"

#include <limits>

namespace melira {
namespace {

// Lengths read from a score stay far from the limits, but Add takes any
// value; saturating keeps a long run of extreme negative lengths defined.
MicroBeats SaturatingAdd(MicroBeats a, MicroBeats b) {
  constexpr MicroBeats kMax = std::numeric_limits<MicroBeats>::max();
  constexpr MicroBeats kMin = std::numeric_limits<MicroBeats>::min();
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

}  // namespace

BarCounter::BarCounter(int beats_per_bar)
    : bar_length_(beats_per_bar > 0 ? beats_per_bar * kMicroBeatsPerBeat : 0) {}

BarCounter::BarCounter(int beats_per_bar, const BarPosition& next) : BarCounter(beats_per_bar) {
  bar_ = next.bar;
  sum_ = next.offset;
}

BarPosition BarCounter::Add(MicroBeats length) {
  BarPosition position{.offset = sum_, .bar = bar_};
  sum_ = SaturatingAdd(sum_, length);
  // Without a time signature every entry ends a bar, a negative one too,
  // which comparing the sum with a bar length of 0 would miss.
  position.ends_bar = bar_length_ == 0 || sum_ >= bar_length_;
  if (position.ends_bar) {
    ++bar_;
    sum_ = 0;
  }
  return position;
}

std::vector<BarPosition> BarPositions(const ScoreDocument& document, int beats_per_bar) {
  std::vector<BarPosition> positions;
  positions.reserve(document.entries.size());
  BarCounter bars(beats_per_bar);
  for (const Entry& entry : document.entries) positions.push_back(bars.Add(LengthBeats(entry.length)));
  return positions;
}

}  // namespace melira
