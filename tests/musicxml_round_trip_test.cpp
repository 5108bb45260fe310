// A score written as MusicXML and read back is the score it was, to the byte.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/musicxml_reader.h"
#include "exchange/musicxml_writer.h"
#include "score/score_file.h"
#include "score/vocabulary.h"

namespace melira {
namespace {

// The file bytes of a score with this first line and these entries.
std::string ScoreBytes(std::string_view first_line, const std::vector<std::string>& lines) {
  std::string bytes = std::string(first_line) + "\r\n";
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The bytes of the score read from the MusicXML written from `bytes`, or
// what went wrong on the way.
std::string ThroughMusicXml(const std::string& bytes) {
  ScoreDocument document;
  if (!ParseScore(bytes, document).ok()) return "not a score";
  const MusicXmlResult written = MusicXmlOf(document, "Píseň", {.tempo_bpm = 120, .program = 73});
  if (written.problem_count > 0) return "not written";
  const MusicXmlImport read = ReadMusicXml(written.xml, false);
  if (!read.issues.empty()) return "refused: fault " + std::to_string(static_cast<int>(read.issues[0].fault));
  return SerializeScore(read.document);
}

std::vector<std::string> EveryPitchInEveryLength() {
  std::vector<std::string> lines;
  for (const std::string_view pitch : kPitchNames) {
    for (const std::string_view length : kLengths) {
      lines.push_back(std::string(pitch) + " " + std::string(length));
    }
  }
  for (const std::string_view length : kLengths) lines.push_back("pomlka " + std::string(length));
  return lines;
}

TEST(MusicXmlRoundTrip, EveryFileOfTheVocabularyComesBackByteForByte) {
  // Rests and notes over bar lines, rests side by side, a repeated pitch.
  const std::vector<std::string> crossing = {"C 1,5", "pomlka 4", "pomlka 0,5", "D 4", "D 4",
                                              "pomlka 3", "pomlka 3", "h 0,5", "pomlka 1,5",
                                              "ais 3", "pomlka 2"};
  struct Case {
    std::string first_line;
    std::vector<std::string> lines;
  };
  std::vector<Case> cases = {
      {"4/4", EveryPitchInEveryLength()},
      {"3/4", EveryPitchInEveryLength()},
      {"5/4", EveryPitchInEveryLength()},
      {"4/4", {}},
      {"", {}},
      {"\xEF\xBB\xBF" "3/4", crossing},
      {"\xEF\xBB\xBF", {"C 1"}},
  };
  for (const char* meter : {"4/4", "3/4", "5/4", "2/4", "6/8", "2/2", "3/2", "6/4", "9/8", "12/8",
                            "3/8", "1/8", "5/16", "7/16", "1/1", "32/1", "32/16"}) {
    cases.push_back({meter, crossing});
  }
  // Lines that are no meter: no <time>, the line kept in the mark.
  for (const char* line : {"", "C", "4/4 ", " 4/4", "06/8", "6/7", "0/4", "33/4", "takt \xE8\x9A",
                           "%20 <&> \t\x7F\xFF"}) {
    cases.push_back({line, crossing});
  }
  for (const Case& c : cases) {
    const std::string bytes = ScoreBytes(c.first_line, c.lines);
    EXPECT_EQ(ThroughMusicXml(bytes), bytes) << '"' << c.first_line << '"';
  }
}

TEST(MusicXmlRoundTrip, RandomMelodiesComeBackByteForByte) {
  const std::array<std::string_view, 8> meters = {"4/4", "3/4", "5/4", "6/8", "2/2", "5/16", "7/8",
                                                  "bez taktu"};
  std::mt19937 random(20260101);
  for (int melody = 0; melody < 200; ++melody) {
    std::vector<std::string> lines(random() % 60);
    for (std::string& line : lines) {
      const std::size_t pitch = random() % (kPitchNames.size() + 4);  // rests now and then
      line = std::string(pitch < kPitchNames.size() ? kPitchNames[pitch] : kRestWord) + " " +
             std::string(kLengths[random() % kLengths.size()]);
    }
    const std::string bytes =
        (random() % 8 == 0 ? "\xEF\xBB\xBF" : "") + ScoreBytes(meters[random() % meters.size()], lines);
    ASSERT_EQ(ThroughMusicXml(bytes), bytes) << "melody " << melody;
  }
}

// Rests split at every bar line and notes tied over them are counted as
// the entries they were, so the longest score reads back.
TEST(MusicXmlRoundTrip, LongestScoreWithSplitRestsReadsBackWhole) {
  std::vector<std::string> lines;
  for (int i = 0; i < kMaxEntries; ++i) lines.push_back(i % 2 == 0 ? "pomlka 4" : "Fis 4");
  const std::string bytes = ScoreBytes("3/4", lines);
  EXPECT_EQ(ThroughMusicXml(bytes), bytes);
}

}  // namespace
}  // namespace melira
