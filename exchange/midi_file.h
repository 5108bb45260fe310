#ifndef MELIRA_EXCHANGE_MIDI_FILE_H_
#define MELIRA_EXCHANGE_MIDI_FILE_H_

#include <string>

#include "score/score_document.h"

namespace melira {

// How the melody is played back.
struct MidiSettings {
  // Quarters per minute. Written as 4 when lower and as 60'000'000 when
  // higher: the slowest and the fastest tempo a MIDI file can hold.
  int tempo_bpm = 90;
  // General MIDI program 0..127 (0 is the acoustic grand piano); a number
  // outside is written as the nearer end.
  int program = 0;
};

// A Standard MIDI File of the melody: format 0, one track, 480 ticks per
// quarter. At tick 0 the tempo, the time signature when it is 4/4, 3/4 or
// 5/4 (none for any other line), and the program change; then the notes on
// channel 1 with velocity 80; and the end of track where the last entry
// ends. A wait longer than one delta time holds (some 560'000 beats) is
// bridged by empty text events.
//
// A pitch name sounds as MIDI key 60 ("C", middle C) up to 83 ("h"). A rest,
// and an entry whose pitch is no pitch name, is silence of its length.
// Lengths are read as LengthBeats reads them; an entry whose length is zero
// or negative (or no number) takes no time and sounds no note.
//
// Time is summed exactly, entry by entry, and only then put on the tick
// grid: each entry starts at the tick nearest its exact onset (halves
// round up) and ends where the next one starts. A length that is a whole
// number of ticks is kept exactly; any other becomes one of the two whole
// numbers beside it (the nearer when the entry starts on a tick), and the
// rounding never accumulates over the melody. So notes never overlap, and
// a note whose start and end fall on the same tick is left out: the file
// holds no note of zero length.
std::string MidiFileBytes(const ScoreDocument& document, const MidiSettings& settings);

}  // namespace melira

#endif  // MELIRA_EXCHANGE_MIDI_FILE_H_
