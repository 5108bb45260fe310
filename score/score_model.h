#ifndef MELIRA_SCORE_SCORE_MODEL_H_
#define MELIRA_SCORE_SCORE_MODEL_H_

#include <cstdint>
#include <string>
#include <vector>

namespace melira {

// One entry of the score: a pitch name or the rest word, and a length in
// beats with a decimal comma. Both texts hold the score file's bytes
// (windows-1250) exactly as read or typed; nothing checks them against the
// vocabulary.
struct NoteRecord {
  std::string Pitch;
  std::string Length;

  friend bool operator==(const NoteRecord&, const NoteRecord&) = default;
};

// The one open score, owned by the main window. A new model is all zeros and
// empty texts; opening a file overwrites only what the reader writes.
//
// Invariants kept by every writer of these fields:
//  - 0 <= NoteCount <= 32767.
//  - After a read of n >= 1 note lines, Notes has exactly the indices 0..n.
//    After a read of no note lines, NoteCount is 0 and Notes keeps its
//    earlier size and contents, unseen.
//  - Notes[0] is never filled by the reader and never written to a file.
//  - No Length holds a '.' after a read.
//  - Edits change Pitch only.
struct ScoreModel {
  std::vector<NoteRecord> Notes;
  std::string TimeSignature;
  std::int16_t BeatsPerBar = 0;
  std::int16_t NoteCount = 0;
  std::int16_t FirstVisible = 0;
  // 0 no tool, 1 make a rest, 2 enter a pitch.
  std::int16_t EditMode = 0;
  // The opened file's path as the operating system spells it.
  std::string CurrentFile;

  friend bool operator==(const ScoreModel&, const ScoreModel&) = default;
};

// The highest index of Notes that holds an entry: NoteCount, or less where
// Notes has fewer elements (-1 while Notes is empty). Walks over the score
// stop here, so they never reach past the array.
inline int LastEntryIndex(const ScoreModel& score) {
  const int last_element = static_cast<int>(score.Notes.size()) - 1;
  return score.NoteCount < last_element ? score.NoteCount : last_element;
}

}  // namespace melira

#endif  // MELIRA_SCORE_SCORE_MODEL_H_
