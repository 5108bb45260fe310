/*
 * Checks how score text becomes time: LengthBeats turns a written length such as 0,5 into
 * micro-beats, a million to the beat, and MeterOf with BarLength turns a time signature into the
 * length of its bar in the same unit. The results are integers, so the expected values are
 * compared with plain equality. Text outside the accepted form gives zero beats or no meter.
 */
#include "score/beats.h"
#include "score/vocabulary.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace melira {
namespace {

using namespace std::string_literals;

// In micro-beats the sum is 100'000 + 2'100'000 + 800'000 = 3'000'000, so a 3/4 bar made of these
// lengths closes exactly.
TEST(LengthBeats, DecimalSumsAreExactWhereFloatsDrift) {
  EXPECT_EQ(LengthBeats("0,1") + LengthBeats("2,1") + LengthBeats("0,8"), 3 * kMicroBeatsPerBeat);
}

struct ReadCase {
  std::string text;
  MicroBeats beats;
};

TEST(LengthBeats, DecimalFormIsReadExactly) {
  const std::vector<ReadCase> cases = {
      {"1", 1'000'000},
      {"0,5", 500'000},
      {"1,5", 1'500'000},
      {"0,1", 100'000},
      {"1,05", 1'050'000},  // a leading zero in the fraction keeps its place
      {"0,000001", 1},
      {"-1", -1'000'000},
      {"-0,25", -250'000},
      {"+2", 2'000'000},
      {"007", 7'000'000},
      {"0", 0},
      {" \t3,0 \t", 3'000'000},
      {"999999,999999", 999'999'999'999},
      {"-999999,999999", -999'999'999'999},
  };
  for (const auto& c : cases) EXPECT_EQ(LengthBeats(c.text), c.beats) << '"' << c.text << '"';
}

// Each side of the comma takes one to six digits, so 1234567 and 1,1234567 fail. A written 0 gives
// zero too, so the result alone can't tell the two apart.
TEST(LengthBeats, AnythingButTheDecimalFormCountsZero) {
  const std::vector<std::string> rejected = {
      "",        " ",         "+",    "-",      "+-1",   "-+1",      "--1",    "1e2",
      "1.5",     "1,",        ",5",   "-,5",    "1,5,0", "0x1",      "inf",    "nan",
      "1234567", "1,1234567", "1 ,5", "1, 5",   "- 1",   "1 2",      "\n1",    "1\n",
      "1/2",     "1:",        "1b",   "\u00bd", "1\0"s,  "\xd9\xa1", "pomlka",
  };
  for (const auto& text : rejected) EXPECT_EQ(LengthBeats(text), 0) << '"' << text << '"';
}

}  // namespace
}  // namespace melira

namespace melira {
namespace {

// bar_length is read only when meter holds a value.
struct MeterCase {
  const char* line;
  std::optional<Meter> meter;
  MicroBeats bar_length;
};

class MeterLines : public ::testing::TestWithParam<MeterCase> {};

// A meter misread puts every bar line of an export in the wrong place:
// 6/8 is three quarter beats, not six; "6/8 " or "04/4" is no meter at all.
TEST_P(MeterLines, BarLengthComesFromBothNumbers) {
  const MeterCase& c = GetParam();
  EXPECT_EQ(MeterOf(c.line), c.meter) << c.line;
  if (c.meter) {
    EXPECT_EQ(BarLength(*c.meter), c.bar_length) << c.line;
  }
}

// A bar is the upper number times four beats over the lower: 3/8 gives 3 × 4'000'000 / 8 =
// 1'500'000.
INSTANTIATE_TEST_SUITE_P(
    Meters, MeterLines,
    ::testing::Values(MeterCase{"4/4", Meter{4, 4}, 4'000'000}, MeterCase{"6/8", Meter{6, 8}, 3'000'000},
                      MeterCase{"2/2", Meter{2, 2}, 4'000'000}, MeterCase{"3/8", Meter{3, 8}, 1'500'000},
                      MeterCase{"32/16", Meter{32, 16}, 8'000'000}, MeterCase{"1/1", Meter{1, 1}, 4'000'000},
                      MeterCase{"33/4", std::nullopt, 0}, MeterCase{"3/3", std::nullopt, 0},
                      MeterCase{"04/4", std::nullopt, 0}, MeterCase{"6/8 ", std::nullopt, 0},
                      MeterCase{"C", std::nullopt, 0}, MeterCase{"/4", std::nullopt, 0},
                      MeterCase{"0/4", std::nullopt, 0}, MeterCase{"", std::nullopt, 0}));

}  // namespace
}  // namespace melira
