/*
 * Checks the Czech wording of MusicXML import results: a list of changes turns into one clause per
 * change, in the same order, and an issue into one line naming bar, note, tone and range.
 */
#include "texts/import_texts.h"

#include <gtest/gtest.h>

#include <vector>

#include "texts/czech_texts.h"

namespace melira {
namespace {

using Kind = MusicXmlChangeKind;

TEST(ImportTexts, ChangeClausesSayWhichWayAndWhereFirst) {
  // After the kind come the bar and the semitones, negative for lower. The amounts 2, 7 and 1
  // cover the Czech forms půltóny, půltónů and půltón.
  const std::vector<MusicXmlChange> changes = {
      {Kind::kTransposingInstrument, 1, -2},
      {Kind::kTransposingInstrument, 4, 7},
      {Kind::kTransposingInstrument, 2, -1},
      {Kind::kTitle, 0},
  };
  const QStringList expected = {
      "part je pro transponující nástroj (zní o 2 půltóny níž): noty jsou v zapsané výšce, ne ve "
      "znějící (poprvé v taktu 1)",
      "part je pro transponující nástroj (zní o 7 půltónů výš): noty jsou v zapsané výšce, ne ve "
      "znějící (poprvé v taktu 4)",
      "part je pro transponující nástroj (zní o 1 půltón níž): noty jsou v zapsané výšce, ne ve "
      "znějící (poprvé v taktu 2)",
      "název skladby je vynechán, partitura se jmenuje podle souboru",
  };
  EXPECT_EQ(MusicXmlChangeClauses(changes), expected);
}

TEST(ImportTexts, OutOfRangeNamesToneAndRangeTheSameCzechWay) {
  const QString text = MusicXmlIssuesText({{MusicXmlFault::kOutOfRange, 3, 2, "b"}});
  EXPECT_EQ(text, "takt 3, nota 2: tón b leží mimo rozsah c1 až h2");
}

}  // namespace
}  // namespace melira
