/*
 * Checks two lookups that go by exact text: StaffHeight for a pitch name and RestOffset for the
 * length of a rest. Both suites share HeightCase, and in both a text outside the vocabulary gives
 * 0, down to a stray space or a different case.
 */
#include "music/staff_heights.h"

#include <gtest/gtest.h>

#include <string>

namespace melira {
namespace {

using namespace std::string_literals;

struct HeightCase {
  // A std::string, not a char pointer, so that the case with a NUL after the C keeps its second
  // character and is not taken for a plain C.
  std::string text;
  int height;
};

// Each natural note stands 50 above the one before, from C at 50 to h at 700; a sharp shares the
// height of its natural, so Cis is 50 like C.
class PitchHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(PitchHeight, MatchesStaffPlace) {
  EXPECT_EQ(StaffHeight(GetParam().text), GetParam().height) << '"' << GetParam().text << '"';
}

// Every name, and the texts that only look like one.
INSTANTIATE_TEST_SUITE_P(
    StaffHeights, PitchHeight,
    ::testing::Values(HeightCase{"C", 50}, HeightCase{"Cis", 50}, HeightCase{"D", 100},
                      HeightCase{"Dis", 100}, HeightCase{"E", 150}, HeightCase{"F", 200},
                      HeightCase{"Fis", 200}, HeightCase{"G", 250}, HeightCase{"Gis", 250},
                      HeightCase{"A", 300}, HeightCase{"Ais", 300}, HeightCase{"H", 350},
                      HeightCase{"c", 400}, HeightCase{"cis", 400}, HeightCase{"d", 450},
                      HeightCase{"dis", 450}, HeightCase{"e", 500}, HeightCase{"f", 550},
                      HeightCase{"fis", 550}, HeightCase{"g", 600}, HeightCase{"gis", 600},
                      HeightCase{"a", 650}, HeightCase{"ais", 650}, HeightCase{"h", 700},
                      HeightCase{"pomlka", 0}, HeightCase{"", 0}, HeightCase{"CIS", 0},
                      HeightCase{"Cis ", 0}, HeightCase{" C", 0}, HeightCase{"B", 0},
                      HeightCase{"1,5", 0}, HeightCase{"C\0"s, 0}));

class RestPicture : public ::testing::TestWithParam<HeightCase> {};

TEST_P(RestPicture, OffsetMatchesItsPlace) {
  EXPECT_EQ(RestOffset(GetParam().text), GetParam().height)
      << '"' << GetParam().text << '"';
}

// The comma is the decimal sign: "1,5" gives 100, "1.5" gives 0.
INSTANTIATE_TEST_SUITE_P(
    StaffHeights, RestPicture,
    ::testing::Values(HeightCase{"0,5", 100}, HeightCase{"1", 100}, HeightCase{"1,5", 100},
                      HeightCase{"2", -20}, HeightCase{"3", -20}, HeightCase{"4", 30},
                      HeightCase{"1.5", 0}, HeightCase{"8", 0}, HeightCase{"", 0},
                      HeightCase{"C", 0}, HeightCase{" 1", 0}));

}  // namespace
}  // namespace melira
