#ifndef MELIRA_EXCHANGE_MIDI_FILE_H_
#define MELIRA_EXCHANGE_MIDI_FILE_H_

#include <string>

#include "music/instruments.h"
#include "score/score_document.h"

namespace melira {

// A Standard MIDI File of the melody: format 0, one track, 480 ticks per
// quarter. At tick 0 the track name kMelodyName, the tempo (below 4 written
// as 4, above 60'000'000 as 60'000'000: the slowest and the fastest a MIDI
// file holds), the time signature of a line MeterOf reads, with a
// metronome click on each of its beats (none for any other line), and the
// program change (outside 0..127 the nearer end); then the notes on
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
std::string MidiFileBytes(const ScoreDocument& document, const PlaybackSettings& settings);

}  // namespace melira

#endif  // MELIRA_EXCHANGE_MIDI_FILE_H_
