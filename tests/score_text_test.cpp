#include "score/score_text.h"

#include <gtest/gtest.h>

namespace melira {
namespace {

struct CodePageCase {
  const char* utf8;
  const char* score_bytes;
};

class CzechText : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CzechText, CrossesBothWaysUnchanged) {
  const ScoreBytes encoded = ToScoreBytes(GetParam().utf8);
  ASSERT_TRUE(encoded.ok) << encoded.unrepresentable;
  EXPECT_EQ(encoded.bytes, GetParam().score_bytes);
  EXPECT_EQ(ToDisplayText(GetParam().score_bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(ScoreText, CzechText,
                         ::testing::Values(CodePageCase{"", ""}, CodePageCase{"Cis", "Cis"},
                                           CodePageCase{"řádek", "\xF8\xE1" "dek"},
                                           CodePageCase{"Ťuk €", "\x8Duk \x80"},
                                           CodePageCase{"ŽLUŤOUČKÝ", "\x8ELU\x8DOU\xC8K\xDD"}));

TEST(ScoreText, CharacterOutsideCodePageIsReportedNotReplaced) {
  for (const char* typed : {"Cis\xC3\xB1", "\xE4\xB8\xAD", "a\xF0\x9F\x8E\xB5"}) {
    const ScoreBytes encoded = ToScoreBytes(typed);
    EXPECT_FALSE(encoded.ok) << typed;
    EXPECT_TRUE(encoded.bytes.empty()) << typed;
  }
  EXPECT_EQ(ToScoreBytes("Cis\xC3\xB1").unrepresentable, "\xC3\xB1");
  EXPECT_EQ(ToScoreBytes("a\xF0\x9F\x8E\xB5" "b").unrepresentable, "\xF0\x9F\x8E\xB5");
}

TEST(ScoreText, UndefinedByteShownAsReplacementCharacter) {
  EXPECT_EQ(ToDisplayText("a\x81" "b\x98"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

}  // namespace
}  // namespace melira
