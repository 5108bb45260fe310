#include "score/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "score/lines.h"

namespace melira {
namespace {

FileFault FaultOfErrno(int error, FileFault otherwise) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileFault::kNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileFault::kAccessDenied;
    case EISDIR:
      return FileFault::kNotAFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileFault::kNoSpace;
    default:
      return otherwise;
  }
}

FileStatus FailedWithErrno(int error, FileFault otherwise) {
  return FileStatus::Failed(FaultOfErrno(error, otherwise), error);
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
  entries.reserve(std::min<std::size_t>(LineCountBound(bytes), kMaxEntries));
  while (NextLine(bytes, line)) {
    if (line.empty()) continue;
    if (entries.size() >= kMaxEntries) return FileStatus::Failed(FileFault::kTooManyNoteLines);
    entries.push_back(ParseEntry(line));
  }
  document.time_signature = std::move(time_signature);
  document.entries = std::move(entries);
  document.byte_order_mark = byte_order_mark;
  return FileStatus::Ok();
}

// O_NONBLOCK keeps a FIFO from blocking the open; anything but a regular
// file is refused before a byte is read, so a device cannot feed us forever.
FileStatus ReadFileBytes(const std::string& path, std::string& bytes) {
  if (path.empty()) return FileStatus::Failed(FileFault::kEmptyPath);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return FailedWithErrno(errno, FileFault::kReadFailed);
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return FailedWithErrno(error, FileFault::kReadFailed);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileStatus::Failed(FileFault::kNotAFile);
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
      return FailedWithErrno(error, FileFault::kReadFailed);
    }
    contents.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  bytes = std::move(contents);
  return FileStatus::Ok();
}

FileStatus ReadScoreFile(const std::string& path, ScoreDocument& document) {
  std::string bytes;
  const FileStatus read = ReadFileBytes(path, bytes);
  if (!read.ok()) return read;
  return ParseScore(bytes, document);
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
  for (const Entry& entry : document.entries) {
    bytes.append(entry.pitch).append(1, ' ').append(entry.length).append(kLineEnd);
  }
  return bytes;
}

FileStatus WriteScoreFile(const ScoreDocument& document, const std::string& path) {
  return WriteFileAtomically(path, SerializeScore(document));
}

FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFileWriter writer;
  FileStatus status = writer.Open(path);
  if (status.ok()) status = writer.Write(bytes);
  if (status.ok()) status = writer.Commit();
  return status;
}

AtomicFileWriter::AtomicFileWriter() = default;
AtomicFileWriter::~AtomicFileWriter() = default;

FileStatus AtomicFileWriter::Open(const std::string& path) {
  if (path.empty()) return FileStatus::Failed(FileFault::kEmptyPath);
  // A folder would only fail at the final rename, after all the writing.
  struct stat info;
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    return FileStatus::Failed(FileFault::kNotAFile);
  }
  file_ = std::make_unique<QSaveFile>(QFile::decodeName(QByteArray::fromStdString(path)));
  // Unbuffered, so that write() reports what reached the file system: a
  // buffered write would only fail at commit, which has been seen to report
  // success after a short write on a full disk.
  errno = 0;
  if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    const int error = errno;
    file_.reset();
    return FailedWithErrno(error, FileFault::kWriteFailed);
  }
  return FileStatus::Ok();
}

FileStatus AtomicFileWriter::Write(std::string_view bytes) {
  if (!file_) return FileStatus::Failed(FileFault::kWriteFailed);
  errno = 0;
  const qint64 written = file_->write(bytes.data(), static_cast<qint64>(bytes.size()));
  if (written != static_cast<qint64>(bytes.size())) {
    const int error = errno;
    // Not committed: the destructor removes the half-written file.
    file_.reset();
    return FailedWithErrno(error, FileFault::kWriteFailed);
  }
  return FileStatus::Ok();
}

FileStatus AtomicFileWriter::Commit() {
  if (!file_) return FileStatus::Failed(FileFault::kWriteFailed);
  errno = 0;
  const bool committed = file_->commit();
  const int error = errno;
  file_.reset();
  return committed ? FileStatus::Ok() : FailedWithErrno(error, FileFault::kWriteFailed);
}

}  // namespace melira
