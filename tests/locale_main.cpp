// The main of every Google Test binary: the code under test runs in the
// locale the environment names (LC_ALL, LC_NUMERIC, LANG...), as it does in
// the program, where QCoreApplication calls setlocale(LC_ALL, ""). A plain
// gtest main leaves the process in the "C" locale, where printf and friends
// write decimal points whatever the user's locale says.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (std::setlocale(LC_ALL, "") == nullptr && !GTEST_FLAG_GET(list_tests)) {
    // A run meant for a locale this system lacks would quietly test "C".
    const char* asked = std::getenv("LC_ALL");
    std::fprintf(stderr, "the locale the environment names (LC_ALL=%s) is not installed\n",
                 asked != nullptr ? asked : "");
    return 1;
  }
  return RUN_ALL_TESTS();
}
