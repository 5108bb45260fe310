/*
 * Checks the text made by MusicXmlOf by parsing it back into short plain strings and comparing
 * those with literals in tables of cases. Read walks the XML once, hands <part> to ReadMeasures,
 * which passes notes, attributes and directions to readers of their own, and gathers the result in
 * one Reading. Each of these helpers starts on its element's start tag and has to leave the parser
 * on the matching end tag, or the loop that called it loses its place. Two tests run musicxml2ly
 * and MuseScore as separate processes instead, so those programs must be installed.
 */
#include "exchange/musicxml_writer.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "score/score_file.h"
#include "tests/test_files.h"

namespace melira {
namespace {

// What a MusicXML reader finds in the text, in a form a test can compare.
struct Reading {
  // Text that only the last check in Read fills in, so the other fields may hold what was read
  // before the fault.
  std::string error;  // the parser's complaint; empty when the XML is well formed
  std::string doctype;
  std::string version;
  // Stays empty when there is no <work-title>, which the title test must tell apart from a title
  // that is present.
  std::optional<std::string> title;
  // "P1 Melodie, instrument P1-I1 Klavír, midi P1-I1 channel 1 program 1"
  std::string part_list;
  // The ids of the <part> elements run together, so a second part would show as extra text after
  // "P1".
  std::string part_id;
  // The measures holding <attributes>: "m1: divisions 2, key 0, time 4/4, clef G2".
  std::string attributes;
  // The measures holding a <direction>: "m1: metronome quarter 90, sound 90".
  std::string directions;
  // Each measure by its number ("m1", "m1 implicit"), its notes as
  // "F#4 q. sharp tie-start" or "rest q id r2-1": pitch, type (w h q e s)
  // with a dot each, the accidental, the ties, the id.
  // A note whose <duration> disagrees with its type, or whose <tie> and
  // <tied> disagree, says so, so that no expected text can match it.
  std::string measures;
};

// Leaves the parser on the end tag. A child element inside is an error to readElementText by
// default, so unexpected nesting ends up in Reading::error.
std::string Text(QXmlStreamReader& xml) { return xml.readElementText().toStdString(); }

// Gives an empty string for an attribute that is not there. It reads the current start tag, so it
// has to be called before the parser moves on to a child.
std::string Attribute(const QXmlStreamReader& xml, const char* name) {
  return xml.attributes().value(QString::fromLatin1(name)).toString().toStdString();
}

// `divisions` is 2 or 4.
std::string ReadNote(QXmlStreamReader& xml, int divisions) {
  // Taken before the loop, because the attributes of <note> are out of reach once the first child
  // is read.
  const std::string id = Attribute(xml, "id");
  std::string pitch;
  std::string step;
  std::string alter;
  std::string octave;
  std::string type;
  std::string accidental;
  int duration = 0;
  int dots = 0;
  std::string ties;
  std::string tieds;
  // Ends at </note>. Each branch has to consume its child up to the end tag, by Text or
  // skipCurrentElement, or the next round would descend into that child.
  while (xml.readNextStartElement()) {
    // Refers to the parser's current token and owns no copy, so it is compared only before a
    // branch reads further.
    const auto name = xml.name();
    if (name == u"pitch") {
      while (xml.readNextStartElement()) {
        if (xml.name() == u"step")
          step = Text(xml);
        else if (xml.name() == u"alter")
          alter = Text(xml);
        else if (xml.name() == u"octave")
          octave = Text(xml);
        else
          xml.skipCurrentElement();
      }
      // Step "F", alter "1" and octave "4" give "F#4"; without <alter> it is "F4". Any other alter
      // is spelled out, as in "B(alter -1)4", which no expected text contains.
      pitch = step + (alter.empty() ? "" : alter == "1" ? "#" : "(alter " + alter + ")") + octave;
    } else if (name == u"rest") {
      pitch = "rest";
      xml.skipCurrentElement();
    } else if (name == u"duration") {
      duration = std::stoi(Text(xml));
    } else if (name == u"tie") {
      // A piece tied on both sides has two <tie> elements. They are kept in file order, so the
      // middle piece of A 7 in 3/4 reads " tie-stop tie-start".
      ties += " tie-" + Attribute(xml, "type");
      xml.skipCurrentElement();
    } else if (name == u"type") {
      type = Text(xml);
    } else if (name == u"dot") {
      ++dots;
      xml.skipCurrentElement();
    } else if (name == u"accidental") {
      accidental = " " + Text(xml);
    } else if (name == u"notations") {
      while (xml.readNextStartElement()) {
        // Built in the same form as `ties`, so the two can be compared as plain strings, order
        // included. Other notations are skipped.
        if (xml.name() == u"tied") tieds += " tie-" + Attribute(xml, "type");
        xml.skipCurrentElement();
      }
    } else {
      xml.skipCurrentElement();
    }
  }
  // Values are counted in sixteenths, the shortest type known here, so that undotted values and
  // the dotted ones in these tests stay whole numbers.
  static constexpr std::array<std::pair<std::string_view, int>, 5> kSixteenthsOfType = {
      {{"whole", 16}, {"half", 8}, {"quarter", 4}, {"eighth", 2}, {"16th", 1}}};
  std::string note = pitch + " ";
  int sixteenths = 0;
  for (const auto& [name, value] : kSixteenthsOfType) {
    if (type == name) {
      // The first letter serves for w, h, q and e; "16th" would give a '1', hence its own letter.
      note += name == "16th" ? 's' : name.front();
      sixteenths = value;
    }
  }
  // Nothing in the table matched, or <type> was missing. The text says so, and a nonzero duration
  // will then also be reported as disagreeing below.
  if (sixteenths == 0) note += "type " + type;
  for (int i = 0; i < dots; ++i) {
    note += '.';
    // A dot adds half the value: a dotted quarter is 4 * 3 / 2 = 6 sixteenths, a dotted half 12.
    sixteenths = sixteenths * 3 / 2;
  }
  note += accidental + ties;
  if (!id.empty()) note += " id " + id;
  // <duration> counts divisions of a quarter, and a quarter is 4 sixteenths. With 2 divisions a
  // dotted quarter lasts 3, and 3 * 4 / 2 = 6 matches its type; with 4 divisions a sixteenth lasts
  // 1, and 1 * 4 / 4 = 1. Both divisors go into 4, so nothing is lost in rounding.
  if (duration * 4 / divisions != sixteenths) note += " duration " + std::to_string(duration);
  if (ties != tieds) note += " tied" + tieds;
  return note;
}

// Lists the attributes in file order and stores the new `divisions` for the caller, whose later
// notes are measured by it.
std::string ReadAttributes(QXmlStreamReader& xml, int& divisions) {
  std::vector<std::string> parts;
  while (xml.readNextStartElement()) {
    const std::string name = xml.name().toString().toStdString();
    if (name == "divisions") {
      parts.push_back("divisions " + Text(xml));
      // The 10 skips the word "divisions" and its blank, leaving the number.
      divisions = std::stoi(parts.back().substr(10));
      continue;
    }
    // The texts of the children in order: beats and beat-type for <time>, sign and line for
    // <clef>, so "G" and "2" become "G2". A missing child makes at() throw, which fails the test
    // instead of reading past the end. Elements of other names are read through and dropped.
    std::vector<std::string> children;
    while (xml.readNextStartElement()) children.push_back(Text(xml));
    if (name == "key") parts.push_back("key " + children.at(0));
    if (name == "time") parts.push_back("time " + children.at(0) + "/" + children.at(1));
    if (name == "clef") parts.push_back("clef " + children.at(0) + children.at(1));
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// Joins what the direction shows with what it sounds, in file order: a <metronome> holding
// "quarter" and "90", followed by <sound tempo="90">, gives "metronome quarter 90, sound 90".
std::string ReadDirection(QXmlStreamReader& xml) {
  std::string text;
  while (xml.readNextStartElement()) {
    if (xml.name() == u"sound") {
      text += ", sound " + Attribute(xml, "tempo");
      xml.skipCurrentElement();
    } else if (xml.name() == u"direction-type") {
      while (xml.readNextStartElement()) {
        text += xml.name().toString().toStdString();
        while (xml.readNextStartElement()) text += " " + Text(xml);
      }
    } else {
      xml.skipCurrentElement();
    }
  }
  return text;
}

void ReadMeasures(QXmlStreamReader& xml, Reading& reading) {
  // Kept outside the measure loop because MusicXML divisions hold until they are changed; a value
  // set in the first measure counts for the later ones too.
  int divisions = 2;
  while (xml.readNextStartElement()) {
    if (xml.name() != u"measure") {
      xml.skipCurrentElement();
      continue;
    }
    const std::string implicit = Attribute(xml, "implicit") == "yes" ? " implicit" : "";
    const std::string measure = "m" + Attribute(xml, "number") + implicit;
    std::string notes;
    while (xml.readNextStartElement()) {
      if (xml.name() == u"note") {
        // The blank comes with the first note and not with the colon, so a measure without notes
        // reads "m1 implicit:" with nothing after it.
        notes += (notes.empty() ? " " : ", ") + ReadNote(xml, divisions);
      } else if (xml.name() == u"attributes") {
        reading.attributes += (reading.attributes.empty() ? "" : " | ") + measure + ": " +
                              ReadAttributes(xml, divisions);
      } else if (xml.name() == u"direction") {
        reading.directions +=
            (reading.directions.empty() ? "" : " | ") + measure + ": " + ReadDirection(xml);
      } else {
        // Anything else in a measure is named in the text, so an element the expected strings do
        // not foresee makes the comparison fail instead of passing unseen.
        notes += " <" + xml.name().toString().toStdString() + ">";
        xml.skipCurrentElement();
      }
    }
    reading.measures += (reading.measures.empty() ? "" : " | ") + measure + ":" + notes;
  }
}

// Reads the whole text into a Reading. Faults in the XML do not throw; they are left in `error`,
// which the callers check.
Reading Read(const std::string& text) {
  Reading reading;
  QXmlStreamReader xml(QByteArray::fromStdString(text));
  // atEnd() is also true after a parse error, so malformed text ends the loop.
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isDTD()) {
      reading.doctype =
          xml.dtdName().toString().toStdString() + " " + xml.dtdPublicId().toString().toStdString();
    } else if (xml.isStartElement() && xml.name() == u"score-partwise") {
      reading.version = Attribute(xml, "version");
      while (xml.readNextStartElement()) {
        if (xml.name() == u"work") {
          while (xml.readNextStartElement()) {
            if (xml.name() == u"work-title")
              reading.title = Text(xml);
            else
              xml.skipCurrentElement();
          }
        } else if (xml.name() == u"part-list") {
          while (xml.readNextStartElement()) {
            reading.part_list += Attribute(xml, "id");
            while (xml.readNextStartElement()) {
              if (xml.name() == u"part-name") {
                reading.part_list += " " + Text(xml);
              } else if (xml.name() == u"score-instrument" || xml.name() == u"midi-instrument") {
                reading.part_list += xml.name() == u"score-instrument" ? ", instrument " : ", midi ";
                reading.part_list += Attribute(xml, "id");
                while (xml.readNextStartElement()) {
                  const std::string name = xml.name().toString().toStdString();
                  // Drops the part of the name up to the hyphen: "midi-channel" becomes "channel"
                  // and "instrument-name" becomes "name". A name without a hyphen stays whole,
                  // since npos + 1 wraps round to 0.
                  reading.part_list += " " + name.substr(name.find('-') + 1) + " " + Text(xml);
                }
              } else {
                xml.skipCurrentElement();
              }
            }
          }
        } else if (xml.name() == u"part") {
          reading.part_id += Attribute(xml, "id");
          ReadMeasures(xml, reading);
        } else {
          xml.skipCurrentElement();
        }
      }
    }
  }
  // Asked last, because an error found inside any of the nested readers stays set on the parser
  // and makes their loops run out.
  if (xml.hasError()) reading.error = xml.errorString().toStdString();
  return reading;
}

// Entries pair a pitch with a length in quarter notes, written with a decimal comma: {"C", "1,5"}
// is a dotted quarter whatever the meter.
ScoreDocument Melody(std::string time_signature, std::vector<Entry> entries) {
  return ScoreDocument{std::move(time_signature), std::move(entries), false};
}

// The notes of a melody as written, read back measure by measure.
std::string MeasuresOf(const ScoreDocument& document) {
  // The checks here are EXPECTs, so a failure is recorded and the caller still compares the
  // measures and names its case.
  const MusicXmlResult result = MusicXmlOf(document, "");
  EXPECT_EQ(result.problem_count, 0);
  const Reading reading = Read(result.xml);
  EXPECT_EQ(reading.error, "");
  return reading.measures;
}

// `measures` is the expected text in the form of Reading::measures.
struct MeasuresCase {
  const char* name;
  ScoreDocument melody;
  const char* measures;
};

// An entry that needs several notes carries ids made of its number and the piece's number, both
// from 1: "n2-1" is the first piece of the second entry, with an r in place of the n for rests. An
// entry written as a single note or rest has no id. This is what tells one split rest, r2-1 and
// r2-2, from two rests standing side by side, as rests have no ties to join them.
TEST(MusicXmlOf, NotesFillMeasuresAndAreSplitAndTiedAtBarLines) {
  // In the 5/16 case a bar lasts 1,25 quarters. C and D fill 1, so E gets a sixteenth before the
  // bar line and a sixteenth after it. The rest of 1,5 then finds 1 left in the second bar, takes
  // a quarter there and leaves an eighth for the third.
  const std::vector<MeasuresCase> cases = {
      {"short last measure",
       Melody("4/4", {{"C", "1"}, {"D", "1"}, {"E", "1"}, {"F", "1"}, {"G", "1"}}),
       "m1: C4 q, D4 q, E4 q, F4 q | m2: G4 q"},
      {"melody ending on a bar line opens no empty measure", Melody("4/4", {{"C", "4"}}),
       "m1: C4 w"},
      {"an eighth and a half tie over as eighth and quarter",
       Melody("4/4", {{"C", "3,5"}, {"D", "1,5"}, {"E", "1"}}),
       "m1: C4 h. tie-start id n1-1, C4 e tie-stop id n1-2, D4 e tie-start id n2-1 | "
       "m2: D4 q tie-stop id n2-2, E4 q"},
      {"3/4 measures", Melody("3/4", {{"E", "2"}, {"G", "2"}, {"A", "2"}}),
       "m1: E4 h, G4 q tie-start id n2-1 | m2: G4 q tie-stop id n2-2, A4 h"},
      {"5/4 measure holds a whole and a quarter tied", Melody("5/4", {{"c", "5"}, {"d", "1"}}),
       "m1: C5 w tie-start id n1-1, C5 q tie-stop id n1-2 | m2: D5 q"},
      {"note over two bar lines", Melody("3/4", {{"A", "7"}}),
       "m1: A4 h. tie-start id n1-1 | m2: A4 h. tie-stop tie-start id n1-2 | "
       "m3: A4 q tie-stop id n1-3"},
      {"dotted values and eighths stay single notes",
       Melody("4/4",
              {{"C", "1,5"}, {"D", "0,5"}, {"E", "2"}, {"F", "3"}, {"G", "0,5"}, {"A", "0,5"}}),
       "m1: C4 q., D4 e, E4 h | m2: F4 h., G4 e, A4 e"},
      {"lengths without a single value are the longest values tied",
       Melody("4/4", {{"C", "0,5"}, {"D", "3,5"}, {"E", "2,5"}}),
       "m1: C4 e, D4 h. tie-start id n2-1, D4 e tie-stop id n2-2 | "
       "m2: E4 h tie-start id n3-1, E4 e tie-stop id n3-2"},
      {"rests are split without ties, each piece marked as one rest's",
       Melody("4/4", {{"C", "3"}, {"pomlka", "2"}, {"D", "1"}}),
       "m1: C4 h., rest q id r2-1 | m2: rest q id r2-2, D4 q"},
      {"a rest split inside a measure is marked too", Melody("4/4", {{"pomlka", "2,5"}}),
       "m1: rest h id r1-1, rest e id r1-2"},
      {"neighbouring whole rests are not marked",
       Melody("4/4", {{"pomlka", "4"}, {"pomlka", "0,5"}}), "m1: rest w | m2: rest e"},
      {"length texts count by their value", Melody("4/4", {{"C", "2,50"}, {"D", "1,5"}}),
       "m1: C4 h tie-start id n1-1, C4 e tie-stop id n1-2, D4 q."},
      {"names spell the two octaves",
       Melody("4/4", {{"C", "0,5"},
                      {"Dis", "0,5"},
                      {"H", "0,5"},
                      {"c", "0,5"},
                      {"gis", "0,5"},
                      {"ais", "0,5"},
                      {"h", "1"}}),
       "m1: C4 e, D#4 e sharp, B4 e, C5 e, G#5 e sharp, A#5 e sharp, B5 q"},
      {"6/8 measures last three quarters", Melody("6/8", {{"C", "2"}, {"D", "2"}, {"E", "2"}}),
       "m1: C4 h, D4 q tie-start id n2-1 | m2: D4 q tie-stop id n2-2, E4 h"},
      {"2/2 measures last four quarters", Melody("2/2", {{"C", "3"}, {"D", "2"}}),
       "m1: C4 h., D4 q tie-start id n2-1 | m2: D4 q tie-stop id n2-2"},
      {"3/8 measures hold a dotted quarter", Melody("3/8", {{"C", "1"}, {"D", "1"}}),
       "m1: C4 q, D4 e tie-start id n2-1 | m2: D4 e tie-stop id n2-2"},
      {"5/16 bars split eighths into sixteenths",
       Melody("5/16", {{"C", "0,5"}, {"D", "0,5"}, {"E", "0,5"}, {"pomlka", "1,5"}}),
       "m1: C4 e, D4 e, E4 s tie-start id n3-1 | m2: E4 s tie-stop id n3-2, rest q id r4-1 | "
       "m3: rest e id r4-2"},
      {"no meter line: 4-beat measures", Melody("C", {{"C", "3"}, {"D", "2"}, {"E", "4"}}),
       "m1: C4 h., D4 q tie-start id n2-1 | m2: D4 q tie-stop id n2-2, E4 h. tie-start id n3-1 | "
       "m3: E4 q tie-stop id n3-2"},
      {"empty melody is one empty pickup measure", Melody("4/4", {}), "m1 implicit:"},
  };
  for (const MeasuresCase& c : cases) EXPECT_EQ(MeasuresOf(c.melody), c.measures) << c.name;
}

// A sign is expected when the pitch differs from what its staff position last showed in this
// measure, starting from natural at each bar line. A tied continuation shows no sign itself, yet
// it matters to what follows: with C 3, Fis 2, F 1 in 4/4 the F sharp is tied into the second
// measure, and the F after it gets a natural although that measure shows no sharp. A second Fis in
// its place shows its sharp again.
TEST(MusicXmlOf, AccidentalShownWhereTheReaderWouldOtherwiseMisreadThePitch) {
  const std::vector<MeasuresCase> cases = {
      {"second sharp in a measure needs none", Melody("4/4", {{"Fis", "1"}, {"Fis", "1"}}),
       "m1: F#4 q sharp, F#4 q"},
      {"natural after a sharp", Melody("4/4", {{"Fis", "1"}, {"F", "1"}, {"Fis", "1"}, {"F", "1"}}),
       "m1: F#4 q sharp, F4 q natural, F#4 q sharp, F4 q natural"},
      {"natural without a sharp before it needs none", Melody("4/4", {{"F", "1"}, {"F", "1"}}),
       "m1: F4 q, F4 q"},
      {"a new measure forgets the sharp", Melody("4/4", {{"Cis", "4"}, {"Cis", "1"}, {"C", "1"}}),
       "m1: C#4 w sharp | m2: C#4 q sharp, C4 q natural"},
      {"each octave is its own staff position",
       Melody("4/4", {{"Gis", "1"}, {"gis", "1"}, {"G", "1"}}),
       "m1: G#4 q sharp, G#5 q sharp, G4 q natural"},
      {"neighbouring letters do not share",
       Melody("4/4", {{"Cis", "1"}, {"D", "1"}, {"Dis", "1"}, {"C", "1"}}),
       "m1: C#4 q sharp, D4 q, D#4 q sharp, C4 q natural"},
      {"tied part in the same measure shows none", Melody("4/4", {{"C", "0,5"}, {"Ais", "3,5"}}),
       "m1: C4 e, A#4 h. sharp tie-start id n2-1, A#4 e tie-stop id n2-2"},
      {"sharp tied over the bar: next sharp shows its own",
       Melody("4/4", {{"C", "3"}, {"Fis", "2"}, {"Fis", "1"}}),
       "m1: C4 h., F#4 q sharp tie-start id n2-1 | m2: F#4 q tie-stop id n2-2, F#4 q sharp"},
      {"sharp tied over the bar: next natural shows its own",
       Melody("4/4", {{"C", "3"}, {"Fis", "2"}, {"F", "1"}}),
       "m1: C4 h., F#4 q sharp tie-start id n2-1 | m2: F#4 q tie-stop id n2-2, F4 q natural"},
      {"natural tied over the bar leaves the position natural",
       Melody("4/4", {{"C", "3"}, {"F", "2"}, {"F", "1"}}),
       "m1: C4 h., F4 q tie-start id n2-1 | m2: F4 q tie-stop id n2-2, F4 q"},
      {"rests between do not reset", Melody("4/4", {{"Fis", "1"}, {"pomlka", "1"}, {"Fis", "1"}}),
       "m1: F#4 q sharp, rest q, F#4 q"},
  };
  for (const MeasuresCase& c : cases) EXPECT_EQ(MeasuresOf(c.melody), c.measures) << c.name;
}

TEST(MusicXmlOf, HeaderDeclaresOneTrebleStaffWithItsTimeSignature) {
  struct Case {
    const char* time_signature;
    const char* attributes;
  };
  // A meter in sixteenths needs 4 divisions, since with 2 a sixteenth would last half a unit. A
  // line that is not exactly a meter, even "4/4 " with its trailing blank, yields no time at all.
  const std::vector<Case> cases = {
      {"4/4", "m1: divisions 2, key 0, time 4/4, clef G2"},
      {"3/4", "m1: divisions 2, key 0, time 3/4, clef G2"},
      {"5/4", "m1: divisions 2, key 0, time 5/4, clef G2"},
      {"6/8", "m1: divisions 2, key 0, time 6/8, clef G2"},
      {"2/2", "m1: divisions 2, key 0, time 2/2, clef G2"},
      {"9/8", "m1: divisions 2, key 0, time 9/8, clef G2"},
      {"7/16", "m1: divisions 4, key 0, time 7/16, clef G2"},
      {"C", "m1: divisions 2, key 0, clef G2"},
      {"", "m1: divisions 2, key 0, clef G2"},
      {"4/4 ", "m1: divisions 2, key 0, clef G2"},
  };
  for (const Case& c : cases) {
    // Eight quarters fill more than one measure in each of these meters, so attributes repeated in
    // a later measure would show up after a " | ".
    const Reading reading =
        Read(MusicXmlOf(Melody(c.time_signature, {{"C", "4"}, {"D", "4"}}), "").xml);
    EXPECT_EQ(reading.error, "") << c.time_signature;
    EXPECT_EQ(reading.doctype, "score-partwise -//Recordare//DTD MusicXML 4.0 Partwise//EN");
    EXPECT_EQ(reading.version, "4.0");
    EXPECT_EQ(reading.part_list,
              "P1 Melodie, instrument P1-I1 name Klavír, midi P1-I1 channel 1 program 1");
    EXPECT_EQ(reading.part_id, "P1");
    EXPECT_EQ(reading.attributes, c.attributes) << c.time_signature;
  }
}

TEST(MusicXmlOf, TempoAndInstrumentOfThePlaybackSettingsAreWritten) {
  struct Case {
    PlaybackSettings settings;
    const char* part_list;
    const char* directions;
  };
  // Programs are counted from 0 in the settings and from 1 in the file, so 73 is written as 74.
  // Values out of range are clamped: tempo 0 becomes 1, and program 300 becomes 128. A program
  // without a name of its own here, such as 5, takes the name "Melodie".
  const std::vector<Case> cases = {
      {{}, "P1 Melodie, instrument P1-I1 name Klavír, midi P1-I1 channel 1 program 1",
       "m1: metronome quarter 90, sound 90"},
      {{.tempo_bpm = 120, .program = 73},
       "P1 Melodie, instrument P1-I1 name Flétna, midi P1-I1 channel 1 program 74",
       "m1: metronome quarter 120, sound 120"},
      {{.tempo_bpm = 0, .program = 5},
       "P1 Melodie, instrument P1-I1 name Melodie, midi P1-I1 channel 1 program 6",
       "m1: metronome quarter 1, sound 1"},
      {{.tempo_bpm = 240, .program = 300},
       "P1 Melodie, instrument P1-I1 name Melodie, midi P1-I1 channel 1 program 128",
       "m1: metronome quarter 240, sound 240"},
  };
  for (const Case& c : cases) {
    const Reading reading =
        Read(MusicXmlOf(Melody("3/4", {{"C", "4"}}), "", c.settings).xml);
    EXPECT_EQ(reading.error, "");
    EXPECT_EQ(reading.part_list, c.part_list);
    EXPECT_EQ(reading.directions, c.directions);
  }
}

TEST(MusicXmlOf, TitleReadsBackAsGivenWhateverItsCharacters) {
  struct Case {
    std::string title;
    std::optional<std::string> read;
  };
  // Characters that cannot stand in the title are replaced one for one: tab, CR, LF and \x01 each
  // become a blank, hence the two blanks for "\r\n". The invalid byte \xFF and the noncharacter
  // U+FFFF become U+FFFD. The literal is broken before "character" because its c would otherwise
  // be read as another digit of the \xBF escape.
  const std::vector<Case> cases = {
      {"Tom & <Jerry>", "Tom & <Jerry>"},
      {"]]> &amp; \"'", "]]> &amp; \"'"},
      {"Píseň o čase", "Píseň o čase"},
      {"line\tand\r\nline\x01", "line and  line "},
      {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
      {"no\xEF\xBF\xBF"
       "character",
       "no\xEF\xBF\xBD"
       "character"},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const Reading reading = Read(MusicXmlOf(Melody("4/4", {{"C", "1"}}), c.title).xml);
    EXPECT_EQ(reading.error, "") << c.title;
    EXPECT_EQ(reading.title, c.read) << c.title;
  }
}

TEST(MusicXmlOf, RefusesUnknownPitchesAndUnwritableLengthsListingTheFirstFive) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::vector<MusicXmlProblem> problems;
    int count;
  };
  // Each problem holds the entry's index from 0 with its pitch and length texts unchanged. Pitches
  // are case-sensitive, so "Pomlka" is refused where "pomlka" is accepted. The longest length is
  // 64: it passes, while 64,5 and 65 do not. An entry with both a bad pitch and a bad length
  // counts once.
  const std::vector<Case> cases = {
      {"unknown pitches",
       {{"C", "1"}, {"X", "1"}, {"Pomlka", "1"}, {"B", "1"}, {"", "1"}, {"pomlka", "1"}},
       {{1, "X", "1"}, {2, "Pomlka", "1"}, {3, "B", "1"}, {4, "", "1"}},
       4},
      {"lengths that are no positive multiple of an eighth",
       {{"C", "0"}, {"D", "-1"}, {"E", "0,25"}, {"F", "1,2"}, {"G", "abc"}, {"A", "64"}},
       {{0, "C", "0"}, {1, "D", "-1"}, {2, "E", "0,25"}, {3, "F", "1,2"}, {4, "G", "abc"}},
       5},
      {"too long, and windows-1250 texts kept as they are",
       {{"C", "65"},
        {"\xE8"
         "is",
         ""},
        {"pomlka", "64,5"}},
       {{0, "C", "65"},
        {1,
         "\xE8"
         "is",
         ""},
        {2, "pomlka", "64,5"}},
       3},
      {"only five listed, all counted",
       {{"x", "1"},
        {"C", "1"},
        {"x", "2"},
        {"x", "3"},
        {"x", "4"},
        {"x", "5"},
        {"x", "6"},
        {"x", "7"}},
       {{0, "x", "1"}, {2, "x", "2"}, {3, "x", "3"}, {4, "x", "4"}, {5, "x", "5"}},
       7},
  };
  for (const Case& c : cases) {
    const MusicXmlResult result = MusicXmlOf(Melody("4/4", c.entries), "title");
    // One bad entry is enough to withhold the whole text; no partial score comes back.
    EXPECT_EQ(result.xml, "") << c.name;
    EXPECT_EQ(result.problems, c.problems) << c.name;
    EXPECT_EQ(result.problem_count, c.count) << c.name;
  }
}

TEST(MusicXmlOf, LongestWrittenLengthIsAccepted) {
  const MusicXmlResult result = MusicXmlOf(Melody("4/4", {{"C", "64"}, {"D", "0,5"}}), "");
  EXPECT_EQ(result.problem_count, 0);
  const Reading reading = Read(result.xml);
  EXPECT_EQ(reading.error, "");
  // C 64 makes sixteen whole notes, one for each 4/4 measure, so D starts m17. Only the end is
  // compared: the last piece must stop its tie without starting another.
  EXPECT_TRUE(reading.measures.ends_with("m16: C4 w tie-stop id n1-16 | m17: D4 e"))
      << reading.measures;
}

// The voice of musicxml2ly's LilyPond text with the bar-number comments
// taken out and the blanks collapsed.
std::string LilyPondVoice(const std::string& lilypond) {
  // The voice is cut from the first brace after this name to the next closing one, which holds as
  // long as the melodies produce no nested braces.
  const std::size_t start = lilypond.find("PartPOneVoiceOne =");
  // Returning the whole output puts it in the failure message of the comparison.
  if (start == std::string::npos) return "no voice in: " + lilypond;
  const std::size_t open = lilypond.find('{', start);
  const std::size_t close = lilypond.find('}', open);
  QString voice = QString::fromStdString(lilypond.substr(open + 1, close - open - 1));
  // "| % 3" becomes "|", so the expected texts need no bar numbers. It is done before
  // simplified(), which joins the lines and would leave the comments in the middle of the music.
  voice.replace(QRegularExpression(QStringLiteral("\\| % \\d+")), QStringLiteral("|"));
  return voice.simplified().toStdString();
}

// LilyPond's musicxml2ly reads the file as other notation programs do.
TEST(MusicXmlOf, Musicxml2lyReadsTheNotesAsWritten) {
  struct Case {
    const char* name;
    ScoreDocument melody;
    const char* voice;
  };
  // Pitches are absolute, so C4 is c' and C5 is c''. In the first case gis 3 begins on the last
  // eighth of the second bar: gis''8 there, then the remaining 2,5 as gis''2 tied to gis''8.
  const std::vector<Case> cases = {
      {"4/4 with sharps, dots, ties and rests",
       Melody("4/4", {{"C", "1"},
                      {"Fis", "1,5"},
                      {"d", "1"},
                      {"e", "1,5"},
                      {"pomlka", "2"},
                      {"H", "0,5"},
                      {"gis", "3"}}),
       "\\clef \"treble\" \\numericTimeSignature\\time 4/4 \\key c \\major | "
       "\\tempo 4=90 c'4 fis'4. d''4 e''8 ~ | e''4 r2 b'8 gis''8 ~ | gis''2 ~ gis''8"},
      {"3/4", Melody("3/4", {{"A", "2"}, {"ais", "2"}, {"h", "2"}}),
       "\\clef \"treble\" \\time 3/4 \\key c \\major | "
       "\\tempo 4=90 a'2 ais''4 ~ | ais''4 b''2"},
      {"6/8", Melody("6/8", {{"C", "2"}, {"D", "2"}, {"E", "2"}}),
       "\\clef \"treble\" \\time 6/8 \\key c \\major | "
       "\\tempo 4=90 c'2 d'4 ~ | d'4 e'2"},
      {"no time signature", Melody("?", {{"E", "3"}, {"F", "3"}}),
       "\\clef \"treble\" \\key c \\major | \\tempo 4=90 e'2. f'4 ~ | f'2"},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const std::string path = dir / "melody.musicxml";
    // The title has accents, an ampersand and angle brackets, so another program's parser also has
    // to undo the escaping; the text is looked for in its output below.
    testing::WriteBytes(path, MusicXmlOf(c.melody, "Píseň & <hra>").xml);

    QProcess musicxml2ly;
    // --output=- sends the LilyPond text to standard output, where it is read after the process
    // ends.
    musicxml2ly.start(
        QStringLiteral("musicxml2ly"),
        {QStringLiteral("--absolute"), QStringLiteral("--output=-"), QString::fromStdString(path)});
    ASSERT_TRUE(musicxml2ly.waitForStarted())
        << "musicxml2ly (Debian package lilypond) is not installed";
    // An ASSERT, since the exit code and output mean something only once the process has finished.
    // The limit is in milliseconds.
    ASSERT_TRUE(musicxml2ly.waitForFinished(60000)) << c.name;
    EXPECT_EQ(musicxml2ly.exitCode(), 0)
        << c.name << musicxml2ly.readAllStandardError().toStdString();
    const std::string lilypond = musicxml2ly.readAllStandardOutput().toStdString();
    EXPECT_NE(lilypond.find("\"Píseň & <hra>\""), std::string::npos) << lilypond;
    EXPECT_EQ(LilyPondVoice(lilypond), c.voice) << c.name;
  }
}

// MuseScore 3 reads the meter, the tempo and the instrument, and finds
// nothing to complain about.
TEST(MusicXmlOf, MuseScoreReadsMeterTempoAndInstrumentWithoutWarning) {
  testing::TempDir dir;
  const std::string path = dir / "melody.musicxml";
  const std::string midi = dir / "melody.mid";
  testing::WriteBytes(path, MusicXmlOf(Melody("6/8", {{"C", "1,5"}, {"pomlka", "3"}, {"h", "1,5"}}),
                                       "Píseň", {.tempo_bpm = 100, .program = 73})
                                .xml);
  QProcess mscore;
  // Starts from the system environment so that only the platform plugin changes; offscreen lets
  // MuseScore run without a display.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  mscore.setProcessEnvironment(environment);
  // MuseScore picks the output format from the file extension, so .mid makes it export MIDI, whose
  // bytes are checked below.
  mscore.start(QStringLiteral("mscore3"),
               {QStringLiteral("-o"), QString::fromStdString(midi), QString::fromStdString(path)});
  ASSERT_TRUE(mscore.waitForStarted()) << "mscore3 (Debian package musescore3) is not installed";
  ASSERT_TRUE(mscore.waitForFinished(120000));
  // Both streams are joined, so a complaint is found whichever one it was written to.
  const std::string said = mscore.readAllStandardError().toStdString() +
                           mscore.readAllStandardOutput().toStdString();
  EXPECT_EQ(mscore.exitCode(), 0) << said;
  EXPECT_EQ(said.find("Error"), std::string::npos) << said;
  const std::string bytes = testing::ReadBytes(midi);
  // The MIDI time signature event: numerator 6, then the denominator as a power of two, 2^3 = 8.
  EXPECT_NE(bytes.find("\xFF\x58\x04\x06\x03"), std::string::npos) << "no 6/8";
  // The MIDI tempo event holds microseconds for a quarter: 0x0927C0 is 600000, and 60000000 /
  // 600000 = 100 a minute.
  EXPECT_NE(bytes.find("\xFF\x51\x03\x09\x27\xC0"), std::string::npos) << "not 100 a minute";
  // A program change on the first channel. MIDI counts programs from 0, so this is 0x49 = 73
  // again, although the XML says 74.
  EXPECT_NE(bytes.find("\xC0\x49"), std::string::npos) << "not the flute";
}

// Its speed is measured in bench/; here only that it is written whole.
TEST(MusicXmlOf, LongestScoreIsWrittenWhole) {
  // One round lasts 6,5 quarters, half a quarter more than two 3/4 bars, so each round starts at a
  // shifted place in the bar and the entries meet the bar lines in different ways.
  const std::vector<Entry> kinds = {
      {"Fis", "1,5"}, {"F", "1"}, {"pomlka", "0,5"}, {"gis", "3"}, {"h", "0,5"}};
  ScoreDocument melody = Melody("3/4", {});
  for (int i = 0; i < kMaxEntries; ++i)
    melody.entries.push_back(kinds[static_cast<std::size_t>(i) % kinds.size()]);

  const MusicXmlResult result = MusicXmlOf(melody, "Dlouhá");
  EXPECT_EQ(result.problem_count, 0);
  // Asks only that the text parses to its end; the notes are not compared here.
  EXPECT_EQ(Read(result.xml).error, "");
}

}  // namespace
}  // namespace melira
