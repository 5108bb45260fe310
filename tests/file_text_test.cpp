#include "score/file_text.h"

#include <gtest/gtest.h>

#include <string>

namespace melira {
namespace {

struct DecimalCase {
  double value;
  int places;
  const char* written;
};

class Decimal : public ::testing::TestWithParam<DecimalCase> {};

// Run in the Czech locale too: a comma here makes a PDF or an SVG unreadable.
TEST_P(Decimal, IsWrittenWithAPointAndNoNegativeZero) {
  const DecimalCase& c = GetParam();
  char text[kLongestDecimal];
  EXPECT_EQ(std::string(text, WriteDecimal(c.value, c.places, text)), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, Decimal,
    ::testing::Values(DecimalCase{595.276, 3, "595.276"}, DecimalCase{841.89, 3, "841.89"},
                      DecimalCase{1.5, 3, "1.5"}, DecimalCase{3, 3, "3"},
                      DecimalCase{-0.0004, 3, "0"}, DecimalCase{-0.25, 3, "-0.25"},
                      DecimalCase{0.0005, 3, "0.001"}, DecimalCase{12, 0, "12"},
                      DecimalCase{-123456.123456, 6, "-123456.123456"}));

// A title is written into MusicXML and SVG; a control character or a lone
// ampersand in it made a file no browser or reader opens.
TEST(XmlText, HoldsOnlyWhatXmlMayCarry) {
  EXPECT_EQ(XmlText("Tichá noc"), "Tichá noc");
  EXPECT_EQ(XmlText("a<b>&c"), "a&lt;b&gt;&amp;c");
  EXPECT_EQ(XmlText("tab\there\x01"), "tab here ");
  EXPECT_EQ(XmlText("\xFF"), "\xEF\xBF\xBD");
  EXPECT_EQ(XmlText("\xEF\xBF\xBE"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace melira
