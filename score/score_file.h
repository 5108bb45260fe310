#ifndef MELIRA_SCORE_SCORE_FILE_H_
#define MELIRA_SCORE_SCORE_FILE_H_

#include <string>
#include <string_view>

#include "score/file_status.h"
#include "score/score_model.h"

namespace melira {

// The most note lines a score file may hold: the largest NoteCount.
inline constexpr int kMaxNoteLines = 32767;

// Parses the bytes of a score file into `score`.
//
// The first line, whole and untrimmed, becomes TimeSignature. Every further
// non-empty line is one entry: cut at every single space (empty parts kept),
// part 0 is Pitch, part 1 with each '.' turned into ',' is Length (empty
// when the line has no space), further parts are dropped. A line ends at
// CR LF, a lone CR or a lone LF; the last line end may be missing.
//
// On success TimeSignature, Notes and NoteCount are set: with n >= 1 entries
// Notes holds exactly the indices 0..n and keeps its old element 0 (or an
// empty one); with no entries Notes is left as it was. With more than
// kMaxNoteLines entries it fails with kTooManyNoteLines and `score` is left
// exactly as it was.
FileStatus ParseScore(std::string_view bytes, ScoreModel& score);

// Reads the score file at `path` (the operating system's spelling) into
// `score` as ParseScore does. Fails, leaving `score` exactly as it was, when
// the path is empty, the file is missing or unreadable, is not a regular
// file, or holds too many note lines.
FileStatus File_Readfile(ScoreModel& score, const std::string& path);

// The bytes File_Writefile writes: TimeSignature, then Pitch, one space and
// Length of each entry 1..NoteCount, every line ended by CR LF. Entry 0 is
// never written.
std::string SerializeScore(const ScoreModel& score);

// Writes the score to `path`, replacing the file atomically: the bytes go to
// a new file beside it, which replaces the old one only once every byte is
// written. On failure the old file is untouched and the fault is returned.
// `score` is never changed.
FileStatus File_Writefile(const ScoreModel& score, const std::string& path);

}  // namespace melira

#endif  // MELIRA_SCORE_SCORE_FILE_H_
