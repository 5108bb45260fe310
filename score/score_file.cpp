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

// O_NONBLOCK keeps a FIFO from blocking the open; anything but a regular
// file is refused before a byte is read, so a device cannot feed us forever.
FileStatus ReadWholeFile(const std::string& path, std::string& bytes) {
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
  bytes.clear();
  bytes.reserve(static_cast<std::size_t>(info.st_size));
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
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return FileStatus::Ok();
}

NoteRecord ParseEntry(std::string_view line) {
  NoteRecord entry;
  const std::size_t first_space = line.find(' ');
  entry.Pitch.assign(line.substr(0, first_space));
  if (first_space != std::string_view::npos) {
    const std::string_view after = line.substr(first_space + 1);
    entry.Length.assign(after.substr(0, after.find(' ')));
    for (char& c : entry.Length) {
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

FileStatus ParseScore(std::string_view bytes, ScoreModel& score) {
  std::string_view line;
  std::string time_signature;
  if (NextLine(bytes, line)) time_signature.assign(line);

  // Built aside and swapped in at the end, so a failed read leaves the model
  // as it was.
  std::vector<NoteRecord> notes;
  notes.reserve(std::min<std::size_t>(LineCountBound(bytes), kMaxNoteLines + 1) + 1);
  notes.push_back(score.Notes.empty() ? NoteRecord{} : score.Notes.front());
  while (NextLine(bytes, line)) {
    if (line.empty()) continue;
    if (notes.size() > kMaxNoteLines) {
      return FileStatus::Failed(FileFault::kTooManyNoteLines);
    }
    notes.push_back(ParseEntry(line));
  }

  score.TimeSignature = std::move(time_signature);
  const auto count = static_cast<std::int16_t>(notes.size() - 1);
  if (count > 0) score.Notes = std::move(notes);
  score.NoteCount = count;
  return FileStatus::Ok();
}

FileStatus File_Readfile(ScoreModel& score, const std::string& path) {
  if (path.empty()) return FileStatus::Failed(FileFault::kEmptyPath);
  std::string bytes;
  const FileStatus read = ReadWholeFile(path, bytes);
  if (!read.ok()) return read;
  return ParseScore(bytes, score);
}

std::string SerializeScore(const ScoreModel& score) {
  static constexpr std::string_view kLineEnd = "\r\n";
  const int last = LastEntryIndex(score);
  std::string bytes;
  bytes.reserve(score.TimeSignature.size() + 2 + 8 * static_cast<std::size_t>(last > 0 ? last : 0));
  bytes.append(score.TimeSignature).append(kLineEnd);
  for (int i = 1; i <= last; ++i) {
    const NoteRecord& entry = score.Notes[static_cast<std::size_t>(i)];
    bytes.append(entry.Pitch).append(1, ' ').append(entry.Length).append(kLineEnd);
  }
  return bytes;
}

FileStatus File_Writefile(const ScoreModel& score, const std::string& path) {
  if (path.empty()) return FileStatus::Failed(FileFault::kEmptyPath);
  // A folder would only fail at the final rename, after all the writing.
  struct stat info;
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    return FileStatus::Failed(FileFault::kNotAFile);
  }

  const std::string bytes = SerializeScore(score);
  QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
  // Unbuffered, so that write() reports what reached the file system: a
  // buffered write would only fail at commit, which has been seen to report
  // success after a short write on a full disk.
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return FailedWithErrno(errno, FileFault::kWriteFailed);
  }
  errno = 0;
  const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  if (written != static_cast<qint64>(bytes.size())) {
    // Not committed: the destructor removes the half-written file.
    return FailedWithErrno(errno, FileFault::kWriteFailed);
  }
  errno = 0;
  if (!file.commit()) return FailedWithErrno(errno, FileFault::kWriteFailed);
  return FileStatus::Ok();
}

}  // namespace melira
