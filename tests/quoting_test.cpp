#include "texts/quoting.h"

#include <gtest/gtest.h>

#include <string>

namespace melira {
namespace {

struct ExcerptCase {
  const char* name;
  QString text;
  QString expected;
};

class Quoting : public ::testing::TestWithParam<ExcerptCase> {};

// A message quoting a whole line grew with the line; a cut in the middle of
// a character showed half of it.
TEST_P(Quoting, LongTextIsCutOnACharacterBoundaryWithAnEllipsis) {
  const ExcerptCase& c = GetParam();
  EXPECT_EQ(Excerpt(c.text).toStdString(), c.expected.toStdString());
}

const QString k40 = QString(40, u'x');
// "e" and a combining caron: one character of two code units.
const QString kE = QStringLiteral("e\u030C");
// A musical G clef, outside the BMP: one character of a surrogate pair.
const QString kClef = QStringLiteral("\U0001D11E");

INSTANTIATE_TEST_SUITE_P(
    Texts, Quoting,
    ::testing::Values(ExcerptCase{"Empty", {}, {}},
                      ExcerptCase{"ShortStaysWhole", QStringLiteral("Fis 1"), QStringLiteral("Fis 1")},
                      ExcerptCase{"LongestStaysWhole", k40, k40},
                      ExcerptCase{"OneMoreIsCut", k40 + u'y', k40 + u'…'},
                      ExcerptCase{"MarkStaysWithItsLetter", QString(39, u'x') + kE + kE,
                                  QString(39, u'x') + kE + u'…'},
                      ExcerptCase{"SurrogatePairStaysWhole", QString(39, u'x') + kClef + kClef,
                                  QString(39, u'x') + kClef + u'…'}),
    [](const auto& info) { return std::string(info.param.name); });

// Today's 10 MB line quoted whole froze the window and filled stderr.
TEST(Quoting, ScoreLineOfTenMegabytesIsQuotedShort) {
  const std::string line(10 << 20, '\x9A');  // š in windows-1250
  EXPECT_EQ(QuotedScoreText(line), QStringLiteral("„%1…“").arg(QString(40, u'š')));
  EXPECT_EQ(QuotedScoreText("Fis"), QStringLiteral("„Fis“"));
}

}  // namespace
}  // namespace melira
