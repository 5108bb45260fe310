/*
 * Lays the entries end to end on one running clock, so each onset is exactly the previous end.
 */
#include "music/performance.h"

#include <algorithm>
#include <limits>

#include "score/vocabulary.h"

namespace melira {

std::vector<PerformedEntry> PerformanceOf(const ScoreDocument& document, int first) {
  const int count = static_cast<int>(document.entries.size());
  // A start past the last entry becomes the count, which gives an empty result and keeps the
  // reserved size from going negative.
  first = std::clamp(first, 0, count);
  std::vector<PerformedEntry> performance;
  performance.reserve(static_cast<std::size_t>(count - first));
  MicroBeats time = 0;
  for (int i = first; i < count; ++i) {
    const Entry& entry = document.entries[static_cast<std::size_t>(i)];
    // Time cannot run backwards: a negative length counts as none.
    const MicroBeats length = std::max<MicroBeats>(LengthBeats(entry.length), 0);
    // Comparing with the room left avoids an overflowing sum. Once the clock is full the room is
    // 0, so later entries take no time and get no key.
    const MicroBeats room = std::numeric_limits<MicroBeats>::max() - time;
    const MicroBeats end = length > room ? std::numeric_limits<MicroBeats>::max() : time + length;
    PerformedEntry performed{i, time, end, std::nullopt};
    if (end > time) {
      if (const std::optional<int> step = PitchStep(entry.pitch)) {
        performed.key = kMiddleCKey + *step;
      }
    }
    performance.push_back(performed);
    time = end;
  }
  return performance;
}

}  // namespace melira
