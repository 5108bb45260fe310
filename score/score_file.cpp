#include "score/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "score/lines.h"
#include "score/vocabulary.h"

namespace melira {
namespace {

FileStamp StampOfInfo(const struct stat& info) {
  return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::int64_t>(info.st_size),
                   static_cast<std::int64_t>(info.st_mtim.tv_sec),
                   static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

Entry ParseEntry(std::string_view line) {
  Entry entry;
  const std::size_t first_space = line.find(' ');
  entry.pitch.assign(line.substr(0, first_space));
  if (first_space != std::string_view::npos) {
    const std::string_view after = line.substr(first_space + 1);
    entry.length.assign(after.substr(0, after.find(' ')));
    for (char& c : entry.length) {
      if (c == '.') c = ',';
    }
  }
  return entry;
}

// Whether writing the entry of `line` (pitch, one space, length) would
// give back something else than the line, beyond the decimal point.
bool WriterWouldChange(std::string_view line) {
  const std::size_t first_space = line.find(' ');
  return first_space == std::string_view::npos ||
         line.find(' ', first_space + 1) != std::string_view::npos;
}

// The line as the writer keeps it for `entry`: as read, but its length
// with the decimal comma the writer gives every length. Kept in this form
// from the start, so that a saved score reads back the same document.
std::string KeptForm(std::string_view line, const Entry& entry) {
  const std::size_t first_space = line.find(' ');
  if (first_space == std::string_view::npos) return std::string(line);
  const std::size_t length_end = line.find(' ', first_space + 1);
  std::string kept(line.substr(0, first_space + 1));
  kept.append(entry.length);
  if (length_end != std::string_view::npos) kept.append(line.substr(length_end));
  return kept;
}

// How many lines the bytes hold at most, for sizing the notes once.
std::size_t LineCountBound(std::string_view bytes) {
  std::size_t ends = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    ends += c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'));
  }
  return ends + 1;
}

}  // namespace

FileStatus ParseScore(std::string_view bytes, ScoreDocument& document) {
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const bool byte_order_mark = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  if (byte_order_mark) bytes.remove_prefix(kByteOrderMark.size());
  std::string_view line;
  std::string time_signature;
  if (NextLine(bytes, line)) time_signature.assign(line);

  // Built aside and swapped in at the end, so a failed read leaves the
  // document as it was.
  std::vector<Entry> entries;
  std::vector<KeptLine> kept_lines;
  entries.reserve(std::min<std::size_t>(LineCountBound(bytes), kMaxEntries));
  while (NextLine(bytes, line)) {
    if (line.empty()) continue;
    if (entries.size() >= kMaxEntries) return FileStatus::Failed(FileFault::kTooManyNoteLines);
    entries.push_back(ParseEntry(line));
    if (WriterWouldChange(line)) {
      kept_lines.push_back({static_cast<int>(entries.size()) - 1, KeptForm(line, entries.back())});
    }
  }
  document.time_signature = std::move(time_signature);
  document.entries = std::move(entries);
  document.byte_order_mark = byte_order_mark;
  document.kept_lines = std::move(kept_lines);
  return FileStatus::Ok();
}

// O_NONBLOCK keeps a FIFO from blocking the open; anything but a regular
// file is refused before a byte is read, so a device cannot feed us forever.
FileStatus ReadFileBytes(const std::string& path, std::string& bytes, std::size_t max_bytes,
                         FileStamp* stamp) {
  if (path.empty()) return FileStatus::Failed(FileFault::kEmptyPath);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return FileStatusOfErrno(errno, FileFault::kReadFailed);
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return FileStatusOfErrno(error, FileFault::kReadFailed);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileStatus::Failed(FileFault::kNotAFile);
  }
  // Measured before anything is allocated: a sparse file of 100 GB claims
  // its size without holding a block.
  if (static_cast<std::uint64_t>(info.st_size) > max_bytes) {
    ::close(fd);
    return FileStatus::Failed(FileFault::kTooLarge);
  }
  std::string contents;
  contents.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return FileStatusOfErrno(error, FileFault::kReadFailed);
    }
    // A file another program is still filling is no more welcome.
    if (contents.size() + static_cast<std::size_t>(got) > max_bytes) {
      ::close(fd);
      return FileStatus::Failed(FileFault::kTooLarge);
    }
    contents.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  bytes = std::move(contents);
  if (stamp) *stamp = StampOfInfo(info);
  return FileStatus::Ok();
}

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat info;
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
  return StampOfInfo(info);
}

bool ChangedOnDisk(const std::string& path, const FileStamp& stamp) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return StampOfInfo(info) != stamp;
}

FileStatus ReadScoreFile(const std::string& path, ScoreDocument& document) {
  std::string bytes;
  const FileStatus read = ReadFileBytes(path, bytes, kMaxScoreFileBytes);
  if (!read.ok()) return read;
  return ParseScore(bytes, document);
}

bool HoldsAScore(std::string_view bytes) {
  if (bytes.empty()) return true;
  ScoreDocument document;
  if (!LooksLikeScoreText(bytes) || !ParseScore(bytes, document).ok()) return false;
  if (MeterOf(document.time_signature)) return true;
  const auto known = std::count_if(document.entries.begin(), document.entries.end(), IsKnownEntry);
  return !document.entries.empty() &&
         2 * static_cast<std::size_t>(known) >= document.entries.size();
}

bool LooksLikeScoreText(std::string_view bytes) {
  // A handful of odd bytes is a typing slip; a picture has them throughout.
  constexpr int kOddBytesAllowed = 4;
  int odd = 0;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) return false;
    const bool control = byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n';
    const bool undefined = byte == 0x7F || byte == 0x81 || byte == 0x83 || byte == 0x88 ||
                           byte == 0x90 || byte == 0x98;
    if ((control || undefined) && ++odd > kOddBytesAllowed) return false;
  }
  return true;
}

std::string SerializeScore(const ScoreDocument& document) {
  static constexpr std::string_view kLineEnd = "\r\n";
  std::string bytes;
  bytes.reserve(document.time_signature.size() + 5 + 8 * document.entries.size());
  if (document.byte_order_mark) bytes.append("\xEF\xBB\xBF");
  bytes.append(document.time_signature).append(kLineEnd);
  auto kept = document.kept_lines.begin();
  for (std::size_t i = 0; i < document.entries.size(); ++i) {
    const Entry& entry = document.entries[i];
    while (kept != document.kept_lines.end() && static_cast<std::size_t>(kept->index) < i) ++kept;
    // Asking the line itself, rather than trusting every edit to drop it,
    // keeps a stale line from ever standing for a changed entry.
    if (kept != document.kept_lines.end() && static_cast<std::size_t>(kept->index) == i &&
        ParseEntry(kept->line) == entry) {
      bytes.append(kept->line);
    } else {
      bytes.append(entry.pitch).append(1, ' ').append(entry.length);
    }
    bytes.append(kLineEnd);
  }
  return bytes;
}

FileStatus WriteScoreFile(const ScoreDocument& document, const std::string& path,
                          FileStamp* stamp) {
  return WriteFileAtomically(path, SerializeScore(document), stamp);
}

FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes,
                               FileStamp* stamp) {
  AtomicFileWriter writer;
  FileStatus status = writer.Open(path);
  if (status.ok()) status = writer.Write(bytes);
  if (status.ok()) status = writer.Commit(stamp);
  return status;
}

AtomicFileWriter::AtomicFileWriter() = default;
AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temporary_.c_str());
  fd_ = -1;
}

// Our own rename rather than QSaveFile: Qt turns a path into a QString and
// back through UTF-8, which loses the name of a file from a Windows stick
// (windows-1250 bytes), and it does not keep the owner.
FileStatus AtomicFileWriter::Open(const std::string& path) {
  Discard();
  if (path.empty()) return FileStatus::Failed(FileFault::kEmptyPath);
  target_ = path;
  struct stat link;
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target_ = resolved;
      std::free(resolved);
    }
  }
  // A folder would only fail at the final rename, after all the writing.
  struct stat old;
  const bool replacing = ::stat(target_.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) return FileStatus::Failed(FileFault::kNotAFile);

  const std::size_t slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  const std::string name = target_.substr(slash == std::string::npos ? 0 : slash + 1);
  std::random_device random;
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    char suffix[16];
    const auto end = std::to_chars(suffix, suffix + sizeof suffix, random(), 36).ptr;
    temporary_ = folder + "." + name + "." + std::string(suffix, end) + ".melira";
    // A new file gets the mode the user's umask gives; a replaced one is
    // closed to others until its own mode is set below.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                 replacing ? 0600 : 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) return FileStatusOfErrno(errno, FileFault::kWriteFailed);
  if (replacing) {
    // The owner only root may give; a group of one's own anyone may. What
    // cannot be kept is let go: the file is the user's own then.
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0) (void)::fchown(fd_, -1, old.st_gid);
    if (::fchmod(fd_, old.st_mode & 07777) != 0) {
      const int error = errno;
      Discard();
      return FileStatusOfErrno(error, FileFault::kWriteFailed);
    }
  }
  return FileStatus::Ok();
}

// Every write() is checked: a write cut short by a full disk or a size
// limit is tried again, and the retry reports why.
FileStatus AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) return FileStatus::Failed(FileFault::kWriteFailed);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      Discard();
      return FileStatusOfErrno(error, FileFault::kWriteFailed);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return FileStatus::Ok();
}

FileStatus AtomicFileWriter::Commit(FileStamp* stamp) {
  if (fd_ < 0) return FileStatus::Failed(FileFault::kWriteFailed);
  // On disk before it replaces the old file, or a crash could leave an
  // empty file under the old name.
  struct stat info;
  if (::fsync(fd_) != 0 || ::fstat(fd_, &info) != 0) {
    const int error = errno;
    Discard();
    return FileStatusOfErrno(error, FileFault::kWriteFailed);
  }
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    return FileStatusOfErrno(error, FileFault::kWriteFailed);
  }
  if (stamp) *stamp = StampOfInfo(info);
  return FileStatus::Ok();
}

}  // namespace melira
