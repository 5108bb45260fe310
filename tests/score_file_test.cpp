#include "score/score_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "score/native_path.h"
#include "tests/test_files.h"
#include "tests/test_scores.h"

namespace melira {
namespace {

using namespace std::string_literals;
using testing::AsUnprivilegedUser;
using testing::ReadBytes;
using testing::ScoreOf;
using testing::ScoreText;
using testing::FileNamesIn;
using testing::MakeReadOnly;
using testing::TempDir;
using testing::WriteBytes;

// ---- Reading: what each kind of line becomes ----

struct ReadCase {
  const char* name;
  std::string bytes;
  std::string time_signature;
  std::vector<Entry> entries;
  bool byte_order_mark = false;
};

class ReadLines : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadLines, GiveTheseEntries) {
  const ReadCase& c = GetParam();
  ScoreDocument document;
  ASSERT_TRUE(ParseScore(c.bytes, document).ok());
  EXPECT_EQ(document.time_signature, c.time_signature);
  EXPECT_EQ(document.entries, c.entries);
  EXPECT_EQ(document.byte_order_mark, c.byte_order_mark);
}

INSTANTIATE_TEST_SUITE_P(
    ScoreFile, ReadLines,
    ::testing::Values(
        ReadCase{"DecimalPointBecomesComma", "4/4\r\nC 1\r\nCis 0.5\r\npomlka 2\r\n", "4/4",
                 {{"C", "1"}, {"Cis", "0,5"}, {"pomlka", "2"}}},
        ReadCase{"LoneLfEndsLines", "4/4\nC 1\nD 1.5\n", "4/4", {{"C", "1"}, {"D", "1,5"}}},
        ReadCase{"LoneCrEndsLines", "3/4\rC 1\rD 2", "3/4", {{"C", "1"}, {"D", "2"}}},
        ReadCase{"MixedLineEnds", "5/4\r\nC 1\nD 2\rE 4\r\n", "5/4",
                 {{"C", "1"}, {"D", "2"}, {"E", "4"}}},
        ReadCase{"CrCrIsTwoLineEnds", "4/4\r\rC 1", "4/4", {{"C", "1"}}},
        ReadCase{"NoFinalLineEnd", "4/4\r\nC 1", "4/4", {{"C", "1"}}},
        ReadCase{"EmptyLinesAreNoEntries", "4/4\r\n\r\nC 1\n\nD 2\r\n\r\n", "4/4",
                 {{"C", "1"}, {"D", "2"}}},
        ReadCase{"ThirdPartDropped", "4/4\r\nC 1 x\r\n", "4/4", {{"C", "1"}}},
        ReadCase{"TwoSpacesGiveEmptyLength", "4/4\r\nC  1\r\n", "4/4", {{"C", ""}}},
        ReadCase{"LeadingSpaceGivesEmptyPitch", "4/4\r\n C 1\r\n", "4/4", {{"", "C"}}},
        ReadCase{"NoSpaceGivesEmptyLength", "4/4\r\nC\r\n", "4/4", {{"C", ""}}},
        ReadCase{"SingleSpaceIsAnEntry", "4/4\r\n \r\n", "4/4", {{"", ""}}},
        ReadCase{"TabIsNoSeparator", "4/4\r\nC\t1 2\r\n", "4/4", {{"C\t1", "2"}}},
        ReadCase{"TimeSignatureKeptWhole", " 4/4 \r\nC 1\r\n", " 4/4 ", {{"C", "1"}}},
        ReadCase{"OnlyTimeSignature", "4/4", "4/4", {}},
        ReadCase{"NoNoteLinesGiveNoEntries", "4/4\r\n\r\n\n\r", "4/4", {}},
        ReadCase{"EmptyFile", "", "", {}},
        ReadCase{"EmptyFirstLine", "\r\nC 1\r\n", "", {{"C", "1"}}},
        ReadCase{"BytesKeptAsTheyAre", "4/4\r\n\xF8\x81\0x 1\r\n"s, "4/4", {{"\xF8\x81\0x"s, "1"}}},
        ReadCase{"ByteOrderMarkTakenOff", "\xEF\xBB\xBF" "4/4\r\nC 1\r\n", "4/4", {{"C", "1"}},
                 true},
        ReadCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", "", {}, true},
        ReadCase{"SecondByteOrderMarkKept", "\xEF\xBB\xBF\xEF\xBB\xBF" "4/4", "\xEF\xBB\xBF" "4/4",
                 {}, true},
        ReadCase{"ByteOrderMarkOnNoteLineKept", "4/4\r\n\xEF\xBB\xBF" "C 1\r\n", "4/4",
                 {{"\xEF\xBB\xBF" "C", "1"}}},
        ReadCase{"PartOfByteOrderMarkKept", "\xEF\xBB" "4/4\r\n", "\xEF\xBB" "4/4", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreFile, ReadReplacesTheWholeOpenDocument) {
  ScoreDocument document = ScoreOf("3/4", {{"D", "1"}, {"E", "1"}, {"F", "1"}});
  document.byte_order_mark = true;
  ASSERT_TRUE(ParseScore("4/4\r\nC 4\r\n", document).ok());
  EXPECT_EQ(document, ScoreOf("4/4", {{"C", "4"}}));
  EXPECT_EQ(SerializeScore(document), "4/4\r\nC 4\r\n");

  ASSERT_TRUE(ParseScore("5/4\r\n\r\n", document).ok());
  EXPECT_EQ(document, ScoreOf("5/4", {}));
}

TEST(ScoreFile, LargestScoreReads) {
  TempDir dir;
  WriteBytes(dir / "full.txt", ScoreText(kMaxEntries) + "\r\n\r\n");
  ScoreDocument document;
  ASSERT_TRUE(ReadScoreFile(dir / "full.txt", document).ok());
  EXPECT_EQ(document.entries.size(), static_cast<std::size_t>(kMaxEntries));
}

// ---- Reading that fails leaves the open document exactly as it was ----

struct ReadFailure {
  const char* name;
  // Prepares the file in `dir` and returns the path to read.
  std::string (*prepare)(const TempDir& dir);
  FileFault fault;
  // Whether the bytes themselves can be read; only the parse then fails.
  bool bytes_readable = false;
};

class FailedRead : public ::testing::TestWithParam<ReadFailure> {};

TEST_P(FailedRead, ReportsWhyAndChangesNothing) {
  TempDir dir;
  const std::string path = GetParam().prepare(dir);
  ScoreDocument document = ScoreOf("3/4", {{"D", "1"}, {"E", "2"}});
  document.byte_order_mark = true;
  const ScoreDocument before = document;
  std::string bytes = "old bytes";
  FileStatus status = FileStatus::Ok();
  FileStatus bytes_status = FileStatus::Ok();
  {
    AsUnprivilegedUser unprivileged;
    // A read that blocks would hang the run; the alarm ends it instead.
    ::alarm(10);
    status = ReadScoreFile(path, document);
    bytes_status = ReadFileBytes(path, bytes, kMaxScoreFileBytes);
    ::alarm(0);
  }
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.fault(), GetParam().fault);
  EXPECT_EQ(document, before);
  if (GetParam().bytes_readable) {
    EXPECT_TRUE(bytes_status.ok());
  } else {
    EXPECT_EQ(bytes_status.fault(), GetParam().fault);
    EXPECT_EQ(bytes, "old bytes");
  }
}

INSTANTIATE_TEST_SUITE_P(
    ScoreFile, FailedRead,
    ::testing::Values(
        ReadFailure{"EmptyPath", [](const TempDir&) { return std::string(); },
                    FileFault::kEmptyPath},
        ReadFailure{"MissingFile", [](const TempDir& d) { return d / "missing.txt"; },
                    FileFault::kNotFound},
        ReadFailure{"MissingFolder", [](const TempDir& d) { return d / "no/such.txt"; },
                    FileFault::kNotFound},
        ReadFailure{"Folder", [](const TempDir& d) { return d.path().string(); },
                    FileFault::kNotAFile},
        // A blocking open of a FIFO nobody writes to would never return.
        ReadFailure{"Fifo",
                    [](const TempDir& d) {
                      ::mkfifo((d / "fifo").c_str(), 0644);
                      return d / "fifo";
                    },
                    FileFault::kNotAFile},
        ReadFailure{"Device", [](const TempDir&) { return "/dev/null"s; },
                    FileFault::kNotAFile},
        ReadFailure{"NoReadPermission",
                    [](const TempDir& d) {
                      WriteBytes(d / "secret.txt", "4/4\r\nC 1\r\n");
                      std::filesystem::permissions(d / "secret.txt", std::filesystem::perms::none);
                      return d / "secret.txt";
                    },
                    FileFault::kAccessDenied},
        ReadFailure{"OneNoteLineTooMany",
                    [](const TempDir& d) {
                      WriteBytes(d / "huge.txt", ScoreText(kMaxEntries + 1));
                      return d / "huge.txt";
                    },
                    FileFault::kTooManyNoteLines, true},
        // Sparse: claims its size without holding the blocks, so only a
        // read that measures first returns at once.
        ReadFailure{"HugeSparseFile",
                    [](const TempDir& d) {
                      WriteBytes(d / "huge.txt", "4/4\r\n");
                      std::filesystem::resize_file(d / "huge.txt", std::uintmax_t{100} << 30);
                      return d / "huge.txt";
                    },
                    FileFault::kTooLarge},
        ReadFailure{"OneByteOverTheLimit",
                    [](const TempDir& d) {
                      WriteBytes(d / "big.txt", ScoreText(1));
                      std::filesystem::resize_file(d / "big.txt", kMaxScoreFileBytes + 1);
                      return d / "big.txt";
                    },
                    FileFault::kTooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Telling a score from a file that is not one ----

struct TextCase {
  std::string name;
  std::string bytes;
  bool looks_like_score;
};

TEST(ScoreFile, OnlyTextWithFewOddBytesLooksLikeAScore) {
  std::string every_defined_high_byte;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (byte != 0x81 && byte != 0x83 && byte != 0x88 && byte != 0x90 && byte != 0x98) {
      every_defined_high_byte += static_cast<char>(byte);
    }
  }
  std::vector<TextCase> cases = {
      {"plain score", "4/4\r\nC 1\r\npomlka 0,5\nD\t2\r", true},
      {"empty file", "", true},
      {"Czech letters", "4/4\r\n\xF8\xE1" "dek 1\r\n\x8A\x8D\x8E\x9A\x9D\x9E 2\r\n", true},
      {"every defined high byte", every_defined_high_byte, true},
      {"many tabs and line ends", std::string(50, '\t') + std::string(50, '\r') + "\n\n\n", true},
      {"a NUL", "4/4\r\nC 1\0"s, false},
      {"a NUL alone", "\0"s, false},
      {"four odd bytes", "4/4\x01\r\nC 1\x1B\r\n\x7F" "D \x81" "1\r\n", true},
      {"five odd bytes", "4/4\x01\r\nC 1\x1B\r\n\x7F" "D \x81" "1\x02\r\n", false},
      {"start of a PNG", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0"s, false},
      {"start of a BMP", "BM\x36\x10\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0"s, false},
  };
  // Each odd byte counts: four control bytes pass, one more of any kind fails.
  for (const char odd : "\x7F\x81\x83\x88\x90\x98\x1F\x0B"s) {
    cases.push_back({"four controls and byte " + std::to_string(static_cast<unsigned char>(odd)),
                     "\x01\x02\x03\x04" "4/4\r\n"s + odd, false});
  }
  for (const TextCase& c : cases) {
    EXPECT_EQ(LooksLikeScoreText(c.bytes), c.looks_like_score) << c.name;
  }
}

// A score may replace only a score: the command line's .txt output never
// overwrites a letter or a list, and did so while any text parsed.
TEST(ScoreFile, OnlyAMelodyHoldsAScore) {
  const struct {
    const char* name;
    std::string bytes;
    bool holds;
  } cases[] = {
      {"empty file", "", true},
      {"known signature only", "4/4\r\n", true},
      {"any meter, odd lines", "6/8\r\nx\r\ny\r\n", true},
      {"unknown signature, known entries", "C\r\nC 1\r\nD 2\r\nX 1\r\n", true},
      {"shopping list", "N\xE1kup:\r\nml\xE9ko\r\nchl\xE9" "b 2 ks\r\n", false},
      {"one line of prose", "my notes, important\n", false},
      {"picture", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, false},
  };
  for (const auto& c : cases) EXPECT_EQ(HoldsAScore(c.bytes), c.holds) << c.name;
}

// ---- Writing ----

TEST(ScoreFile, WriterEndsEveryLineWithCrLfAndPutsByteOrderMarkFirst) {
  ScoreDocument document = ScoreOf("4/4", {{"C", "1"}, {"", ""}, {"pomlka", "1,5"}});
  EXPECT_EQ(SerializeScore(document), "4/4\r\nC 1\r\n \r\npomlka 1,5\r\n");
  document.byte_order_mark = true;
  EXPECT_EQ(SerializeScore(document), "\xEF\xBB\xBF" "4/4\r\nC 1\r\n \r\npomlka 1,5\r\n");
  EXPECT_EQ(SerializeScore(ScoreDocument{}), "\r\n");
}

class RoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(RoundTrip, WritesBackWhatWasReadByteForByte) {
  TempDir dir;
  WriteBytes(dir / "in.txt", GetParam());
  ScoreDocument document;
  ASSERT_TRUE(ReadScoreFile(dir / "in.txt", document).ok());
  ASSERT_TRUE(WriteScoreFile(document, dir / "out.txt").ok());
  EXPECT_EQ(ReadBytes(dir / "out.txt"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    ScoreFile, RoundTrip,
    ::testing::Values("4/4\r\nC 1\r\nCis 0,5\r\npomlka 2\r\n", "\r\n", "6/8 \r\n \r\nB 7\r\n",
                      "4/4\r\n\xE8\xE1r\x81\0 1,5\r\n"s,
                      "3/4\r\n" + std::string(100000, 'x') + " 1\r\n",
                      "\xEF\xBB\xBF" "4/4\r\nC 1\r\n", "\xEF\xBB\xBF\r\n",
                      "4/4\r\n\xEF\xBB\xBF" "C 1\r\nD \xEF\xBB\xBF\r\n",
                      // Lines whose entry alone would be written otherwise.
                      "4/4\r\nC  1\r\nC\r\nC\t1\r\nC 1 x  y\r\nC\0\r\n  \r\n"s,
                      "3/4\r\n" + std::string(10 << 20, 'x') + "  1\r\n"));

// What a save changes in a file read: the line ends, the empty note lines,
// the decimal point of a length; nothing else.
TEST(ScoreFile, WriteChangesOnlyLineEndsEmptyLinesAndDecimalPoints) {
  ScoreDocument document;
  ASSERT_TRUE(ParseScore("4/4\nC 1.5 x.5\n\nD\r\rE  0.5\r\nF 2", document).ok());
  EXPECT_EQ(SerializeScore(document), "4/4\r\nC 1,5 x.5\r\nD\r\nE  0.5\r\nF 2\r\n");
}

TEST(ScoreFile, WrittenScoreReadsBackTheSame) {
  for (const bool byte_order_mark : {false, true}) {
    TempDir dir;
    ScoreDocument written =
        ScoreOf("5/4", {{"h", "4"}, {"", ""}, {"B", "x,y"}, {"pomlka", "0,5"}});
    written.byte_order_mark = byte_order_mark;
    ASSERT_TRUE(WriteScoreFile(written, dir / "s.txt").ok());
    ScoreDocument read;
    ASSERT_TRUE(ReadScoreFile(dir / "s.txt", read).ok());
    EXPECT_EQ(read, written) << "byte order mark " << byte_order_mark;
  }
}

TEST(ScoreFile, WriteReplacesLongerFileAndKeepsItsPermissions) {
  TempDir dir;
  const std::string path = dir / "s.txt";
  WriteBytes(path, ScoreText(50));
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  ASSERT_TRUE(WriteScoreFile(ScoreOf("3/4", {{"C", "1"}}), path).ok());
  EXPECT_EQ(ReadBytes(path), "3/4\r\nC 1\r\n");
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
}

// Mended: a replaced file kept its mode but not its owner, so root saving a
// pupil's read-only score left a file only root could change.
TEST(ScoreFile, WriteKeepsModeOwnerAndGroupOfTheReplacedFile) {
  const bool root = ::geteuid() == 0;
  for (const auto mode : {0444, 0640, 0600, 0755}) {
    TempDir dir;
    const std::string path = dir / "s.txt";
    WriteBytes(path, ScoreText(5));
    ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(mode)), 0);
    if (root) {
      ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_TRUE(WriteScoreFile(ScoreOf("3/4", {{"C", "1"}}), path).ok()) << mode;
    struct stat after;
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, static_cast<mode_t>(mode));
    EXPECT_EQ(after.st_uid, before.st_uid) << mode;
    EXPECT_EQ(after.st_gid, before.st_gid) << mode;
    EXPECT_EQ(ReadBytes(path), "3/4\r\nC 1\r\n");
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"s.txt"});
  }
}

// Mended: the name went through Qt, which spells bytes that are not UTF-8
// otherwise, so a name from a Windows stick was saved under another one.
TEST(ScoreFile, ReadAndWriteUseTheNameBytesAsGiven) {
  TempDir dir;
  const std::string path = dir / "p\xEDse\xF2.txt";
  ASSERT_TRUE(WriteScoreFile(ScoreOf("4/4", {{"E", "2"}}), path).ok());
  EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"p\xEDse\xF2.txt"});
  ScoreDocument document;
  ASSERT_TRUE(ReadScoreFile(path, document).ok());
  EXPECT_EQ(document, ScoreOf("4/4", {{"E", "2"}}));
}

// Qt's own decoding turns these into U+FFFD and cannot give them back.
TEST(ScoreFile, NamesOfAnyBytesSurviveTheTripThroughQString) {
  const std::vector<std::string> names = {
      "p\xEDse\xF2.txt",                 // windows-1250
      "p\xC3\xADse\xC5\x88.txt",         // the same in UTF-8
      "\xC0\xAF overlong",               // an overlong '/'
      "\xED\xA0\x80 surrogate",          // U+D800 spelled in UTF-8
      "\xF0\x9F\x8E\xB5 and \xF4\x90\x80\x80",  // U+1F3B5, and past U+10FFFF
      "cut short \xE2\x82",
      "\xFF\xFE\x80\xBF",
  };
  for (const std::string& name : names) {
    EXPECT_EQ(NativeOfPath(PathFromNative(name)), name) << name;
  }
  EXPECT_EQ(PathFromNative("p\xC3\xADse\xC5\x88"), QStringLiteral("píseň"));
  EXPECT_EQ(NativeOfPath(QStringLiteral("píseň \U0001F3B5")), "p\xC3\xADse\xC5\x88 \xF0\x9F\x8E\xB5");
}

// Another program's save keeps the size and may keep the second; the
// stamp tells it all the same, and our own write is no change.
TEST(ScoreFile, StampTellsAnotherProgramsWriteFromOurOwn) {
  TempDir dir;
  const std::string path = dir / "s.txt";
  FileStamp stamp;
  ASSERT_TRUE(WriteFileAtomically(path, ScoreText(3), &stamp).ok());
  EXPECT_FALSE(ChangedOnDisk(path, stamp));
  std::string bytes;
  FileStamp read;
  ASSERT_TRUE(ReadFileBytes(path, bytes, kMaxScoreFileBytes, &read).ok());
  EXPECT_EQ(read, stamp);

  // Same size, same inode, and a time a nanosecond later (the clock may
  // not have moved on since our write).
  const auto written_at = std::filesystem::last_write_time(path);
  WriteBytes(path, ScoreText(3, "D 1"));
  std::filesystem::last_write_time(path, written_at + std::chrono::nanoseconds(1));
  EXPECT_TRUE(ChangedOnDisk(path, stamp));
  ASSERT_TRUE(ReadFileBytes(path, bytes, kMaxScoreFileBytes, &read).ok());
  EXPECT_FALSE(ChangedOnDisk(path, read));
  // Put back with its old time: another file in its place is still told.
  const FileStamp replaced = read;
  WriteBytes(dir / "other.txt", ScoreText(3, "D 1"));
  std::filesystem::rename(dir / "other.txt", path);
  EXPECT_TRUE(ChangedOnDisk(path, replaced));
  std::filesystem::remove(path);
  EXPECT_FALSE(ChangedOnDisk(path, replaced));
}

// ---- Writing that fails leaves every file on disk whole ----

struct WriteFailure {
  const char* name;
  // Prepares `dir`, which holds the old score "old.txt", and returns the
  // path to write.
  std::string (*prepare)(const TempDir& dir);
  FileFault fault;
};

class FailedWrite : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(FailedWrite, ReportsWhyAndLeavesOldFileWhole) {
  TempDir dir;
  const std::string old_bytes = ScoreText(3);
  WriteBytes(dir / "old.txt", old_bytes);
  const std::string path = GetParam().prepare(dir);
  FileStatus status = FileStatus::Ok();
  {
    AsUnprivilegedUser unprivileged;
    status = WriteScoreFile(ScoreOf("4/4", {{"D", "2"}}), path);
  }
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.fault(), GetParam().fault);
  EXPECT_EQ(ReadBytes(dir / "old.txt"), old_bytes);
}

INSTANTIATE_TEST_SUITE_P(
    ScoreFile, FailedWrite,
    ::testing::Values(
        WriteFailure{"EmptyPath", [](const TempDir&) { return std::string(); },
                     FileFault::kEmptyPath},
        WriteFailure{"Folder",
                     [](const TempDir& d) {
                       std::filesystem::create_directory(d / "folder");
                       return d / "folder";
                     },
                     FileFault::kNotAFile},
        WriteFailure{"MissingFolder", [](const TempDir& d) { return d / "no/such.txt"; },
                     FileFault::kNotFound},
        WriteFailure{"ReadOnlyFolder",
                     [](const TempDir& d) {
                       MakeReadOnly(d.path());
                       return d / "old.txt";
                     },
                     FileFault::kAccessDenied}),
    [](const auto& info) { return std::string(info.param.name); });

// A score larger than the space left, so that the first write comes back
// short: the failure must not be taken for success.
ScoreDocument ScoreOfBytes(int approximate_bytes) {
  return ScoreOf("4/4", std::vector<Entry>(approximate_bytes / 10, Entry{"pomlka", "0,5"}));
}

TEST(ScoreFile, ShortWriteOnFullDiskFailsAndLeavesOldFileWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tiny file system needs root";
  TempDir dir;
  const std::string mount_point = dir / "disk";
  std::filesystem::create_directory(mount_point);
  if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "tmpfs cannot be mounted here";
  }
  const std::string old_path = mount_point + "/old.txt";
  const std::string old_bytes = ScoreText(3);
  WriteBytes(old_path, old_bytes);
  // Fill the disk, then free one page: the new score's first write fits
  // only in part.
  WriteBytes(mount_point + "/page", std::string(4096, 'p'));
  WriteBytes(mount_point + "/filler", std::string(64 * 1024, 'f'));
  std::filesystem::remove(mount_point + "/page");

  const FileStatus status = WriteScoreFile(ScoreOfBytes(20000), old_path);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.fault(), FileFault::kNoSpace);
  EXPECT_EQ(ReadBytes(old_path), old_bytes);
  EXPECT_EQ(FileNamesIn(mount_point), (std::vector<std::string>{"filler", "old.txt"}));
  ::umount2(mount_point.c_str(), MNT_DETACH);
}

// The same short write for any user: a file size limit cuts the write short
// just as a full disk does.
TEST(ScoreFile, ShortWriteAtFileSizeLimitFailsAndLeavesOldFileWhole) {
  TempDir dir;
  const std::string old_path = dir / "old.txt";
  const std::string old_bytes = ScoreText(3);
  WriteBytes(old_path, old_bytes);

  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = 4096;
  const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const FileStatus status = WriteScoreFile(ScoreOfBytes(20000), old_path);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);

  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.fault(), FileFault::kNoSpace);
  EXPECT_EQ(ReadBytes(old_path), old_bytes);
  EXPECT_EQ(FileNamesIn(dir.path()), (std::vector<std::string>{"old.txt"}));
}

}  // namespace
}  // namespace melira
