#ifndef MELIRA_TESTS_TEST_SCORES_H_
#define MELIRA_TESTS_TEST_SCORES_H_

#include <string>
#include <utility>
#include <vector>

#include "score/score_document.h"

namespace melira::testing {

// A document without a byte order mark, as a file of these lines reads.
inline ScoreDocument ScoreOf(std::string time_signature, std::vector<Entry> entries) {
  return ScoreDocument{std::move(time_signature), std::move(entries), false};
}

}  // namespace melira::testing

#endif  // MELIRA_TESTS_TEST_SCORES_H_
