#ifndef MELIRA_SCORE_VOCABULARY_H_
#define MELIRA_SCORE_VOCABULARY_H_

#include <array>
#include <optional>
#include <string_view>

namespace melira {

// The 24 pitch names in semitone order: upper case from middle C, lower case
// the octave above. "H" is the note English calls B; "is" marks a sharp.
inline constexpr std::array<std::string_view, 24> kPitchNames = {
    "C", "Cis", "D", "Dis", "E", "F", "Fis", "G", "Gis", "A", "Ais", "H",
    "c", "cis", "d", "dis", "e", "f", "fis", "g", "gis", "a", "ais", "h"};

// A Pitch equal to this word makes the entry a rest.
inline constexpr std::string_view kRestWord = "pomlka";

// The lengths the display knows, in beats with a decimal comma, shortest
// first: eighth, quarter, dotted quarter, half, dotted half, whole.
inline constexpr std::array<std::string_view, 6> kLengths = {"0,5", "1", "1,5",
                                                             "2",   "3", "4"};

// Semitone step 0..23 of a pitch name; nullopt for any other text. The
// comparison is exact: whole text, case-sensitive, no trimming.
std::optional<int> PitchStep(std::string_view pitch);

// Index into kLengths of a length text, compared exactly; nullopt otherwise.
std::optional<int> LengthIndex(std::string_view length);

// The value of a length in beats: the text read as a decimal number with ','
// as the decimal separator ("1,5" is 1.5), blanks around it and a leading
// '+' allowed. A text that is not a finite number counts 0.
float LengthBeats(std::string_view length);

}  // namespace melira

#endif  // MELIRA_SCORE_VOCABULARY_H_
