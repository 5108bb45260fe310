#ifndef MELIRA_EXCHANGE_MUSICXML_READER_H_
#define MELIRA_EXCHANGE_MUSICXML_READER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "score/score_document.h"

namespace melira {

// Why a MusicXML melody does not fit a score.
enum class MusicXmlFault {
  kNotMusicXml,       // other XML, score-timewise, or a zip with no META-INF/container.xml
  kBrokenFile,        // truncated or broken XML or zip, or a note without a readable
                      // pitch or duration (or no divisions to count it in)
  kTooLarge,          // over kMaxMusicXmlBytes, over kMaxMusicXmlArchiveMembers, or
                      // more entries than a score holds
  kSeveralParts,      // more than one <part>
  kSeveralVoices,     // a second voice number, or notes laid over earlier ones by <backup>
  kTuplet,            // a note with <time-modification>
  kTooShort,          // shorter than an eighth
  kLengthNotInScore,  // a merged or single length no score length can hold
  kOutOfRange,        // a pitch outside C4..B5
  kNoUnzip,           // an .mxl, and libzip (which unpacks it) is not installed
};

// One reason, and where it is. `measure` is the measure's number as the
// file writes it when that is a whole number from 1, otherwise its count
// from 1 in the part; `note` counts from 1 the notes, rests and <forward>s of
// that measure as the file writes them, in any voice (a chord counts once,
// grace and cue notes not at all), 0 before the first; a merged tied note is
// named by its first. Both are 0 for a fault of the whole file.
// `detail` (UTF-8) says more, for showing beside the fault:
//   kOutOfRange        the pitch as written, moved by the octaves asked for, by its
//                      CzechToneName: "b" (B flat 3), "fis3" (F sharp 6)
//   kTooShort, kLengthNotInScore  the length in beats with a decimal comma: "0,25",
//                      "2,5" (a length that is no whole millionth of a beat rounded down)
//   kSeveralVoices     the voice number of the note or <forward>
//   kTuplet            actual:normal notes, "3:2"
//   kSeveralParts      how many parts there are
//   kBrokenFile        the element that could not be read ("duration", "divisions",
//                      "pitch"), or for broken XML the line number where reading stopped
//   otherwise          empty
struct MusicXmlIssue {
  MusicXmlFault fault;
  int measure;
  int note;
  std::string detail;

  friend bool operator==(const MusicXmlIssue&, const MusicXmlIssue&) = default;
};

// The largest .musicxml, .xml or .mxl file read, and the largest member of
// an .mxl once uncompressed.
inline constexpr std::size_t kMaxMusicXmlBytes = std::size_t{64} << 20;
// The most members an .mxl may have.
inline constexpr int kMaxMusicXmlArchiveMembers = 32767;
// The most issues a result lists.
inline constexpr int kMusicXmlIssuesListed = 5;

// What of a MusicXML file the melody read from it changes or leaves out,
// though the melody fits a score.
enum class MusicXmlChangeKind {
  kChord,                  // of each chord only the top note is kept
  kGraceNote,              // grace notes are left out
  kRepeat,                 // repeat signs and first and second endings: played once, as written
  kTimeChange,             // a later <time> other than the first: the first holds throughout
  kTransposingInstrument,  // <transpose>: the written pitches are kept, not the sounding ones
  kLyrics,                 // the words under the notes
  kKeySignature,           // a key signature: the notes keep their pitch, written with sharps
  kDynamicsAndWords,       // <direction>s other than the metronome: dynamics, hairpins, words,
                           // rehearsal marks, segno and coda, pedal, octave lines...; and
                           // dynamics among a note's <notations>
  kArticulations,          // a note's other <notations> than ties and tuplets: slurs,
                           // articulations, ornaments, fermatas, technical marks, arpeggios,
                           // glissandi...
  kChordSymbols,           // <harmony> and <figured-bass>
  kTitle,                  // a work or movement title other than the file's name
  kCredits,                // <creator>s and <rights> of <identification>, and <credit> words
                           // other than a title; the last kind
};

// One kind of change and where it is first met: the measure as
// MusicXmlIssue counts it, 0 for the title and the credits. `semitones` is, for
// kTransposingInstrument, how far the instrument sounds above what is
// written (negative below; its chromatic and octave changes), 0 otherwise.
struct MusicXmlChange {
  MusicXmlChangeKind kind;
  int measure;
  int semitones = 0;

  friend bool operator==(const MusicXmlChange&, const MusicXmlChange&) = default;
};

struct MusicXmlImport {
  ScoreDocument document;             // filled only when issues is empty
  std::vector<MusicXmlIssue> issues;  // the first kMusicXmlIssuesListed, file faults first,
                                      // then in the order of the melody
  // Only when every issue, listed or not, is kOutOfRange: the octaves (+1
  // up, -1 down) that bring every note into C4..B5, the fewest that do;
  // nullopt when no shift does.
  std::optional<int> octave_shift;
  // Each kind met once, in the order of MusicXmlChangeKind; filled whether
  // or not there are issues.
  std::vector<MusicXmlChange> changes;

  // Whether the melody holds all the file says: no issue and no change.
  bool KeptEverything() const { return issues.empty() && changes.empty(); }
};

// Reads a melody from MusicXML: score-partwise text (.musicxml, .xml) or,
// when `compressed`, an .mxl zip whose META-INF/container.xml names the
// root file (its first <rootfile>).
//
// The first <part> is the melody, in one voice: notes without <voice> are
// in it, and the first voice number met names it. The time signature is
// beats "/" beat-type of the first <time> that has them; without one, the
// line of Melira's kTimeSignatureLineField mark, or "4/4". Lengths are
// duration / divisions quarter beats, the divisions being the latest
// <attributes> gave; before any gave them, a note's length is that of its
// <type> and dots, as other readers take it. A pitch becomes the sharp name
// of its key (Bb4 "Ais", Cb5 "H", B#4 "c"; an alter that is no whole number
// is rounded). Notes tied by <tie> or <tied> (start, then stop, on the same
// pitch) become one entry when their summed length is a score length, and
// stay separate entries otherwise; tied notes, or rests in a row, that
// carry the same PieceId entry are one entry of their sum when it is a
// multiple of 0,5 beat up to kLongestMusicXmlLength, as Melira wrote them
// ("C 8", "pomlka 7,5"; rests of another sum are one rest). Of a <chord>
// the highest pitch is kept. Grace and cue notes are dropped. A rest is
// "pomlka"; a whole-measure rest lasts
// as long as the latest <time> says (its duration when that gives no plain
// number), and so does a measure with nothing in it, unless it is marked
// implicit (a pickup). A rest that no score length holds but that is a
// whole number of eighths is split into several, longest first. A
// <forward> in the melody's voice that goes past everything before it in
// the measure is a rest; a <backup> goes back, and a note starting before
// the furthest point reached in its measure is a second voice. Entries are
// counted after merging.
//
// Layout is no change, Melira drawing by its own rules: <defaults>,
// <print>, <beam>, <stem>, <encoding>, credits of the title alone, and
// empty <words>.
//
// Any issue leaves the document empty; a broken or refused file has that
// one issue. Entity declarations in an internal DTD are refused as broken
// before any is expanded, so an entity bomb costs nothing; external
// entities are never fetched.
//
// `octaves` moves every note by that many octaves first (the user took the
// octave_shift offered); octave_shift and kOutOfRange then speak of the
// moved notes. `shown_title` (UTF-8) is the name the melody will be shown
// under, its file's: a work or movement title equal to it is kept by that
// name and is no kTitle change.
MusicXmlImport ReadMusicXml(const std::string& bytes, bool compressed, int octaves = 0,
                            std::string_view shown_title = {});

// Whether a file name ends in .musicxml, .xml or .mxl, in any case.
bool IsMusicXmlName(std::string_view path);

// Whether a file name ends in .mxl, in any case: compressed MusicXML.
bool IsCompressedMusicXmlName(std::string_view path);

}  // namespace melira

#endif  // MELIRA_EXCHANGE_MUSICXML_READER_H_
