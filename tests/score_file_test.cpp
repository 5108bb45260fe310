#include "score/score_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_files.h"
#include "tests/test_scores.h"

namespace melira {
namespace {

using namespace std::string_literals;
using testing::AsUnprivilegedUser;
using testing::ReadBytes;
using testing::ScoreOf;
using testing::ScoreText;
using testing::TempDir;
using testing::WriteBytes;

// ---- Reading: what each kind of line becomes ----

struct ReadCase {
  const char* name;
  std::string bytes;
  std::string time_signature;
  std::vector<NoteRecord> entries;
};

class ReadLines : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadLines, GiveTheseEntries) {
  const ReadCase& c = GetParam();
  ScoreModel score;
  ASSERT_TRUE(ParseScore(c.bytes, score).ok());
  EXPECT_EQ(score.TimeSignature, c.time_signature);
  ASSERT_EQ(score.NoteCount, static_cast<int>(c.entries.size()));
  if (c.entries.empty()) {
    EXPECT_TRUE(score.Notes.empty());
    return;
  }
  ASSERT_EQ(score.Notes.size(), c.entries.size() + 1);
  EXPECT_EQ(score.Notes[0], NoteRecord{});
  EXPECT_EQ(std::vector<NoteRecord>(score.Notes.begin() + 1, score.Notes.end()), c.entries);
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
        ReadCase{"EmptyFile", "", "", {}},
        ReadCase{"EmptyFirstLine", "\r\nC 1\r\n", "", {{"C", "1"}}},
        ReadCase{"BytesKeptAsTheyAre", "\xEF\xBB\xBF" "4/4\r\n\xF8\x81\0x 1\r\n"s,
                 "\xEF\xBB\xBF" "4/4", {{"\xF8\x81\0x"s, "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreFile, ReadCutsLongerScoreButKeepsElementZero) {
  ScoreModel score = ScoreOf("3/4", {{"D", "1"}, {"E", "1"}, {"F", "1"}});
  score.Notes[0] = {"a", "2"};
  ASSERT_TRUE(ParseScore("4/4\r\nC 4\r\n", score).ok());
  ASSERT_EQ(score.NoteCount, 1);
  EXPECT_EQ(score.Notes, (std::vector<NoteRecord>{{"a", "2"}, {"C", "4"}}));
}

TEST(ScoreFile, ReadWithoutNoteLinesKeepsOldNotesUnseen) {
  ScoreModel score = ScoreOf("3/4", {{"D", "1"}, {"E", "1"}});
  const auto old_notes = score.Notes;
  ASSERT_TRUE(ParseScore("4/4\r\n\r\n", score).ok());
  EXPECT_EQ(score.TimeSignature, "4/4");
  EXPECT_EQ(score.NoteCount, 0);
  EXPECT_EQ(score.Notes, old_notes);
}

TEST(ScoreFile, ReadLeavesEveryOtherFieldAlone) {
  ScoreModel score;
  score.BeatsPerBar = 3;
  score.FirstVisible = 7;
  score.EditMode = 2;
  score.CurrentFile = "/somewhere/else.txt";
  ScoreModel expected = ScoreOf("4/4", {{"C", "1"}});
  expected.BeatsPerBar = 3;
  expected.FirstVisible = 7;
  expected.EditMode = 2;
  expected.CurrentFile = "/somewhere/else.txt";
  ASSERT_TRUE(ParseScore("4/4\r\nC 1\r\n", score).ok());
  EXPECT_EQ(score, expected);
}

TEST(ScoreFile, LargestScoreReads) {
  TempDir dir;
  WriteBytes(dir / "full.txt", ScoreText(kMaxNoteLines) + "\r\n\r\n");
  ScoreModel score;
  ASSERT_TRUE(File_Readfile(score, dir / "full.txt").ok());
  EXPECT_EQ(score.NoteCount, kMaxNoteLines);
  EXPECT_EQ(score.Notes.size(), static_cast<std::size_t>(kMaxNoteLines) + 1);
}

// ---- Reading that fails leaves the open score exactly as it was ----

struct ReadFailure {
  const char* name;
  // Prepares the file in `dir` and returns the path to read.
  std::string (*prepare)(const TempDir& dir);
  FileFault fault;
};

class FailedRead : public ::testing::TestWithParam<ReadFailure> {};

TEST_P(FailedRead, ReportsWhyAndChangesNothing) {
  TempDir dir;
  const std::string path = GetParam().prepare(dir);
  ScoreModel score = ScoreOf("3/4", {{"D", "1"}, {"E", "2"}});
  score.CurrentFile = "old.txt";
  const ScoreModel before = score;
  FileStatus status = FileStatus::Ok();
  {
    AsUnprivilegedUser unprivileged;
    status = File_Readfile(score, path);
  }
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.fault(), GetParam().fault);
  EXPECT_EQ(score, before);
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
        ReadFailure{"NoReadPermission",
                    [](const TempDir& d) {
                      WriteBytes(d / "secret.txt", "4/4\r\nC 1\r\n");
                      std::filesystem::permissions(d / "secret.txt", std::filesystem::perms::none);
                      return d / "secret.txt";
                    },
                    FileFault::kAccessDenied},
        ReadFailure{"OneNoteLineTooMany",
                    [](const TempDir& d) {
                      WriteBytes(d / "huge.txt", ScoreText(kMaxNoteLines + 1));
                      return d / "huge.txt";
                    },
                    FileFault::kTooManyNoteLines}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Writing ----

TEST(ScoreFile, WriterEndsEveryLineWithCrLfAndSkipsElementZero) {
  ScoreModel score = ScoreOf("4/4", {{"C", "1"}, {"", ""}, {"pomlka", "1,5"}});
  score.Notes[0] = {"a", "4"};
  EXPECT_EQ(SerializeScore(score), "4/4\r\nC 1\r\n \r\npomlka 1,5\r\n");
}

TEST(ScoreFile, WriterStopsAtNoteCount) {
  ScoreModel score = ScoreOf("4/4", {{"C", "1"}, {"D", "1"}});
  ASSERT_TRUE(ParseScore("3/4\r\n", score).ok());
  EXPECT_EQ(SerializeScore(score), "3/4\r\n");
}

class RoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(RoundTrip, WritesBackWhatWasReadByteForByte) {
  TempDir dir;
  WriteBytes(dir / "in.txt", GetParam());
  ScoreModel score;
  ASSERT_TRUE(File_Readfile(score, dir / "in.txt").ok());
  ASSERT_TRUE(File_Writefile(score, dir / "out.txt").ok());
  EXPECT_EQ(ReadBytes(dir / "out.txt"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    ScoreFile, RoundTrip,
    ::testing::Values("4/4\r\nC 1\r\nCis 0,5\r\npomlka 2\r\n", "\r\n", "6/8 \r\n \r\nB 7\r\n",
                      "4/4\r\n\xE8\xE1r\x81\0 1,5\r\n"s,
                      "3/4\r\n" + std::string(100000, 'x') + " 1\r\n"));

TEST(ScoreFile, WrittenScoreReadsBackTheSame) {
  TempDir dir;
  ScoreModel written = ScoreOf("5/4", {{"h", "4"}, {"", ""}, {"B", "x,y"}, {"pomlka", "0,5"}});
  ASSERT_TRUE(File_Writefile(written, dir / "s.txt").ok());
  ScoreModel read;
  ASSERT_TRUE(File_Readfile(read, dir / "s.txt").ok());
  EXPECT_EQ(read, written);
}

TEST(ScoreFile, WriteReplacesLongerFileAndKeepsItsPermissions) {
  TempDir dir;
  const std::string path = dir / "s.txt";
  WriteBytes(path, ScoreText(50));
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  ASSERT_TRUE(File_Writefile(ScoreOf("3/4", {{"C", "1"}}), path).ok());
  EXPECT_EQ(ReadBytes(path), "3/4\r\nC 1\r\n");
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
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
    status = File_Writefile(ScoreOf("4/4", {{"D", "2"}}), path);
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
                       std::filesystem::permissions(
                           d.path(), std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                           std::filesystem::perm_options::remove);
                       return d / "old.txt";
                     },
                     FileFault::kAccessDenied}),
    [](const auto& info) { return std::string(info.param.name); });

// A score larger than the space left, so that the first write comes back
// short: the failure must not be taken for success.
ScoreModel ScoreOfBytes(int approximate_bytes) {
  ScoreModel score = ScoreOf("4/4", {});
  for (int i = 0; i < approximate_bytes / 10; ++i) score.Notes.push_back({"pomlka", "0,5"});
  score.NoteCount = static_cast<std::int16_t>(score.Notes.size() - 1);
  return score;
}

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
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

  const FileStatus status = File_Writefile(ScoreOfBytes(20000), old_path);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.fault(), FileFault::kNoSpace);
  EXPECT_EQ(ReadBytes(old_path), old_bytes);
  EXPECT_EQ(FileNames(mount_point), (std::vector<std::string>{"filler", "old.txt"}));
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
  const FileStatus status = File_Writefile(ScoreOfBytes(20000), old_path);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);

  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.fault(), FileFault::kNoSpace);
  EXPECT_EQ(ReadBytes(old_path), old_bytes);
  EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"old.txt"}));
}

}  // namespace
}  // namespace melira
