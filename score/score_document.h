#ifndef MELIRA_SCORE_SCORE_DOCUMENT_H_
#define MELIRA_SCORE_SCORE_DOCUMENT_H_

#include <string>
#include <vector>

namespace melira {

// One entry of a melody: a pitch name or the rest word, and a length in
// beats with a decimal comma. Both texts hold the score file's bytes
// (windows-1250) exactly as read; the reader checks neither against the
// vocabulary, so a file's odd lines survive a save unchanged.
struct Entry {
  std::string pitch;
  std::string length;

  friend bool operator==(const Entry&, const Entry&) = default;
};

// A melody as its file holds it: the time signature line and the entries
// in order. Nothing about how it is shown or edited lives here.
struct ScoreDocument {
  std::string time_signature;
  std::vector<Entry> entries;
  // The file began with the UTF-8 byte order mark (Windows Notepad writes
  // one); it is not part of the time signature and is written back.
  bool byte_order_mark = false;

  friend bool operator==(const ScoreDocument&, const ScoreDocument&) = default;
};

}  // namespace melira

#endif  // MELIRA_SCORE_SCORE_DOCUMENT_H_
