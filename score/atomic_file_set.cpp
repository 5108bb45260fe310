#include "score/atomic_file_set.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace melira {
namespace {

// A hidden name beside `path` that nothing has: ".name.<pid>-<n>.old".
std::string KeptName(const std::string& path) {
  static std::atomic<int> counter = 0;
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, name) + '.' + path.substr(name) + '.' + std::to_string(::getpid()) + '-' +
         std::to_string(++counter) + ".old";
}

// An old file kept under a second name while the new one takes its place.
struct Kept {
  std::string name;  // empty when there was no old file
  bool linked;       // a hard link: the target still has the old file
};

// Keeps the file at `target`, if any, under a hidden name. A hard link lets
// the new one come in without a moment of no file; where the file system
// has none (FAT sticks) the old file moves aside instead.
FileStatus Keep(const std::string& target, Kept& kept) {
  kept = {};
  struct stat info;
  if (::stat(target.c_str(), &info) != 0) return FileStatus::Ok();
  if (!S_ISREG(info.st_mode)) return FileStatus::Failed(FileFault::kNotAFile);
  const std::string name = KeptName(target);
  if (::link(target.c_str(), name.c_str()) == 0) {
    kept = {name, true};
  } else if (std::rename(target.c_str(), name.c_str()) == 0) {
    kept = {name, false};
  } else {
    return FileStatusOfErrno(errno, FileFault::kWriteFailed);
  }
  return FileStatus::Ok();
}

// Puts the kept file back in place of whatever `target` now holds.
void PutBack(const std::string& target, const Kept& kept) {
  if (kept.name.empty()) {
    ::unlink(target.c_str());
  } else {
    std::rename(kept.name.c_str(), target.c_str());
  }
}

}  // namespace

AtomicFileSet::AtomicFileSet() = default;
// The writers not committed remove their files as they go.
AtomicFileSet::~AtomicFileSet() = default;

FileStatus AtomicFileSet::Fail(const std::string& path, FileStatus status) {
  failed_path_ = path;
  pieces_.clear();
  return status;
}

FileStatus AtomicFileSet::Write(const std::string& path, std::string_view bytes) {
  auto writer = std::make_unique<AtomicFileWriter>();
  FileStatus status = writer->Open(path);
  if (status.ok()) status = writer->Write(bytes);
  if (!status.ok()) return Fail(path, status);
  pieces_.push_back({path, std::move(writer)});
  return FileStatus::Ok();
}

FileStatus AtomicFileSet::Commit() {
  std::vector<Kept> kept(pieces_.size());
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    Piece& piece = pieces_[i];
    FileStatus status = Keep(piece.target, kept[i]);
    if (status.ok()) status = piece.writer->Commit();
    if (!status.ok()) {
      // This target still holds its old file, at most under two names.
      if (kept[i].linked) {
        ::unlink(kept[i].name.c_str());
      } else if (!kept[i].name.empty()) {
        std::rename(kept[i].name.c_str(), piece.target.c_str());
      }
      for (std::size_t j = 0; j < i; ++j) PutBack(pieces_[j].target, kept[j]);
      return Fail(piece.target, status);
    }
  }
  for (const Kept& old : kept) {
    if (!old.name.empty()) ::unlink(old.name.c_str());
  }
  pieces_.clear();
  return FileStatus::Ok();
}

}  // namespace melira
