#ifndef MELIRA_MUSIC_PERFORMANCE_H_
#define MELIRA_MUSIC_PERFORMANCE_H_

#include <optional>
#include <vector>

#include "score/beats.h"
#include "score/score_document.h"

namespace melira {

// One entry of the melody as it is played: where it starts and ends in
// beats from the start of the melody, and the MIDI key it sounds (60 is
// middle C, "C"; 83 is "h"), or none for a rest and for an entry whose
// pitch is no pitch name: those are only time passing.
struct PerformedEntry {
  int entry = 0;  // index into the document's entries
  MicroBeats onset = 0;
  MicroBeats end = 0;
  std::optional<int> key;
};

// The melody from entry `first` on (clamped to the entries), in order. Time
// is summed exactly and starts at 0 with entry `first`. A length counts as
// LengthBeats reads it; a zero, negative or unreadable one takes no time and
// sounds nothing (end == onset, no key). The total never runs past what
// MicroBeats holds: a melody that long ends there.
std::vector<PerformedEntry> PerformanceOf(const ScoreDocument& document, int first = 0);

// The MIDI key of a pitch name's semitone step 0..23.
inline constexpr int kMiddleCKey = 60;

}  // namespace melira

#endif  // MELIRA_MUSIC_PERFORMANCE_H_
