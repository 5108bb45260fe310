#ifndef MELIRA_TESTS_FUZZ_FUZZ_SCORE_H_
#define MELIRA_TESTS_FUZZ_FUZZ_SCORE_H_

#include <fuzzer/FuzzedDataProvider.h>

#include "score/score_model.h"

namespace melira::fuzzing {

// A score model with any contents at all, as no reader would produce it:
// any counts, any texts, Notes of any size.
inline ScoreModel AnyScore(FuzzedDataProvider& data) {
  ScoreModel score;
  score.TimeSignature = data.ConsumeBool() ? "4/4" : data.ConsumeRandomLengthString(8);
  score.BeatsPerBar = data.ConsumeIntegral<std::int16_t>();
  score.NoteCount = data.ConsumeIntegral<std::int16_t>();
  score.FirstVisible = data.ConsumeIntegral<std::int16_t>();
  score.EditMode = data.ConsumeIntegral<std::int16_t>();
  const auto size = data.ConsumeIntegralInRange<std::size_t>(0, 400);
  for (std::size_t i = 0; i < size && data.remaining_bytes() > 0; ++i) {
    NoteRecord entry;
    entry.Pitch = data.ConsumeRandomLengthString(8);
    entry.Length = data.ConsumeRandomLengthString(6);
    score.Notes.push_back(std::move(entry));
  }
  return score;
}

}  // namespace melira::fuzzing

#endif  // MELIRA_TESTS_FUZZ_FUZZ_SCORE_H_
