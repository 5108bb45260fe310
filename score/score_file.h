#ifndef MELIRA_SCORE_SCORE_FILE_H_
#define MELIRA_SCORE_SCORE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "score/file_status.h"
#include "score/score_document.h"

namespace melira {

// The most entries a score file may hold.
inline constexpr int kMaxEntries = 32767;

// The largest score file read. A full score of short lines takes a few
// hundred kB, one of 64-byte lines 2 MB; a stray line of 10 MB must still
// open (the editor shows it shortened) beside them. At 16 MiB the editor
// holds at most some 50 MiB for it (bytes, entries and kept lines).
inline constexpr std::size_t kMaxScoreFileBytes = std::size_t{16} << 20;

// One version of a file on disk: which file (device, inode) and how it
// was last left (size, modification time to the nanosecond). Another
// program's save changes it, even one that keeps the size and the second.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_seconds = 0;
  std::int64_t modified_nanoseconds = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at `path` now; nullopt when there is none to stat.
std::optional<FileStamp> StampOf(const std::string& path);

// Whether the file at `path` is no longer the version `stamp` describes.
// Only a regular file counts: one since removed loses nothing when
// written anew, and a folder in its place is never written over.
bool ChangedOnDisk(const std::string& path, const FileStamp& stamp);

// Parses the bytes of a score file into `document`.
//
// A leading UTF-8 byte order mark is taken off and remembered. The first
// line, whole and untrimmed, becomes the time signature. Every further
// non-empty line is one entry: cut at every single space (empty parts
// kept), part 0 is the pitch, part 1 with each '.' turned into ',' the
// length (empty when the line has no space), further parts are dropped;
// a line the writer would not give back so is kept whole (KeptLine). A
// line ends at CR LF, a lone CR or a lone LF; the last line end may be
// missing. With more than kMaxEntries entries it fails with
// kTooManyNoteLines and `document` is left exactly as it was.
FileStatus ParseScore(std::string_view bytes, ScoreDocument& document);

// Reads the whole regular file at `path` (the operating system's spelling)
// into `bytes`, and its stamp as read into `stamp` when given. Fails,
// leaving both alone, when the path is empty, the file is missing or
// unreadable, is not a regular file (a folder, a FIFO or a device is
// refused before a byte is read), or holds more than `max_bytes`
// (kTooLarge: its size is asked first, so nothing of a huge file is read
// or allocated; one that grows while read is cut off at the limit).
FileStatus ReadFileBytes(const std::string& path, std::string& bytes, std::size_t max_bytes,
                         FileStamp* stamp = nullptr);

// ReadFileBytes up to kMaxScoreFileBytes, then ParseScore; on any failure
// `document` is unchanged.
FileStatus ReadScoreFile(const std::string& path, ScoreDocument& document);

// Whether the bytes look like a score typed as text: no NUL byte and at
// most a few control bytes or bytes windows-1250 leaves undefined. A
// picture renamed to .txt fails this; a score with a stray odd byte passes.
bool LooksLikeScoreText(std::string_view bytes);

// Whether the bytes hold a melody someone wrote, so that replacing them by
// another score loses no other kind of document: text (LooksLikeScoreText)
// whose first line is an n/d meter (MeterOf), or whose entry lines are at least half entries of the vocabulary. An
// empty file counts; a letter or a shopping list named .txt does not.
bool HoldsAScore(std::string_view bytes);

// The bytes WriteScoreFile writes: the byte order mark if the document has
// one, the time signature, then pitch, one space and length of each entry,
// every line ended by CR LF. An entry that still reads as its kept line is
// written as that line, its length with a decimal comma; so a score read
// and written unchanged gives back its bytes but for line ends, empty note
// lines and decimal points.
std::string SerializeScore(const ScoreDocument& document);

// Writes the document to `path`, replacing the file atomically: the bytes
// go to a new file beside it, which replaces the old one only once every
// byte is written. On failure the old file is untouched and the fault is
// returned.
FileStatus WriteScoreFile(const ScoreDocument& document, const std::string& path,
                          FileStamp* stamp = nullptr);

// Writes `bytes` to `path` atomically as WriteScoreFile does: beside the
// target first, every byte's arrival checked, then in its place. A file
// replaced keeps its permissions, and its owner and group where the user
// may give them (root may; anyone may keep a group of their own). Any file
// the program writes goes through here. `stamp`, when given, gets the
// stamp of the file written.
FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes,
                               FileStamp* stamp = nullptr);

// The same atomic write for a file made piece by piece (audio hours long):
// Open, then Write each piece, then Commit. A failed step returns its fault
// and leaves the old file untouched; destroying the writer before Commit
// succeeds removes what was written. The path is taken as the operating
// system's bytes, whatever their encoding; a symbolic link is followed and
// its target replaced.
class AtomicFileWriter {
 public:
  AtomicFileWriter();
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  FileStatus Open(const std::string& path);
  FileStatus Write(std::string_view bytes);
  // `stamp`, when given, gets the stamp of the file now in place.
  FileStatus Commit(FileStamp* stamp = nullptr);

 private:
  void Discard();

  int fd_ = -1;
  std::string target_;
  std::string temporary_;
};

}  // namespace melira

#endif  // MELIRA_SCORE_SCORE_FILE_H_
