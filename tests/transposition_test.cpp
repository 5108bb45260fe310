#include "music/transposition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace melira {
namespace {

// The semitone ladder as musicians spell it with sharps, lowest first.
const std::vector<std::string> kLadder = {
    "C", "Cis", "D", "Dis", "E", "F", "Fis", "G", "Gis", "A", "Ais", "H",
    "c", "cis", "d", "dis", "e", "f", "fis", "g", "gis", "a", "ais", "h"};

// A score whose entries 1..n have these pitches; element 0 holds `zero`.
ScoreModel ScoreOfPitches(const std::vector<std::string>& pitches, std::string zero = "") {
  ScoreModel score;
  score.Notes.push_back({zero, ""});
  for (const auto& pitch : pitches) score.Notes.push_back({pitch, "1"});
  score.NoteCount = static_cast<std::int16_t>(pitches.size());
  return score;
}

std::vector<std::string> Pitches(const ScoreModel& score) {
  std::vector<std::string> pitches;
  for (std::size_t i = 1; i < score.Notes.size(); ++i) pitches.push_back(score.Notes[i].Pitch);
  return pitches;
}

TEST(Transposition, UpClimbsTheWholeLadderThenStopsAtH) {
  ScoreModel score = ScoreOfPitches({"C"});
  for (std::size_t step = 1; step < kLadder.size(); ++step) {
    ASSERT_EQ(TransO1N(score), StepStatus::kDone);
    ASSERT_EQ(score.Notes[1].Pitch, kLadder[step]);
  }
  EXPECT_EQ(TransO1N(score), StepStatus::kAtRangeEnd);
  EXPECT_EQ(score.Notes[1].Pitch, "h");
}

TEST(Transposition, DownDescendsTheWholeLadderThenStopsAtC) {
  ScoreModel score = ScoreOfPitches({"h"});
  for (std::size_t step = kLadder.size() - 1; step-- > 0;) {
    ASSERT_EQ(TransO1D(score), StepStatus::kDone);
    ASSERT_EQ(score.Notes[1].Pitch, kLadder[step]);
  }
  EXPECT_EQ(TransO1D(score), StepStatus::kAtRangeEnd);
  EXPECT_EQ(score.Notes[1].Pitch, "C");
}

TEST(Transposition, BlockedStepMovesNoNoteAtAll) {
  ScoreModel score = ScoreOfPitches({"C", "a", "E"});
  ASSERT_EQ(TransO1N(score), StepStatus::kDone);
  ASSERT_EQ(TransO1N(score), StepStatus::kDone);
  ASSERT_EQ(Pitches(score), (std::vector<std::string>{"D", "h", "Fis"}));
  EXPECT_EQ(TransO1N(score), StepStatus::kAtRangeEnd);
  EXPECT_EQ(Pitches(score), (std::vector<std::string>{"D", "h", "Fis"}));

  ScoreModel low = ScoreOfPitches({"D", "E", "C", "G"});
  EXPECT_EQ(TransO1D(low), StepStatus::kAtRangeEnd);
  EXPECT_EQ(Pitches(low), (std::vector<std::string>{"D", "E", "C", "G"}));
}

TEST(Transposition, OtherTextsArePassedByAndNeverBlock) {
  const std::vector<std::string> others = {"pomlka", "", "B", "Cis ", "H\t", "CIS", "x"};
  for (auto step : {TransO1N, TransO1D}) {
    ScoreModel score = ScoreOfPitches(others);
    EXPECT_EQ(step(score), StepStatus::kDone);
    EXPECT_EQ(Pitches(score), others);
  }
}

TEST(Transposition, ElementZeroMovesAndBlocksLikeAnyEntry) {
  ScoreModel score = ScoreOfPitches({"E"}, "c");
  ASSERT_EQ(TransO1D(score), StepStatus::kDone);
  EXPECT_EQ(score.Notes[0].Pitch, "H");

  ScoreModel blocked = ScoreOfPitches({"E"}, "h");
  EXPECT_EQ(TransO1N(blocked), StepStatus::kAtRangeEnd);
  EXPECT_EQ(blocked.Notes[1].Pitch, "E");
}

TEST(Transposition, ReachesNoElementBeyondNoteCount) {
  ScoreModel score = ScoreOfPitches({"E", "h"});
  score.NoteCount = 1;  // as after reading a file with fewer notes
  ASSERT_EQ(TransO1N(score), StepStatus::kDone);
  EXPECT_EQ(Pitches(score), (std::vector<std::string>{"F", "h"}));

  ScoreModel never_read;
  EXPECT_EQ(TransO1N(never_read), StepStatus::kDone);
  EXPECT_EQ(TransO1D(never_read), StepStatus::kDone);
  EXPECT_TRUE(never_read.Notes.empty());
}

// Many steps at once end exactly where as many single steps would.
TEST(Transposition, ManyStepsAtOnceMatchSingleSteps) {
  const std::vector<std::vector<std::string>> scores = {
      {"C", "a", "E"}, {"pomlka", "Fis", "", "B", "c"}, {"h"}, {"C"}, {"pomlka", "x"}, {}};
  for (const auto& pitches : scores) {
    for (const int count : {1, 2, 3, 11, 23, 24, 32767, -1, -2, -12, -24, -32768}) {
      ScoreModel at_once = ScoreOfPitches(pitches, "D");
      ScoreModel stepwise = at_once;
      const TransposeResult result = TransposeBy(at_once, count);
      // Past 24 steps only a score without pitch names can go on, and every
      // further step leaves it as it is.
      const int stepwise_count = std::min(std::abs(count), 30);
      int done = 0;
      bool blocked = false;
      while (done < stepwise_count && !blocked) {
        blocked = (count > 0 ? TransO1N(stepwise) : TransO1D(stepwise)) != StepStatus::kDone;
        if (!blocked) ++done;
      }
      EXPECT_EQ(at_once, stepwise) << count;
      EXPECT_EQ(result.blocked, blocked) << count;
      EXPECT_EQ(result.steps_done, blocked ? done : std::abs(count)) << count;
    }
  }
}

struct CountCase {
  std::string reply;
  TransposeCount::Kind kind;
  int steps;
};

class TransposeReply : public ::testing::TestWithParam<CountCase> {};

TEST_P(TransposeReply, ReadsAsCount) {
  const TransposeCount count = ParseTransposeCount(GetParam().reply);
  EXPECT_EQ(count.kind, GetParam().kind) << '"' << GetParam().reply << '"';
  if (GetParam().kind == TransposeCount::Kind::kSteps) {
    EXPECT_EQ(count.steps, GetParam().steps);
  }
}

constexpr auto kSteps = TransposeCount::Kind::kSteps;
constexpr auto kNothing = TransposeCount::Kind::kNothing;
constexpr auto kBad = TransposeCount::Kind::kNotWholeNumber;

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
