/*
 * Checks that numbers inside whole Czech messages bring the right form of the words around them.
 * Each case calls a real message function while the case list is built, and the test then looks
 * for a short fragment in the finished sentence, so the rest of the wording may change freely.
 */
#include <gtest/gtest.h>

#include <string>

#include "texts/czech_texts.h"
#include "texts/window_texts.h"

namespace melira {
namespace {

struct SentenceCase {
  const char* name;
  QString sentence;
  const char* expected;  // a part of it
};

class CountedSentence : public ::testing::TestWithParam<SentenceCase> {};

// Sets the count alone and leaves the other fields at their defaults, which is enough for the
// refusal message to choose its noun and verb.
MusicXmlResult Refused(int count) {
  MusicXmlResult result;
  result.problem_count = count;
  return result;
}

// "1 položek nemá", "o 5 oktávy", "má 5 party", "délku 7 doby": a number
// in a sentence took one form of its noun whatever the number.
TEST_P(CountedSentence, NumberTakesTheNounsFormForIt) {
  const SentenceCase& c = GetParam();
  // The whole sentence is printed on failure, as find reports no more than that the fragment is
  // absent.
  EXPECT_NE(c.sentence.toStdString().find(c.expected), std::string::npos) << c.sentence.toStdString();
}

// The verb changes with the noun: 1 and 5 items take "nemá", 3 take "nemají". For octaves the sign
// turns into a direction, so -1 reads "o 1 oktávu dolů" without a minus. Issues carry their number
// as text, and "0,25" still has to lead to "doby".
INSTANTIATE_TEST_SUITE_P(
    Messages, CountedSentence,
    ::testing::Values(
        SentenceCase{"OneItem", MusicXmlRefusal(Refused(1), {}), "1 položka nemá"},
        SentenceCase{"ThreeItems", MusicXmlRefusal(Refused(3), {}), "3 položky nemají"},
        SentenceCase{"FiveItems", MusicXmlRefusal(Refused(5), {}), "5 položek nemá"},
        SentenceCase{"LongestFromItsConstant", MusicXmlRefusal(Refused(1), {}),
                     "násobkem 0,5 doby a nejvýš 64 dob"},
        SentenceCase{"OneOctave", OctaveShiftQuestion("a.xml", -1), "o 1 oktávu dolů"},
        SentenceCase{"TwoOctaves", OctaveShiftQuestion("a.xml", 2), "o 2 oktávy nahoru"},
        SentenceCase{"FiveOctaves", OctaveShiftQuestion("a.xml", 5), "o 5 oktáv nahoru"},
        SentenceCase{"TwoParts", MusicXmlIssuesText({{MusicXmlFault::kSeveralParts, 0, 0, "2"}}),
                     "má 2 party"},
        SentenceCase{"FiveParts", MusicXmlIssuesText({{MusicXmlFault::kSeveralParts, 0, 0, "5"}}),
                     "má 5 partů"},
        SentenceCase{"WholeBeats",
                     MusicXmlIssuesText({{MusicXmlFault::kLengthNotInScore, 1, 1, "7"}}),
                     "délku 7 dob"},
        SentenceCase{"FractionOfABeat", MusicXmlIssuesText({{MusicXmlFault::kTooShort, 1, 1, "0,25"}}),
                     "délka 0,25 doby"},
        SentenceCase{"WavLimitFromItsConstants", AudioFaultText(AudioFault::kTooLong),
                     "déle než 6 hodin 45 minut"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace melira
