#include "music/note_entry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "score/vocabulary.h"

namespace melira {
namespace {

// The vocabulary's own view of |text|, or an empty view when it has none.
// The tables below take their answers through it, so that a misspelt answer
// fails to compile (see the static_asserts) and every view handed out lives
// in the vocabulary.
template <std::size_t N>
constexpr std::string_view Known(const std::array<std::string_view, N>& vocabulary,
                                 std::string_view text) {
  for (const std::string_view word : vocabulary) {
    if (word == text) return word;
  }
  return {};
}

template <typename Table>
constexpr bool AllKnown(const Table& table) {
  return std::all_of(std::begin(table), std::end(table),
                     [](const auto& row) { return !row.second.empty(); });
}

constexpr std::pair<char, std::string_view> kLengthByKey[] = {
    {'3', Known(kLengths, "0,5")},
    {'4', Known(kLengths, "1")},
    {'5', Known(kLengths, "2")},
    {'6', Known(kLengths, "4")},
};
static_assert(AllKnown(kLengthByKey));

// Plain and dotted forms of the lengths that have both.
constexpr std::pair<std::string_view, std::string_view> kDottedByPlain[] = {
    {Known(kLengths, "1"), Known(kLengths, "1,5")},
    {Known(kLengths, "2"), Known(kLengths, "3")},
};
static_assert(AllKnown(kDottedByPlain));

constexpr std::pair<std::string_view, std::string_view> kSharpByFlat[] = {
    {"B", Known(kPitchNames, "Ais")},   {"Hes", Known(kPitchNames, "Ais")},
    {"Es", Known(kPitchNames, "Dis")},  {"As", Known(kPitchNames, "Gis")},
    {"Des", Known(kPitchNames, "Cis")}, {"Ges", Known(kPitchNames, "Fis")},
    {"Fes", Known(kPitchNames, "E")},   {"b", Known(kPitchNames, "ais")},
    {"hes", Known(kPitchNames, "ais")}, {"es", Known(kPitchNames, "dis")},
    {"as", Known(kPitchNames, "gis")},  {"des", Known(kPitchNames, "cis")},
    {"ges", Known(kPitchNames, "fis")}, {"fes", Known(kPitchNames, "e")},
    {"ces", Known(kPitchNames, "H")},
};
static_assert(AllKnown(kSharpByFlat));

template <typename Key, typename Table>
std::optional<std::string_view> Lookup(const Table& table, const Key& key) {
  for (const auto& [from, to] : table) {
    if (from == key) return to;
  }
  return std::nullopt;
}

// The naturals are the one-letter names; the others add "is".
bool IsNatural(std::string_view name) { return name.size() == 1; }

// Place on the staff of the name at semitone |step|, in diatonic steps from
// C (0) to h (13): each natural takes the next place and a sharp shares the
// place of the natural below it.
int StaffPlace(int step) {
  int place = -1;
  for (int i = 0; i <= step; ++i) {
    if (IsNatural(kPitchNames[static_cast<std::size_t>(i)])) ++place;
  }
  return place;
}

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view NoteForLetter(char letter, std::optional<std::string_view> previous_pitch) {
  // kPitchNames lists the upper-case octave first, so the first natural of
  // the letter is the lower note.
  int lower = -1;  // semitone steps of the letter's natural in each octave
  int upper = -1;
  for (int step = 0; step < static_cast<int>(kPitchNames.size()); ++step) {
    const std::string_view name = kPitchNames[static_cast<std::size_t>(step)];
    if (!IsNatural(name) || LowerCase(name.front()) != LowerCase(letter)) continue;
    if (lower < 0) {
      lower = step;
    } else {
      upper = step;
    }
  }
  if (upper < 0) return {};

  int chosen = lower;
  if (const auto previous = previous_pitch ? PitchStep(*previous_pitch) : std::nullopt) {
    const int place = StaffPlace(*previous);
    const int to_lower = std::abs(StaffPlace(lower) - place);
    const int to_upper = std::abs(StaffPlace(upper) - place);
    if (to_upper < to_lower) chosen = upper;
  }
  return kPitchNames[static_cast<std::size_t>(chosen)];
}

std::optional<std::string_view> LengthForKey(char key) { return Lookup(kLengthByKey, key); }

std::optional<std::string_view> ToggleDot(std::string_view length) {
  for (const auto& [plain, dotted] : kDottedByPlain) {
    if (length == plain) return dotted;
    if (length == dotted) return plain;
  }
  return std::nullopt;
}

std::optional<std::string_view> MovePitch(std::string_view pitch, int semitones) {
  const auto step = PitchStep(pitch);
  if (!step) return std::nullopt;
  // Wide enough that no int count overflows on the way to the range check.
  const std::int64_t target = std::int64_t{*step} + semitones;
  if (target < 0 || target >= static_cast<std::int64_t>(kPitchNames.size())) return std::nullopt;
  return kPitchNames[static_cast<std::size_t>(target)];
}

std::optional<std::string_view> SharpForFlat(std::string_view typed) {
  return Lookup(kSharpByFlat, typed);
}

}  // namespace melira
