#include "music/transposition.h"

#include "score/vocabulary.h"

namespace melira {
namespace {

constexpr int kHighestStep = static_cast<int>(kPitchNames.size()) - 1;

StepStatus Step(ScoreModel& score, int direction) {
  const int blocking_step = direction > 0 ? kHighestStep : 0;
  const int last = LastEntryIndex(score);
  // Checked in full before anything moves, so that a blocked step never
  // leaves the score half moved.
  for (int i = 0; i <= last; ++i) {
    if (PitchStep(score.Notes[static_cast<std::size_t>(i)].Pitch) == blocking_step) {
      return StepStatus::kAtRangeEnd;
    }
  }
  for (int i = 0; i <= last; ++i) {
    std::string& pitch = score.Notes[static_cast<std::size_t>(i)].Pitch;
    if (const auto step = PitchStep(pitch)) {
      pitch.assign(kPitchNames[static_cast<std::size_t>(*step + direction)]);
    }
  }
  return StepStatus::kDone;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

StepStatus TransO1N(ScoreModel& score) { return Step(score, +1); }
StepStatus TransO1D(ScoreModel& score) { return Step(score, -1); }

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
