// The main of every Google Test binary: the code under test runs in the
// locale the environment names (LC_ALL, LC_NUMERIC, LANG...), as it does in
// the program, where QCoreApplication calls setlocale(LC_ALL, ""). A plain
// gtest main leaves the process in the "C" locale, where printf and friends
// write decimal points whatever the user's locale says. A locale that is not
// installed leaves "C", as in the program; the runs meant for the Czech one
// are kept from passing so by the czech_locale_installed test they need.

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::setlocale(LC_ALL, "");
  return RUN_ALL_TESTS();
}
