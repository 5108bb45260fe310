#ifndef MELIRA_TESTS_TEST_FILES_H_
#define MELIRA_TESTS_TEST_FILES_H_

#include <sys/fsuid.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace melira::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "melira-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    // Open to every user, as an ordinary folder is: tests that check
    // permissions as another user must reach what is inside.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::group_exec |
                                            std::filesystem::perms::others_read |
                                            std::filesystem::perms::others_exec);
  }
  ~TempDir() {
    std::error_code ignored;
    // Tests take permissions away; give them back so that removal works.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A 4/4 score of `count` entries all equal to `entry`, lines ended by CR LF.
inline std::string ScoreText(int count, std::string_view entry = "C 1") {
  std::string text = "4/4\r\n";
  for (int i = 0; i < count; ++i) text.append(entry).append("\r\n");
  return text;
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// While alive, file permissions are checked as for the user "nobody" when
// the tests run as root, who would otherwise pass every check.
class AsUnprivilegedUser {
 public:
  AsUnprivilegedUser() : was_root_(::geteuid() == 0) {
    if (was_root_) ::setfsuid(65534);
  }
  ~AsUnprivilegedUser() {
    if (was_root_) ::setfsuid(0);
  }
  AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
  AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

 private:
  bool was_root_;
};

// Takes every write permission off the folder `dir`: only root may then
// add, replace or remove a file in it.
inline void MakeReadOnly(const std::filesystem::path& dir) {
  std::filesystem::permissions(dir, std::filesystem::perms::owner_write |
                                        std::filesystem::perms::group_write |
                                        std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
}

// The names of the files in the folder `dir`, sorted.
inline std::vector<std::string> FileNamesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace melira::testing

#endif  // MELIRA_TESTS_TEST_FILES_H_
