/*
 * Pins how a number and its Czech noun are joined, for counts given as whole numbers and as
 * decimals written with a comma.
 */
#include "texts/czech_plural.h"

#include <gtest/gtest.h>

namespace melira {
namespace {

struct PluralCase {
  double count;
  const char* expected;
};

class CzechPlural : public ::testing::TestWithParam<PluralCase> {};

// Wrong forms read as a foreigner's Czech: "2 položek", "5 položky",
// "1,5 dob", "22 položky" (CLDR: only 2, 3 and 4 take the second form).
TEST_P(CzechPlural, NumberTakesTheNounsFormForIt) {
  const PluralCase& c = GetParam();
  EXPECT_EQ(CountedDecimal(c.count, kItems).toStdString(), c.expected);
}

// 22 goes with 5 and not with 2, so the last digit does not decide. Fractions have a rule of their
// own: 1.5 and 0.25 both give "položky", though neither lies between 2 and 4.
INSTANTIATE_TEST_SUITE_P(
    Counts, CzechPlural,
    ::testing::Values(PluralCase{0, "0 položek"}, PluralCase{1, "1 položka"},
                      PluralCase{2, "2 položky"}, PluralCase{4, "4 položky"},
                      PluralCase{5, "5 položek"}, PluralCase{22, "22 položek"},
                      PluralCase{1.5, "1,5 položky"}, PluralCase{0.25, "0,25 položky"},
                      PluralCase{64, "64 položek"}));

TEST(CzechPlural, WholeCountsAndBeats) {
  // The sign is printed but plays no part in the choice: -1 takes the same form as 1.
  EXPECT_EQ(Counted(3, kBeats).toStdString(), "3 doby");
  EXPECT_EQ(Counted(7, kBeats).toStdString(), "7 dob");
  EXPECT_EQ(Counted(-1, kSemitones).toStdString(), "-1 půltón");
  EXPECT_EQ(CountedDecimal(64, kBeats).toStdString(), "64 dob");
}

}  // namespace
}  // namespace melira
