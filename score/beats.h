#ifndef MELIRA_SCORE_BEATS_H_
#define MELIRA_SCORE_BEATS_H_

#include <cstdint>
#include <string_view>

namespace melira {

// A duration in millionths of a beat (a quarter note is 1'000'000). Every
// length a score can hold is a whole number of these, so sums are exact.
using MicroBeats = std::int64_t;

inline constexpr MicroBeats kMicroBeatsPerBeat = 1'000'000;

// The value of a length text. It counts only when it is a decimal number:
// optional blanks (space, tab) around it, an optional single '+' or '-',
// 1 to 6 digits, and optionally a ',' followed by 1 to 6 digits ("1,5" is
// 1'500'000, "-1" is -1'000'000, "0,000001" is 1). Any other text counts 0:
// empty, a decimal point, an exponent, a lone or leading comma, a second
// sign, blanks inside, more than 6 digits on either side. The result is
// exact and within +-999'999'999'999, so it never overflows.
MicroBeats LengthBeats(std::string_view length);

}  // namespace melira

#endif  // MELIRA_SCORE_BEATS_H_
