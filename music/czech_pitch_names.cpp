/*
 * Builds a name in two stages: the lower-case letter with its accidentals, then the octave, shown
 * by capitalising the first letter and adding a number. A semitone step is first split by two
 * parallel tables into letter, sharp and octave, then takes the same route.
 */
#include "music/czech_pitch_names.h"

#include <array>

namespace melira {
namespace {

// The name of the letter with its accidentals, lower case.
std::string AlteredLetter(char letter, int alter) {
  const char lower = letter == 'B' ? 'h' : static_cast<char>(letter - 'A' + 'a');
  std::string name(1, lower);
  if (alter >= 0) {
    for (int i = 0; i < alter; ++i) name += "is";
    return name;
  }
  const int flats = -alter;
  // Only a single flat is "b"; two flats go on to the loop and give "heses".
  if (lower == 'h' && flats == 1) return "b";
  // E and A are vowels: their flat is "es", "as", not "ees", "aes".
  const std::string flat = lower == 'a' ? "as" : "es";
  // For E and A the flat already holds the letter, so A with two flats starts empty and becomes
  // "asas".
  if (lower == 'e' || lower == 'a') name.clear();
  for (int i = 0; i < flats; ++i) name += flat;
  return name;
}

}  // namespace

std::string CzechToneName(char letter, int alter, std::int64_t octave) {
  std::string name = AlteredLetter(letter, alter);
  if (octave >= 4) return name + std::to_string(octave - 3);
  if (octave == 3) return name;
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  if (octave == 2) return name;
  return name + std::to_string(2 - octave);
}

std::string CzechToneNameOfStep(int step) {
  static constexpr std::array<char, 12> kLetter = {'C', 'C', 'D', 'D', 'E', 'F',
                                                   'F', 'G', 'G', 'A', 'A', 'B'};
  static constexpr std::array<int, 12> kAlter = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
  // The step must not be negative, or the index would leave the tables. Step 13 gives index 1 and
  // octave 5, hence "cis2".
  const auto semitone = static_cast<std::size_t>(step % 12);
  return CzechToneName(kLetter[semitone], kAlter[semitone], 4 + step / 12);
}

}  // namespace melira
