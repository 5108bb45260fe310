/*
 * Checks how ParseTransposeCount sorts a typed reply into steps, nothing, or not a whole number.
 * Each row of the table at the end becomes one run of the single parameterized test, so a new case
 * needs only a new row.
 */
#include "music/transposition.h"

#include <gtest/gtest.h>

#include <string>

namespace melira {
namespace {

struct CountCase {
  std::string reply;
  TransposeCount::Kind kind;
  int steps;
};

class TransposeReply : public ::testing::TestWithParam<CountCase> {};

TEST_P(TransposeReply, ReadsAsCount) {
  const TransposeCount count = ParseTransposeCount(GetParam().reply);
  EXPECT_EQ(count.kind, GetParam().kind) << '"' << GetParam().reply << '"';
  // The rows of the other two kinds carry 0 only as a filler; steps is compared for kSteps alone.
  if (GetParam().kind == TransposeCount::Kind::kSteps) {
    EXPECT_EQ(count.steps, GetParam().steps);
  }
}

constexpr auto kSteps = TransposeCount::Kind::kSteps;
constexpr auto kNothing = TransposeCount::Kind::kNothing;
constexpr auto kBad = TransposeCount::Kind::kNotWholeNumber;

// The range is that of a signed 16-bit number: 32767 and -32768 are steps, one further is refused.
// Blanks around the number are accepted, blanks inside it, as in "- 3", are not.
INSTANTIATE_TEST_SUITE_P(
    Transposition, TransposeReply,
    ::testing::Values(CountCase{"3", kSteps, 3}, CountCase{"0", kSteps, 0},
                      CountCase{"-0", kSteps, 0}, CountCase{"+12", kSteps, 12},
                      CountCase{"-5", kSteps, -5}, CountCase{"  7\t", kSteps, 7},
                      CountCase{"0003", kSteps, 3}, CountCase{"32767", kSteps, 32767},
                      CountCase{"-32768", kSteps, -32768}, CountCase{"", kNothing, 0},
                      CountCase{"   ", kNothing, 0}, CountCase{"32768", kBad, 0},
                      CountCase{"-32769", kBad, 0}, CountCase{"99999999999999", kBad, 0},
                      CountCase{"1,5", kBad, 0}, CountCase{"1.5", kBad, 0},
                      CountCase{"1 000", kBad, 0}, CountCase{"- 3", kBad, 0},
                      CountCase{"+-3", kBad, 0}, CountCase{"-", kBad, 0},
                      CountCase{"tři", kBad, 0}, CountCase{"3x", kBad, 0},
                      CountCase{"\xD9\xA3", kBad, 0}));

}  // namespace
}  // namespace melira
