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
using testing::FileNamesIn;
using testing::TempDir;
using testing::WriteBytes;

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
  EXPECT_EQ(FileNamesIn(dir.path()), (std::vector<std::string>{"a", "c"}));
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
  EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace melira
