#include "score/atomic_file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>

namespace melira {
namespace {

// The folder part of `path` with its slash ("" for a bare name) and the
// name after it.
std::pair<std::string, std::string> Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A hidden name beside `path` that nothing has: ".name.<pid>-<n>.<tag>".
std::string NameBeside(const std::string& path, const char* tag) {
  static std::atomic<int> counter = 0;
  const auto [folder, name] = Split(path);
  return folder + '.' + name + '.' + std::to_string(::getpid()) + '-' + std::to_string(++counter) +
         '.' + tag;
}

// Writes all of `bytes` to a new file at a fresh name beside `path`,
// flushed to the disk; returns that name, or the errno of the failure.
// `mode` is the old file's, or nullopt for a new one that the umask sets.
int WriteBeside(const std::string& path, std::string_view bytes, std::optional<mode_t> mode,
                std::string& name) {
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    name = NameBeside(path, "new");
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  int error = 0;
  // The old file's permissions, not the umask's, when one is replaced.
  if (mode && ::fchmod(fd, *mode) != 0) error = errno;
  while (error == 0 && !bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno != EINTR) error = errno;
      continue;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ::unlink(name.c_str());
  return error;
}

}  // namespace

AtomicFileSet::~AtomicFileSet() { Discard(); }

FileStatus AtomicFileSet::Fail(const std::string& path, FileStatus status) {
  failed_path_ = path;
  Discard();
  return status;
}

void AtomicFileSet::Discard() {
  for (const Piece& piece : pieces_) ::unlink(piece.written.c_str());
  pieces_.clear();
}

FileStatus AtomicFileSet::Write(const std::string& path, std::string_view bytes) {
  if (path.empty()) return Fail(path, FileStatus::Failed(FileFault::kEmptyPath));
  std::optional<mode_t> mode;
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return Fail(path, FileStatus::Failed(FileFault::kNotAFile));
    mode = info.st_mode & 07777;
  }
  Piece piece{path, {}, {}};
  if (const int error = WriteBeside(path, bytes, mode, piece.written); error != 0) {
    return Fail(path, FileStatusOfErrno(error, FileFault::kWriteFailed));
  }
  pieces_.push_back(std::move(piece));
  return FileStatus::Ok();
}

FileStatus AtomicFileSet::Commit() {
  std::size_t moved = 0;
  int error = 0;
  for (; moved < pieces_.size(); ++moved) {
    Piece& piece = pieces_[moved];
    // The old file keeps a second name until all are in place, so that it
    // can come back. A hard link lets rename swap the new one in without a
    // gap; where the file system has none (FAT sticks) the old file moves
    // aside instead.
    struct stat info;
    bool linked = false;
    if (::stat(piece.target.c_str(), &info) == 0) {
      if (!S_ISREG(info.st_mode)) {
        error = EISDIR;
        break;
      }
      const std::string kept = NameBeside(piece.target, "old");
      linked = ::link(piece.target.c_str(), kept.c_str()) == 0;
      if (!linked && ::rename(piece.target.c_str(), kept.c_str()) != 0) {
        error = errno;
        break;
      }
      piece.kept = kept;
    }
    if (::rename(piece.written.c_str(), piece.target.c_str()) != 0) {
      error = errno;
      if (linked) {
        ::unlink(piece.kept.c_str());
      } else if (!piece.kept.empty()) {
        ::rename(piece.kept.c_str(), piece.target.c_str());
      }
      piece.kept.clear();
      break;
    }
    piece.written.clear();
  }
  if (error != 0) {
    const std::string failed = pieces_[moved].target;
    for (std::size_t i = 0; i < moved; ++i) {
      const Piece& piece = pieces_[i];
      if (piece.kept.empty()) {
        ::unlink(piece.target.c_str());
      } else {
        ::rename(piece.kept.c_str(), piece.target.c_str());
      }
    }
    return Fail(failed, FileStatusOfErrno(error, FileFault::kWriteFailed));
  }
  for (const Piece& piece : pieces_) {
    if (!piece.kept.empty()) ::unlink(piece.kept.c_str());
  }
  pieces_.clear();
  return FileStatus::Ok();
}

}  // namespace melira
