/*
 * Checks the functions that turn typed keys and pitch texts into notes and lengths, mostly by
 * running tables of inputs through them and printing the input that fails. Accepted inputs stand
 * beside near misses, because the functions must match whole texts exactly. A refused input gives
 * nullopt, or an empty text from NoteForLetter. The tests share row types and kLetters but no
 * changing state, so they can run in any order.
 */
#include "music/note_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melira {
namespace {

using namespace std::string_literals;

// Staff order from C up, with H as the seventh letter. Index i here selects the expected note in
// LetterCase::notes, so reordering one without the other breaks every row.
constexpr std::array<char, 7> kLetters = {'c', 'd', 'e', 'f', 'g', 'a', 'h'};

struct LetterCase {
  std::optional<std::string> previous;
  // What kLetters type after |previous|, in their order.
  std::array<std::string_view, 7> notes;
};

// The octave flips where the letter is 3 steps below the previous note, so
// the previous notes G..e move that point across every letter.
TEST(NoteForLetter, PicksTheOctaveNearerOnTheStaff) {
  // After "G", C lies 4 steps below and c only 3 above, so 'c' types "c"; D lies 3 below and d 4
  // above, so 'd' types "D". At the ends there is no further octave to choose: after "C", H is the
  // answer although it is 6 steps up.
  const std::vector<LetterCase> cases = {
      {std::nullopt, {"C", "D", "E", "F", "G", "A", "H"}},
      {"C", {"C", "D", "E", "F", "G", "A", "H"}},
      {"E", {"C", "D", "E", "F", "G", "A", "H"}},
      {"G", {"c", "D", "E", "F", "G", "A", "H"}},
      {"Ais", {"c", "d", "E", "F", "G", "A", "H"}},  // on A's place, not a semitone above
      {"H", {"c", "d", "e", "F", "G", "A", "H"}},
      {"c", {"c", "d", "e", "f", "G", "A", "H"}},
      {"cis", {"c", "d", "e", "f", "G", "A", "H"}},
      {"dis", {"c", "d", "e", "f", "g", "A", "H"}},
      {"e", {"c", "d", "e", "f", "g", "a", "H"}},
      {"f", {"c", "d", "e", "f", "g", "a", "h"}},
      {"h", {"c", "d", "e", "f", "g", "a", "h"}},
      // Not a pitch name: treated as no previous note.
      {"pomlka", {"C", "D", "E", "F", "G", "A", "H"}},
      {"", {"C", "D", "E", "F", "G", "A", "H"}},
      {"h ", {"C", "D", "E", "F", "G", "A", "H"}},
      {"B", {"C", "D", "E", "F", "G", "A", "H"}},
  };
  for (const auto& c : cases) {
    // Keeps a missing previous note as nullopt, distinct from the "" row. The view points into the
    // string held by cases, which outlives the loop.
    const std::optional<std::string_view> previous = c.previous;
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
      // The case of the key must not influence the octave, so both forms are tried against the
      // same expected note.
      const char upper = static_cast<char>(kLetters[i] - 'a' + 'A');
      EXPECT_EQ(NoteForLetter(kLetters[i], previous), c.notes[i])
          << "after " << c.previous.value_or("nothing") << ", letter " << kLetters[i];
      EXPECT_EQ(NoteForLetter(upper, previous), c.notes[i])
          << "after " << c.previous.value_or("nothing") << ", letter " << upper;
    }
  }
}

TEST(NoteForLetter, OtherKeysTypeNothing) {
  // 'b' types nothing because the seventh letter is H here. Printing int{key} keeps '\0' and the
  // non-ASCII byte readable in a failure message.
  for (const char key : {'b', 'B', 'i', 'x', '3', ' ', '\0', '\xe8'}) {
    EXPECT_EQ(NoteForLetter(key, "G"), "") << int{key};
    EXPECT_EQ(NoteForLetter(key, std::nullopt), "") << int{key};
  }
}

struct KeyCase {
  char key;
  std::optional<std::string_view> length;
};

TEST(LengthForKey, OnlyDigitsThreeToSixTypeALength) {
  // Each accepted digit doubles the length before it, from '3' for 0,5 to '6' for 4. Lengths are
  // texts with a decimal comma.
  const std::vector<KeyCase> cases = {
      {'3', "0,5"},        {'4', "1"},          {'5', "2"},           {'6', "4"},
      {'1', std::nullopt}, {'2', std::nullopt}, {'7', std::nullopt},  {'0', std::nullopt},
      {'e', std::nullopt}, {' ', std::nullopt}, {'\0', std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LengthForKey(c.key), c.length) << int{c.key};
}

// Used for both ToggleDot and SharpForFlat. The text is a std::string so that a row can carry an
// embedded NUL.
struct TextCase {
  std::string text;
  std::optional<std::string_view> result;
};

TEST(ToggleDot, DotsOnlyQuarterAndHalfBothWays) {
  // A dot adds half the length, so 1 pairs with 1,5 and 2 with 3. The comparison is by text, not
  // by value: "01" and "1,50" are refused.
  const std::vector<TextCase> cases = {
      {"1", "1,5"},
      {"1,5", "1"},
      {"2", "3"},
      {"3", "2"},
      {"0,5", std::nullopt},
      {"4", std::nullopt},
      {"", std::nullopt},
      {" 1", std::nullopt},
      {"1,50", std::nullopt},
      {"01", std::nullopt},
      {"+2", std::nullopt},
      {"1.5", std::nullopt},
      {"0,75", std::nullopt},
      {"6", std::nullopt},
      {"pomlka", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ToggleDot(c.text), c.result) << '"' << c.text << '"';
}

struct MoveCase {
  std::string pitch;
  int semitones;
  std::optional<std::string_view> result;
};

TEST(MovePitch, MovesBySemitonesAndStopsAtTheRangeEnds) {
  // The range C to h spans 24 semitones. With C as 0, h is 23: C plus 23 still fits, while c (12)
  // plus 12 gives 24 and is refused. The INT_MAX and INT_MIN rows must not wrap back into the
  // range, and "CIS" by 0 shows that the name is checked even when nothing moves.
  const std::vector<MoveCase> cases = {
      {"C", 1, "Cis"},
      {"E", 1, "F"},
      {"H", 1, "c"},
      {"c", -1, "H"},
      {"Fis", 0, "Fis"},
      {"E", 12, "e"},
      {"gis", -12, "Gis"},
      {"H", 12, "h"},
      {"C", 23, "h"},
      {"h", -23, "C"},
      {"h", 1, std::nullopt},
      {"C", -1, std::nullopt},
      {"c", 12, std::nullopt},
      {"H", -12, std::nullopt},
      {"C", INT_MAX, std::nullopt},
      {"h", INT_MIN, std::nullopt},
      {"pomlka", 1, std::nullopt},
      {"B", 1, std::nullopt},
      {"cis ", 1, std::nullopt},
      {"CIS", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MovePitch(c.pitch, c.semitones), c.result) << c.pitch << " by " << c.semitones;
  }
}

TEST(SharpForFlat, CzechFlatsBecomeTheSharpOfTheSameSound) {
  // "ces" crosses the octave down to H, and "Fes" lands on a natural, E. The s suffix on the last
  // row keeps its NUL, so a comparison that stops at the NUL would wrongly accept it as "Es".
  const std::vector<TextCase> cases = {
      {"B", "Ais"},          {"Hes", "Ais"},
      {"Es", "Dis"},         {"As", "Gis"},
      {"Des", "Cis"},        {"Ges", "Fis"},
      {"Fes", "E"},          {"b", "ais"},
      {"hes", "ais"},        {"es", "dis"},
      {"as", "gis"},         {"des", "cis"},
      {"ges", "fis"},        {"fes", "e"},
      {"ces", "H"},          {"Ces", std::nullopt},  // would be below C
      {"Ais", std::nullopt}, {"H", std::nullopt},
      {"Bes", std::nullopt}, {"Eses", std::nullopt},
      {"ES", std::nullopt},  {"es ", std::nullopt},
      {"", std::nullopt},    {"Es\0"s, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SharpForFlat(c.text), c.result) << '"' << c.text << '"';
}

}  // namespace
}  // namespace melira
