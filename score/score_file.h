#ifndef MELIRA_SCORE_SCORE_FILE_H_
#define MELIRA_SCORE_SCORE_FILE_H_

#include <memory>
#include <string>
#include <string_view>

#include "score/file_status.h"
#include "score/score_document.h"

class QSaveFile;

namespace melira {

// The most entries a score file may hold.
inline constexpr int kMaxEntries = 32767;

// Parses the bytes of a score file into `document`.
//
// A leading UTF-8 byte order mark is taken off and remembered. The first
// line, whole and untrimmed, becomes the time signature. Every further
// non-empty line is one entry: cut at every single space (empty parts
// kept), part 0 is the pitch, part 1 with each '.' turned into ',' the
// length (empty when the line has no space), further parts are dropped. A
// line ends at CR LF, a lone CR or a lone LF; the last line end may be
// missing. With more than kMaxEntries entries it fails with
// kTooManyNoteLines and `document` is left exactly as it was.
FileStatus ParseScore(std::string_view bytes, ScoreDocument& document);

// Reads the whole regular file at `path` (the operating system's spelling)
// into `bytes`. Fails, leaving `bytes` alone, when the path is empty, the
// file is missing or unreadable, or is not a regular file (a folder, a
// FIFO or a device is refused before a byte is read).
FileStatus ReadFileBytes(const std::string& path, std::string& bytes);

// ReadFileBytes, then ParseScore; on any failure `document` is unchanged.
FileStatus ReadScoreFile(const std::string& path, ScoreDocument& document);

// Whether the bytes look like a score typed as text: no NUL byte and at
// most a few control bytes or bytes windows-1250 leaves undefined. A
// picture renamed to .txt fails this; a score with a stray odd byte passes.
bool LooksLikeScoreText(std::string_view bytes);

// The bytes WriteScoreFile writes: the byte order mark if the document has
// one, the time signature, then pitch, one space and length of each entry,
// every line ended by CR LF.
std::string SerializeScore(const ScoreDocument& document);

// Writes the document to `path`, replacing the file atomically: the bytes
// go to a new file beside it, which replaces the old one only once every
// byte is written. On failure the old file is untouched and the fault is
// returned.
FileStatus WriteScoreFile(const ScoreDocument& document, const std::string& path);

// Writes `bytes` to `path` atomically as WriteScoreFile does: beside the
// target first, every byte's arrival checked, then in its place. Any file
// the program writes goes through here.
FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes);

// The same atomic write for a file made piece by piece (audio hours long):
// Open, then Write each piece, then Commit. A failed step returns its fault
// and leaves the old file untouched; destroying the writer before Commit
// succeeds removes what was written.
class AtomicFileWriter {
 public:
  AtomicFileWriter();
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  FileStatus Open(const std::string& path);
  FileStatus Write(std::string_view bytes);
  FileStatus Commit();

 private:
  std::unique_ptr<QSaveFile> file_;
};

}  // namespace melira

#endif  // MELIRA_SCORE_SCORE_FILE_H_
