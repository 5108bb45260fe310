// A score written as MusicXML and read back is the score it was, to the byte.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/musicxml_reader.h"
#include "exchange/musicxml_writer.h"
#include "score/score_file.h"
#include "score/vocabulary.h"
#include "tests/test_files.h"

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

// The writer takes any multiple of 0,5 beat and ties or splits the notes it
// needs; the pieces of one entry read back as that entry, whatever their
// sum, and a repeated tied pitch stays two entries.
TEST(MusicXmlRoundTrip, EntriesOfLengthsNoScoreLengthHoldsComeBackWhole) {
  const std::vector<std::string> lines = {
      "C 8",   "C 8",        "D 1",         "D 6",     "E 2,5",    "F 3,5", "G 5",
      "a 7,5", "pomlka 7,5", "pomlka 13,5", "ais 0,5", "pomlka 5", "h 64",  "pomlka 64"};
  for (const char* meter : {"4/4", "3/4", "6/8", "5/16", "bez taktu"}) {
    const std::string bytes = ScoreBytes(meter, lines);
    EXPECT_EQ(ThroughMusicXml(bytes), bytes) << meter;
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

// `xml` with `text` put in before the first (or, when `last`, after the
// last) `at`.
std::string Inserted(std::string xml, std::string_view at, std::string_view text,
                     bool last = false) {
  const std::size_t found = last ? xml.rfind(at) + at.size() : xml.find(at);
  return xml.insert(found, text);
}

// MuseScore 3 rewrites our file with its own layout, which is no change;
// the markings a musician added in it are named, so Save keeps the file.
TEST(MusicXmlRoundTrip, MuseScoreRewriteNamesAddedMarkingsAndNoLayout) {
  using Kind = MusicXmlChangeKind;
  ScoreDocument document;
  ASSERT_TRUE(
      ParseScore(ScoreBytes("3/4", {"C 1", "D 2", "E 3", "pomlka 1", "Fis 2"}), document).ok());
  const std::string ours = MusicXmlOf(document, "Píseň").xml;
  std::string marked =
      Inserted(ours, "    <encoding>", "    <creator type=\"composer\">Jan Novák</creator>\n");
  marked = Inserted(marked, "      <note>",
                    "      <direction><direction-type><dynamics><p/></dynamics></direction-type>"
                    "</direction>\n      <direction><direction-type><words>zvolna</words>"
                    "</direction-type></direction>\n");
  marked = Inserted(marked, "        <voice>",
                    "        <notations><slur type=\"start\"/></notations>\n");
  marked = Inserted(marked, "</type>\n",
                    "        <notations><slur type=\"stop\"/><fermata/></notations>\n", true);
  struct Case {
    const char* name;
    std::string xml;
    std::vector<MusicXmlChange> changes;
  };
  const std::vector<Case> cases = {
      {"as Melira wrote it", ours, {}},
      {"with markings added",
       marked,
       {{Kind::kDynamicsAndWords, 1}, {Kind::kArticulations, 1}, {Kind::kCredits, 0}}},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const std::string in = dir / "in.musicxml";
    const std::string out = dir / "out.musicxml";
    testing::WriteBytes(in, c.xml);
    QProcess mscore;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    mscore.setProcessEnvironment(environment);
    mscore.start(QStringLiteral("mscore3"),
                 {QStringLiteral("-o"), QString::fromStdString(out), QString::fromStdString(in)});
    ASSERT_TRUE(mscore.waitForStarted()) << "mscore3 (Debian package musescore3) is not installed";
    ASSERT_TRUE(mscore.waitForFinished(120000)) << c.name;
    ASSERT_EQ(mscore.exitCode(), 0) << c.name << mscore.readAllStandardError().toStdString();
    const MusicXmlImport read = ReadMusicXml(testing::ReadBytes(out), false, 0, "Píseň");
    EXPECT_EQ(read.issues, std::vector<MusicXmlIssue>{}) << c.name;
    EXPECT_EQ(read.changes, c.changes) << c.name;
    EXPECT_EQ(read.KeptEverything(), c.changes.empty()) << c.name;
  }
}

}  // namespace
}  // namespace melira
