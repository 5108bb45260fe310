#ifndef MELIRA_SCORE_ATOMIC_FILE_SET_H_
#define MELIRA_SCORE_ATOMIC_FILE_SET_H_

#include <string>
#include <string_view>
#include <vector>

#include "score/file_status.h"

namespace melira {

// Writes several files as one: all of them replace their targets, or none
// does. Write puts each file's bytes beside its target, under a hidden
// name, and touches no target; Commit then moves them all into place, and
// should one move fail it puts back the old files of those already moved.
// Destroying the set before Commit succeeds removes whatever it wrote, so
// a failure or a cancel at any step leaves every target as it was and no
// new file behind. A new file takes the old one's permissions.
class AtomicFileSet {
 public:
  AtomicFileSet() = default;
  ~AtomicFileSet();
  AtomicFileSet(const AtomicFileSet&) = delete;
  AtomicFileSet& operator=(const AtomicFileSet&) = delete;

  // Writes `bytes` as the coming contents of `path`. A target that is a
  // folder or a device is refused here, before anything is written.
  FileStatus Write(const std::string& path, std::string_view bytes);
  // Moves every written file onto its target.
  FileStatus Commit();

  // The target whose write or move failed last; empty while none has.
  const std::string& failed_path() const { return failed_path_; }

 private:
  struct Piece {
    std::string target;
    std::string written;  // the new bytes, beside the target
    std::string kept;     // the old target's second name during Commit
  };

  FileStatus Fail(const std::string& path, FileStatus status);
  void Discard();

  std::vector<Piece> pieces_;
  std::string failed_path_;
};

}  // namespace melira

#endif  // MELIRA_SCORE_ATOMIC_FILE_SET_H_
