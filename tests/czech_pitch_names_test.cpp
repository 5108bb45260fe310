/*
 * Pins the Czech names of tones, built either from an English letter, an alteration in semitones
 * and a scientific octave, or from a step on the score's own pitch scale.
 */
#include "music/czech_pitch_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score/vocabulary.h"

namespace melira {
namespace {

TEST(CzechToneName, NotEnglishLettersNorScientificOctaves) {
  struct Case {
    char letter;
    int alter;
    int octave;
    const char* name;
  };
  // English B is h and B flat is b. Scientific octave 4 gets the number 1, so E flat in octave 5
  // is es2; octave 3 has no number, octave 2 takes a capital, and octaves 1 and 0 a capital with 1
  // and 2.
  const std::vector<Case> cases = {
      {'C', 0, 4, "c1"},   {'B', -1, 4, "b1"},  {'B', 0, 3, "h"},    {'B', -1, 3, "b"},
      {'E', -1, 5, "es2"}, {'A', -1, 4, "as1"}, {'D', -1, 4, "des1"}, {'F', 1, 6, "fis3"},
      {'B', 1, 4, "his1"}, {'E', 1, 4, "eis1"}, {'E', -2, 4, "eses1"}, {'A', -2, 4, "asas1"},
      {'B', -2, 4, "heses1"}, {'C', 2, 4, "cisis1"}, {'G', 0, 2, "G"}, {'A', -1, 2, "As"},
      {'B', -1, 2, "B"},   {'C', 0, 1, "C1"},   {'C', 0, 0, "C2"},   {'C', 0, 8, "c5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CzechToneName(c.letter, c.alter, c.octave), c.name)
        << c.letter << ' ' << c.alter << ' ' << c.octave;
  }
}

TEST(CzechToneName, ScorePitchesAreTheOneAndTwoStrokeOctaves) {
  std::vector<std::string> names;
  // The list holds 24 names, so this also requires kHighestPitchStep to be 23.
  for (int step = 0; step <= kHighestPitchStep; ++step) names.push_back(CzechToneNameOfStep(step));
  const std::vector<std::string> expected = {
      "c1", "cis1", "d1", "dis1", "e1", "f1", "fis1", "g1", "gis1", "a1", "ais1", "h1",
      "c2", "cis2", "d2", "dis2", "e2", "f2", "fis2", "g2", "gis2", "a2", "ais2", "h2"};
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace melira
