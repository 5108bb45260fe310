#ifndef MELIRA_MUSIC_TRANSPOSITION_H_
#define MELIRA_MUSIC_TRANSPOSITION_H_

#include <cstdint>
#include <string_view>

namespace melira {

// The widest moves a transposition count gives, in semitones.
inline constexpr std::int32_t kFewestSteps = -32768;
inline constexpr std::int32_t kMostSteps = 32767;

// The reply to the transposition prompt, read as a number of semitones.
struct [[nodiscard]] TransposeCount {
  enum class Kind {
    kNothing,         // empty or blank reply: do nothing
    kSteps,           // a whole number, in `steps`
    kNotWholeNumber,  // anything else: tell the user, change nothing
  };
  Kind kind = Kind::kNothing;
  // -32768..32767; negative moves down, and -32768 means 32768 steps down.
  std::int32_t steps = 0;
};

// Reads a reply: optional blanks (spaces or tabs), an optional '+' or '-',
// one or more decimal digits, optional blanks. A value outside
// -32768..32767, a fraction or any other text is kNotWholeNumber.
TransposeCount ParseTransposeCount(std::string_view reply);

}  // namespace melira

#endif  // MELIRA_MUSIC_TRANSPOSITION_H_
