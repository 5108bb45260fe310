#ifndef MELIRA_SCORE_EDITS_H_
#define MELIRA_SCORE_EDITS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "score/score_document.h"

namespace melira {

// Every change a document can undergo, as a value. Indices count entries
// from 0.

// The entry at `index` gets this pitch text; its length stays.
struct SetPitch {
  int index;
  std::string pitch;
};

// The entry at `index` gets this length text; its pitch stays.
struct SetLength {
  int index;
  std::string length;
};

// `entry` is inserted before the entry at `index` (at the end for
// index == the number of entries), with `kept_line` as the line it was read
// from when the file's line is kept (the undo of a removal gives it back).
struct InsertEntry {
  int index;
  Entry entry;
  std::string kept_line = {};
};

// The entry at `index` is removed.
struct RemoveEntry {
  int index;
};

// Every pitch name moves `steps` semitones (up when positive) within the
// 24 names; texts that are not pitch names stay.
struct Transpose {
  std::int32_t steps;
};

// The time signature line becomes `text`.
struct SetTimeSignature {
  std::string text;
};

using Edit = std::variant<SetPitch, SetLength, InsertEntry, RemoveEntry, Transpose,
                          SetTimeSignature>;

// Applies `edit` to `document` and returns the edit that undoes it: applying
// that one gives back the document exactly as it was. Returns nullopt,
// leaving `document` untouched, when the edit does not apply: an index
// outside the entries, an insertion beyond kMaxEntries, a transposition
// that would take some pitch name out of C..h (all or nothing), or one by
// INT32_MIN steps, whose inverse has no count.
[[nodiscard]] std::optional<Edit> Apply(const Edit& edit, ScoreDocument& document);

}  // namespace melira

#endif  // MELIRA_SCORE_EDITS_H_
