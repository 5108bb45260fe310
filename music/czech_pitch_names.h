#ifndef MELIRA_MUSIC_CZECH_PITCH_NAMES_H_
#define MELIRA_MUSIC_CZECH_PITCH_NAMES_H_

#include <cstdint>
#include <string>

namespace melira {

// A tone as a Czech musician names it, the way every message names one:
// the letter in lower case from the small octave up, with its octave's
// number of strokes from the one-stroke octave (middle C is "c1", the C
// above it "c2"), capitalised in the great octave ("C") and below, where
// the contra octave is "C1" and the subcontra "C2". B is "h"; a sharp adds
// "is" (cis, eis, his), a flat "es" (ces, des, fes, ges), shortened to "es"
// for E, "as" for A and "b" for B flat; double flats are eses, asas, heses.
//
// `letter` is one of A..G, `alter` the semitones it is raised (negative:
// lowered), `octave` the scientific octave number (4 holds middle C).
std::string CzechToneName(char letter, int alter, std::int64_t octave);

// The Czech name of one of the 24 score pitches by its semitone step
// (0 is middle C, "c1"; 23 is "h2"), sharps as the score spells them.
std::string CzechToneNameOfStep(int step);

}  // namespace melira

#endif  // MELIRA_MUSIC_CZECH_PITCH_NAMES_H_
