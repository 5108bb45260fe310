#ifndef MELIRA_MUSIC_TRANSPOSITION_H_
#define MELIRA_MUSIC_TRANSPOSITION_H_

#include <cstdint>
#include <string_view>

#include "score/score_model.h"

namespace melira {

// The outcome of one semitone step over the whole score.
enum class StepStatus : std::int16_t {
  kDone = 0,
  // Some entry is already at the end of the range in this direction ("h"
  // going up, "C" going down); the score was left unchanged.
  kAtRangeEnd = 1,
};

// The outcome of moving the score by a number of semitone steps.
struct [[nodiscard]] TransposeResult {
  // How many steps were taken, each moving every pitch name one semitone.
  std::int32_t steps_done = 0;
  // Whether the next step met the end of the range; it changed nothing.
  bool blocked = false;
};

// Takes up to |steps| semitone steps over Notes[0..NoteCount], element 0
// included: up for a positive count, down for a negative one. The result
// is exactly that of calling TransO1N or TransO1D |steps| times and
// stopping at the first that returns kAtRangeEnd, but the score is walked
// twice, whatever the count. Texts that are not one of the 24 names are
// passed by, so a score without them takes every step unchanged.
TransposeResult TransposeBy(ScoreModel& score, std::int32_t steps);

// Moves every pitch name of Notes[0..NoteCount] one semitone up (TransO1N)
// or down (TransO1D), element 0 included. Texts that are not one of the 24
// names are passed by. The whole score is checked first: if any entry would
// leave the two octaves, nothing changes and kAtRangeEnd is returned. Indices
// beyond the end of Notes are nothing to move.
StepStatus TransO1N(ScoreModel& score);
StepStatus TransO1D(ScoreModel& score);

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
