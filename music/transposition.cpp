#include "music/transposition.h"

#include <algorithm>
#include <string>

#include "score/vocabulary.h"

namespace melira {
namespace {

constexpr int kHighestStep = static_cast<int>(kPitchNames.size()) - 1;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

TransposeResult TransposeBy(ScoreModel& score, std::int32_t steps) {
  const int last = LastEntryIndex(score);
  // How far the lowest and highest names may move before one leaves the
  // two octaves; checked in full before anything moves, so that a blocked
  // step never leaves the score half moved.
  int lowest = kHighestStep;
  int highest = 0;
  for (int i = 0; i <= last; ++i) {
    if (const auto step = PitchStep(score.Notes[static_cast<std::size_t>(i)].Pitch)) {
      lowest = std::min(lowest, *step);
      highest = std::max(highest, *step);
    }
  }
  const bool any_name = lowest <= highest;
  const std::int64_t wanted = steps < 0 ? -static_cast<std::int64_t>(steps) : steps;
  const std::int64_t room = !any_name ? wanted : (steps > 0 ? kHighestStep - highest : lowest);
  const auto done = static_cast<std::int32_t>(std::min(wanted, room));
  if (any_name && done > 0) {
    const int shift = steps > 0 ? done : -done;
    for (int i = 0; i <= last; ++i) {
      std::string& pitch = score.Notes[static_cast<std::size_t>(i)].Pitch;
      if (const auto step = PitchStep(pitch)) {
        pitch.assign(kPitchNames[static_cast<std::size_t>(*step + shift)]);
      }
    }
  }
  return {done, wanted > room};
}

StepStatus TransO1N(ScoreModel& score) {
  return TransposeBy(score, +1).blocked ? StepStatus::kAtRangeEnd : StepStatus::kDone;
}

StepStatus TransO1D(ScoreModel& score) {
  return TransposeBy(score, -1).blocked ? StepStatus::kAtRangeEnd : StepStatus::kDone;
}

TransposeCount ParseTransposeCount(std::string_view reply) {
  while (!reply.empty() && IsBlank(reply.front())) reply.remove_prefix(1);
  while (!reply.empty() && IsBlank(reply.back())) reply.remove_suffix(1);
  if (reply.empty()) return {};

  const TransposeCount not_a_number{TransposeCount::Kind::kNotWholeNumber, 0};
  const bool negative = reply.front() == '-';
  if (negative || reply.front() == '+') reply.remove_prefix(1);
  if (reply.empty()) return not_a_number;

  const std::int32_t limit = negative ? 32768 : 32767;
  std::int32_t magnitude = 0;
  for (const char c : reply) {
    if (c < '0' || c > '9') return not_a_number;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return not_a_number;
  }
  return {TransposeCount::Kind::kSteps, negative ? -magnitude : magnitude};
}

}  // namespace melira
