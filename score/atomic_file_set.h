#ifndef MELIRA_SCORE_ATOMIC_FILE_SET_H_
#define MELIRA_SCORE_ATOMIC_FILE_SET_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "score/file_status.h"
#include "score/score_file.h"

namespace melira {

// Writes several files as one: all of them replace their targets, or none
// does. Write puts each file's bytes beside its target through an
// AtomicFileWriter and touches no target; Commit then moves them all into
// place, each old file kept under a hidden name until all are in, so that
// should one move fail the old files of those already moved come back.
// Destroying the set before Commit succeeds removes whatever it wrote, so
// a failure or a stop at any step leaves every target as it was and no new
// file behind.
class AtomicFileSet {
 public:
  AtomicFileSet();
  ~AtomicFileSet();
  AtomicFileSet(const AtomicFileSet&) = delete;
  AtomicFileSet& operator=(const AtomicFileSet&) = delete;

  // Writes `bytes` as the coming contents of `path` (the operating
  // system's spelling).
  FileStatus Write(const std::string& path, std::string_view bytes);
  // Moves every written file onto its target.
  FileStatus Commit();

  // The target whose write or move failed last; empty while none has.
  const std::string& failed_path() const { return failed_path_; }

 private:
  struct Piece {
    std::string target;
    std::unique_ptr<AtomicFileWriter> writer;
  };

  FileStatus Fail(const std::string& path, FileStatus status);

  std::vector<Piece> pieces_;
  std::string failed_path_;
};

}  // namespace melira

#endif  // MELIRA_SCORE_ATOMIC_FILE_SET_H_
