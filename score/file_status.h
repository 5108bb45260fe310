#ifndef MELIRA_SCORE_FILE_STATUS_H_
#define MELIRA_SCORE_FILE_STATUS_H_

#include <cerrno>

namespace melira {

// Why reading or writing a score file did not happen.
enum class FileFault {
  kNone,
  kEmptyPath,         // no path was given
  kNotFound,          // the file, or the folder it should be in, is missing
  kAccessDenied,      // no permission to read the file or write the folder
  kNotAFile,          // the path names a folder or another non-regular file
  kTooManyNoteLines,  // more note lines than the score can count (32767)
  kTooLarge,          // larger than the program reads of its kind; nothing was read
  kNoSpace,           // the disk or the user's quota is full
  kReadFailed,        // any other failure while reading
  kWriteFailed,       // any other failure while writing
};

// The result of a file operation. A failed one carries its fault and, where
// the operating system gave one, its errno value (0 otherwise).
class [[nodiscard]] FileStatus {
 public:
  static FileStatus Ok() { return FileStatus(FileFault::kNone, 0); }
  static FileStatus Failed(FileFault fault, int os_error = 0) {
    return FileStatus(fault, os_error);
  }

  bool ok() const { return fault_ == FileFault::kNone; }
  FileFault fault() const { return fault_; }
  int os_error() const { return os_error_; }

 private:
  FileStatus(FileFault fault, int os_error)
      : fault_(fault), os_error_(os_error) {}

  FileFault fault_;
  int os_error_;
};

// The failure an errno value of a file operation means: the fault named
// for it, or `otherwise` for one without a fault of its own.
inline FileStatus FileStatusOfErrno(int error, FileFault otherwise) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileStatus::Failed(FileFault::kNotFound, error);
    case EACCES:
    case EPERM:
    case EROFS:
      return FileStatus::Failed(FileFault::kAccessDenied, error);
    case EISDIR:
      return FileStatus::Failed(FileFault::kNotAFile, error);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileStatus::Failed(FileFault::kNoSpace, error);
    default:
      return FileStatus::Failed(otherwise, error);
  }
}

}  // namespace melira

#endif  // MELIRA_SCORE_FILE_STATUS_H_
