#ifndef MELIRA_TESTS_TEST_SCORES_H_
#define MELIRA_TESTS_TEST_SCORES_H_

#include <string>
#include <vector>

#include "score/score_model.h"

namespace melira::testing {

// A score as the reader leaves it: an empty element 0, then `entries`.
inline ScoreModel ScoreOf(std::string time_signature, const std::vector<NoteRecord>& entries,
                          int first_visible = 0) {
  ScoreModel score;
  score.TimeSignature = std::move(time_signature);
  score.Notes.push_back({});
  score.Notes.insert(score.Notes.end(), entries.begin(), entries.end());
  score.NoteCount = static_cast<std::int16_t>(entries.size());
  score.FirstVisible = static_cast<std::int16_t>(first_visible);
  return score;
}

}  // namespace melira::testing

#endif  // MELIRA_TESTS_TEST_SCORES_H_
