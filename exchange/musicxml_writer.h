#ifndef MELIRA_EXCHANGE_MUSICXML_WRITER_H_
#define MELIRA_EXCHANGE_MUSICXML_WRITER_H_

#include <string>
#include <vector>

#include "music/instruments.h"
#include "score/score_document.h"

namespace melira {

// An entry that stops a melody from being written as MusicXML: its index in
// the document and its two texts as the document holds them (windows-1250).
struct MusicXmlProblem {
  int index;
  std::string pitch;
  std::string length;

  friend bool operator==(const MusicXmlProblem&, const MusicXmlProblem&) = default;
};

// How many problems a result lists at most.
inline constexpr int kMusicXmlProblemsListed = 5;

// The longest length of one entry that is written, in beats: a longer one
// would turn a single line of the score into hundreds of tied notes.
inline constexpr int kLongestMusicXmlLength = 64;

// The MusicXML text of a melody, or why there is none.
struct MusicXmlResult {
  std::string xml;  // UTF-8; empty when there are problems
  // The first kMusicXmlProblemsListed entries that stop it, in entry order;
  // empty on success.
  std::vector<MusicXmlProblem> problems;
  int problem_count = 0;  // every entry that stops it, listed or not
};

// The melody as a score-partwise MusicXML 4.0 document, with the 4.0
// partwise DOCTYPE. `title` is UTF-8 and becomes the work title (none when
// empty): invalid UTF-8 comes out as U+FFFD, control characters as spaces.
//
// One part "P1", named kMelodyName, treble clef, no key signature; its
// instrument is the General MIDI program of `settings` (outside 0..127 the
// nearer end), named as in kInstruments (kMelodyName for a program not
// offered), on MIDI channel 1. The first measure carries the tempo of
// `settings` (below 1 written as 1) as a metronome mark and as the sound's
// tempo. Divisions are 2 (an eighth is 1), or 4 when a bar of the meter
// ends between eighths (5/16).
//
// A time signature line that MeterOf reads (2/4, 6/8, 2/2, ...) is written
// as <time> and sets the measure length, BarLength; any other line leaves
// <time> out, the measures are 4 beats long (the length a reader assumes
// without one), and the line itself is kept for Melira's reader in the
// marks of exchange/musicxml_marks.h, as is a byte order mark. Measures
// are counted from the first entry; the last may be short, and an empty
// melody is one empty measure marked implicit, which lasts no time.
//
// A note that crosses a bar line is split there and its parts tied; a part
// that no single note value (whole, dotted half, half, dotted quarter,
// quarter, and for bars ending between eighths dotted eighth, eighth,
// sixteenth) holds is written as the fewest such values, longest first,
// tied. Rests are split the same way, without ties. The pieces of one
// entry, note or rest, carry its PieceId. Sharps are written with <alter>1</alter>. An
// accidental is printed on the first note of a staff position in a
// measure whose alteration differs from the one in force (sharp, or
// natural after a sharp); the parts of a tied note after its first show
// none, and a sharp carried over a bar line by a tie leaves the next note
// of that position in the measure to show its own.
//
// Refused, with `xml` empty, when any entry has a pitch that is neither one
// of the 24 names nor the rest word, or a length that is not a positive
// multiple of 0,5 beat no longer than kLongestMusicXmlLength beats.
MusicXmlResult MusicXmlOf(const ScoreDocument& document, const std::string& title,
                          const PlaybackSettings& settings = {});

}  // namespace melira

#endif  // MELIRA_EXCHANGE_MUSICXML_WRITER_H_
