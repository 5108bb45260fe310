#include "score/beats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace melira {
namespace {

using namespace std::string_literals;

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
