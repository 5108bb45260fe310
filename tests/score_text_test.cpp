/*
 * Checks that ToDisplayText turns the single-byte text of a score into UTF-8, leaving ASCII as it
 * is.
 */
#include "score/score_text.h"

#include <gtest/gtest.h>

namespace melira {
namespace {

struct CodePageCase {
  const char* utf8;
  const char* score_bytes;
};

class CzechText : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CzechText, ShowsAsTheLettersTheyAre) {
  EXPECT_EQ(ToDisplayText(GetParam().score_bytes), GetParam().utf8);
}

// The literals break after some hex escapes because d and e are hex digits too: written in one
// piece, the escape would swallow them.
INSTANTIATE_TEST_SUITE_P(ScoreText, CzechText,
                         ::testing::Values(CodePageCase{"", ""}, CodePageCase{"Cis", "Cis"},
                                           CodePageCase{"řádek", "\xF8\xE1" "dek"},
                                           CodePageCase{"Ťuk €", "\x8Duk \x80"},
                                           CodePageCase{"ŽLUŤOUČKÝ", "\x8ELU\x8DOU\xC8K\xDD"}));

TEST(ScoreText, UndefinedByteShownAsReplacementCharacter) {
  EXPECT_EQ(ToDisplayText("a\x81" "b\x98"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

}  // namespace
}  // namespace melira
