#include "music/bars.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace melira {

void PrintTo(const BarPosition& position, std::ostream* out) {
  *out << "{bar " << position.bar << ", offset " << position.offset
       << (position.ends_bar ? ", bar line}" : "}");
}

namespace {

std::vector<BarPosition> Place(std::string_view time_signature,
                               const std::vector<std::string>& lengths) {
  BarCounter counter(time_signature);
  std::vector<BarPosition> positions;
  for (const auto& length : lengths) positions.push_back(counter.Add(LengthBeats(length)));
  return positions;
}

// 1-based numbers of the entries a bar line follows.
std::vector<int> EntriesBeforeBarLines(const std::vector<BarPosition>& positions) {
  std::vector<int> entries;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (positions[i].ends_bar) entries.push_back(static_cast<int>(i) + 1);
  }
  return entries;
}

struct BarLineCase {
  std::string name;
  std::string time_signature;
  std::vector<std::string> lengths;
  std::vector<int> bar_line_after;
};

TEST(BarCounter, BarLineStandsWhereTheSumFirstReachesTheBar) {
  const std::vector<BarLineCase> cases = {
      {"a full bar is enough", "4/4", {"1", "1", "1", "1", "1"}, {4}},
      {"eighths add up", "4/4", {"0,5", "0,5", "0,5", "0,5", "0,5", "0,5", "0,5", "0,5"}, {8}},
      // Carrying the 2 beats past the first bar line would end bar 2 a note early.
      {"overshoot is dropped", "4/4", {"3", "3", "3", "1"}, {2, 4}},
      {"decimal fractions meet the bar exactly", "3/4", {"0,1", "2,1", "0,8", "3"}, {3, 4}},
      {"negative length puts the bar off", "4/4", {"-1", "4", "1", "4"}, {3, 4}},
      {"zero lengths never fill a bar", "2/4", {"0", "0", "pomlka"}, {}},
      // Counting the eighths of 6/8 as quarters would put the bar after 6 beats.
      {"6/8 is three beats", "6/8", {"1,5", "1,5", "1", "1", "1", "3"}, {2, 5, 6}},
      {"3/8 is one and a half", "3/8", {"0,5", "1", "1,5", "0,5"}, {2, 3}},
      {"2/2 is four beats", "2/2", {"2", "1", "1", "4"}, {3, 4}},
      {"a bar may be longer than any entry", "12/8", {"4", "1", "1", "1"}, {3}},
      // A line with no meter once put a bar line after every entry.
      {"unknown line has no bars", "C", {"1", "0,5", "4", "4", "4"}, {}},
      {"empty line has no bars", "", {"4", "4"}, {}},
      {"no bars whatever the lengths", "7/7", {"-1", "0", "x", "99"}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntriesBeforeBarLines(Place(c.time_signature, c.lengths)), c.bar_line_after)
        << c.name;
  }
}

// Entry `bar`, `offset` micro-beats into it, with a bar line after it or not.
BarPosition At(int bar, MicroBeats offset, bool ends_bar) {
  return {.offset = offset, .bar = bar, .ends_bar = ends_bar};
}

struct MelodyCase {
  std::string name;
  std::string time_signature;
  std::vector<std::string> lengths;
  std::vector<BarPosition> positions;
};

TEST(BarCounter, EntriesKnowTheirBarAndOffset) {
  constexpr MicroBeats kBeat = kMicroBeatsPerBeat;
  const std::vector<MelodyCase> cases = {
      {"3/4 melody",
       "3/4",
       {"1", "0,5", "1,5", "2", "1", "3"},
       {At(1, 0, false),
        At(1, kBeat, false),
        At(1, kBeat * 3 / 2, true),
        At(2, 0, false),
        At(2, 2 * kBeat, true),
        At(3, 0, true)}},
      {"after an overshoot",
       "4/4",
       {"3", "3", "1"},
       {At(1, 0, false), At(1, 3 * kBeat, true), At(2, 0, false)}},
      {"negative offset", "4/4", {"-1", "2"}, {At(1, 0, false), At(1, -kBeat, false)}},
      {"6/8 offsets in quarter beats",
       "6/8",
       {"0,5", "1", "1,5", "1,5"},
       {At(1, 0, false), At(1, kBeat / 2, false), At(1, 3 * kBeat / 2, true), At(2, 0, false)}},
      // Without bars an entry's place is its time from the start.
      {"no meter counts from the start",
       "x",
       {"2", "1", "4"},
       {At(0, 0, false), At(0, 2 * kBeat, false), At(0, 3 * kBeat, false)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Place(c.time_signature, c.lengths), c.positions) << c.name;
  }
}

// A view that starts mid-piece resumes the count where the entries before
// it left it, as if they had been counted.
TEST(BarCounter, ResumedCountGoesOnAsTheWholeCount) {
  const std::vector<std::string> lengths = {"3", "3", "1", "0,5", "1,5", "2", "1", "1", "4"};
  ScoreDocument document;
  document.time_signature = "4/4";
  for (const auto& length : lengths) document.entries.push_back({"G", length});
  const std::vector<BarPosition> whole = BarPositions(document);
  EXPECT_EQ(whole, Place("4/4", lengths));
  for (std::size_t start = 0; start < whole.size(); ++start) {
    BarCounter resumed("4/4", whole[start]);
    for (std::size_t i = start; i < whole.size(); ++i) {
      EXPECT_EQ(resumed.Add(LengthBeats(lengths[i])), whole[i]) << start << " " << i;
    }
  }
}

TEST(BarCounter, ExtremeLengthsDoNotWrapTheSum) {
  constexpr MicroBeats kMin = std::numeric_limits<MicroBeats>::min();
  BarCounter counter("4/4");
  counter.Add(kMin);
  EXPECT_EQ(counter.Add(kMin).offset, kMin);
  EXPECT_FALSE(counter.Add(-1).ends_bar);
}

}  // namespace
}  // namespace melira
