// Several files written as one: a move that fails at the end puts back the
// files already moved.

#include "score/atomic_file_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/test_files.h"

namespace melira {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

std::vector<std::string> FileNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFileSet, FailedLastMovePutsBackTheFilesMovedBefore) {
  TempDir dir;
  WriteBytes(dir / "a", "old a");
  AtomicFileSet files;
  ASSERT_TRUE(files.Write(dir / "a", "new a").ok());
  ASSERT_TRUE(files.Write(dir / "b", "new b").ok());
  ASSERT_TRUE(files.Write(dir / "c", "new c").ok());
  // Taken by a folder after its bytes were written: only the move fails.
  std::filesystem::create_directory(dir / "c");
  const FileStatus committed = files.Commit();
  EXPECT_EQ(committed.fault(), FileFault::kNotAFile);
  EXPECT_EQ(files.failed_path(), dir / "c");
  EXPECT_EQ(ReadBytes(dir / "a"), "old a");
  EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "c"));
}

TEST(AtomicFileSet, UncommittedSetLeavesNothingBehind) {
  TempDir dir;
  WriteBytes(dir / "a", "old a");
  {
    AtomicFileSet files;
    ASSERT_TRUE(files.Write(dir / "a", "new a").ok());
    ASSERT_TRUE(files.Write(dir / "b", "new b").ok());
  }
  EXPECT_EQ(ReadBytes(dir / "a"), "old a");
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace melira
