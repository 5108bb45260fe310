#ifndef MELIRA_SCORE_SCORE_DOCUMENT_H_
#define MELIRA_SCORE_SCORE_DOCUMENT_H_

#include <string>
#include <vector>

namespace melira {

// One entry of a melody: a pitch name or the rest word, and a length in
// beats with a decimal comma. Both texts hold the score file's bytes
// (windows-1250) exactly as read; the reader checks neither against the
// vocabulary. An entry is kept small: the editor holds 32767 of them.
struct Entry {
  std::string pitch;
  std::string length;

  friend bool operator==(const Entry&, const Entry&) = default;
};

// A note line as the file had it, where writing its entry's pitch, one
// space and length would not give it back (no space, two spaces, a third
// part after a space). It is written in place of that entry while the
// entry still reads as the line does; an entry changed since is written in
// the normal form.
struct KeptLine {
  int index;  // of the entry in ScoreDocument::entries
  std::string line;

  friend bool operator==(const KeptLine&, const KeptLine&) = default;
};

// A melody as its file holds it: the time signature line and the entries
// in order. Nothing about how it is shown or edited lives here.
struct ScoreDocument {
  std::string time_signature;
  std::vector<Entry> entries;
  // The file began with the UTF-8 byte order mark (Windows Notepad writes
  // one); it is not part of the time signature and is written back.
  bool byte_order_mark = false;
  // The lines the writer keeps as read, by ascending index; few or none,
  // so an ordinary entry costs nothing for them.
  std::vector<KeptLine> kept_lines;

  friend bool operator==(const ScoreDocument&, const ScoreDocument&) = default;
};

}  // namespace melira

#endif  // MELIRA_SCORE_SCORE_DOCUMENT_H_
