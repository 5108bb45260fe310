#ifndef MELIRA_SCORE_VOCABULARY_H_
#define MELIRA_SCORE_VOCABULARY_H_

#include <array>
#include <optional>
#include <string_view>

#include "score/beats.h"
#include "score/score_document.h"

namespace melira {

// The 24 pitch names in semitone order: upper case from middle C, lower case
// the octave above. "H" is the note English calls B; "is" marks a sharp.
inline constexpr std::array<std::string_view, 24> kPitchNames = {
    "C", "Cis", "D", "Dis", "E", "F", "Fis", "G", "Gis", "A", "Ais", "H",
    "c", "cis", "d", "dis", "e", "f", "fis", "g", "gis", "a", "ais", "h"};

inline constexpr int kHighestPitchStep = static_cast<int>(kPitchNames.size()) - 1;

// A pitch equal to this word makes the entry a rest.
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

// Whether the entry is a rest or one of the 24 pitch names, and its length
// one of the six.
bool IsKnownEntry(const Entry& entry);

// The time signatures the staff has pictures for and a new score is given;
// how long their bars are, as any meter's, MeterOf and BarLength say.
struct TimeSignature {
  std::string_view text;
};
inline constexpr std::array<TimeSignature, 3> kTimeSignatures = {{{"4/4"}, {"3/4"}, {"5/4"}}};

// Index into kTimeSignatures of a time signature line, compared exactly;
// nullopt for any other text.
std::optional<int> TimeSignatureIndex(std::string_view text);

// A time signature line of the form n/d: `beats` notes of the value 1/`beat_type`
// to a bar.
struct Meter {
  int beats;
  int beat_type;

  friend bool operator==(const Meter&, const Meter&) = default;
};

inline constexpr int kMostBeatsInMeter = 32;
inline constexpr std::array<int, 5> kMeterBeatTypes = {1, 2, 4, 8, 16};

// The meter a time signature line writes: the whole line is digits for n
// (1..kMostBeatsInMeter, no leading zero), "/", digits for d (one of
// kMeterBeatTypes). Any other line, "C", "6/8 " or "0/4", is no meter.
std::optional<Meter> MeterOf(std::string_view time_signature);

// How long a bar of the meter is in quarter beats: 6/8 is 3 beats, 2/2 is 4,
// 3/8 is 1,5. Always a whole number of MicroBeats.
MicroBeats BarLength(const Meter& meter);

// The entries holding the lowest and the highest pitch name of a document
// (the first such entry of each), and their semitone steps. Both indices
// are -1 when no entry holds one of the 24 names.
struct PitchRange {
  int lowest_index = -1;
  int highest_index = -1;
  int lowest_step = 0;
  int highest_step = 0;
};
PitchRange PitchRangeOf(const ScoreDocument& document);

}  // namespace melira

#endif  // MELIRA_SCORE_VOCABULARY_H_
