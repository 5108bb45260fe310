#include "music/bars.h"

#include <limits>
#include <optional>

#include "score/vocabulary.h"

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

BarCounter::BarCounter(std::string_view time_signature) {
  const std::optional<Meter> meter = MeterOf(time_signature);
  bar_length_ = meter ? BarLength(*meter) : 0;
  bar_ = meter ? 1 : 0;
}

BarCounter::BarCounter(std::string_view time_signature, const BarPosition& next)
    : BarCounter(time_signature) {
  bar_ = next.bar;
  sum_ = next.offset;
}

BarPosition BarCounter::Add(MicroBeats length) {
  BarPosition position{.offset = sum_, .bar = bar_};
  sum_ = SaturatingAdd(sum_, length);
  // Every meter's bar is longer than 0; the length is 0 only without one.
  position.ends_bar = bar_length_ > 0 && sum_ >= bar_length_;
  if (position.ends_bar) {
    ++bar_;
    sum_ = 0;
  }
  return position;
}

std::vector<BarPosition> BarPositions(const ScoreDocument& document) {
  std::vector<BarPosition> positions;
  positions.reserve(document.entries.size());
  BarCounter bars(document.time_signature);
  for (const Entry& entry : document.entries) positions.push_back(bars.Add(LengthBeats(entry.length)));
  return positions;
}

}  // namespace melira
