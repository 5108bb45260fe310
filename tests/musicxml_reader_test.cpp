/*
 * Checks how ReadMusicXml turns MusicXML text, plain or packed in an .mxl archive, into score
 * entries, and what it reports when music has to be changed or refused. String builders nest to
 * make the input: Note and its relatives give the insides of measures, Partwise wraps them into a
 * document, WithHeader adds to its head, and Mxl packs the text through Zip. Many tests then walk
 * a table of named cases, streaming the name so that a failure tells which row broke. Input
 * durations count divisions, while expected entries hold a pitch name and a number of beats with a
 * decimal comma.
 */
#include "exchange/musicxml_reader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "score/beats.h"
#include "score/score_file.h"
#include "score/vocabulary.h"

namespace melira {

// GoogleTest finds PrintTo through the namespace of the printed type, so the printers stand in
// melira itself. Moved into the unnamed namespace below, they would no longer be found for failure
// messages.
void PrintTo(const ScoreDocument& document, std::ostream* out) {
  *out << "{\"" << document.time_signature << "\"";
  // Entries print in score order, so a document of two notes reads {"4/4", C 1, Ais 2}.
  for (const Entry& entry : document.entries) *out << ", " << entry.pitch << " " << entry.length;
  *out << "}";
}

// The kind prints as its number, so a failure message has to be read against the order of the
// enumerators.
void PrintTo(const MusicXmlChange& change, std::ostream* out) {
  *out << "{kind " << static_cast<int>(change.kind) << ", measure " << change.measure << ", "
       << change.semitones << " semitones}";
}

// The detail stands in quotes because it may be empty, as it is when notes overlap without a voice
// number.
void PrintTo(const MusicXmlIssue& issue, std::ostream* out) {
  *out << "{fault " << static_cast<int>(issue.fault) << ", measure " << issue.measure << ", note "
       << issue.note << ", \"" << issue.detail << "\"}";
}

namespace {

using Fault = MusicXmlFault;

// ---- Fixtures: tiny MusicXML texts ----

constexpr std::string_view kCommonTime =
    "<divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time>";

// A score-partwise text of one part whose measures hold these insides, the
// first measure opened by `attributes` (with divisions 2 an eighth is 1).
std::string Partwise(const std::vector<std::string>& measures,
                     std::string_view attributes = kCommonTime) {
  // The insides are pasted in unescaped and unchecked, so a case can hand over broken or unusual
  // XML on purpose, and a typing slip in a case reaches the reader just the same.
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
      "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
      "<score-partwise version=\"4.0\"><part-list><score-part id=\"P1\"><part-name>M</part-name>"
      "</score-part></part-list><part id=\"P1\">";
  for (std::size_t i = 0; i < measures.size(); ++i) {
    // Numbers start at 1, so measures[2] is measure 3 in the expected issues and changes.
    xml += "<measure number=\"" + std::to_string(i + 1) + "\">";
    // Passing an empty `attributes` still writes an empty <attributes> element. A case that
    // changes the divisions or the time later puts its own <attributes> into the string of that
    // later measure.
    if (i == 0) xml += "<attributes>" + std::string(attributes) + "</attributes>";
    xml += measures[i] + "</measure>";
  }
  return xml + "</part></score-partwise>\n";
}

// <pitch> of a spelling such as "C4", "Bb3", "F#5" or "Ebb4".
std::string PitchXml(std::string_view spelling) {
  // The first character is the step, whatever it is, so the B of "Bb3" is not mistaken for a flat;
  // accidentals are looked for from index 1 on.
  std::string xml = "<pitch><step>" + std::string(1, spelling[0]) + "</step>";
  int alter = 0;
  std::size_t i = 1;
  // "Ebb4" counts two flats, giving -2, and leaves i at 3, on the octave. Only a character that is
  // no accidental ends the loop, so a spelling needs its octave digit; without one the read would
  // run past the view.
  for (; spelling[i] == '#' || spelling[i] == 'b'; ++i) alter += spelling[i] == '#' ? 1 : -1;
  // A natural gets no <alter> at all, so the plain notes also rely on the reader taking an absent
  // <alter> as 0.
  if (alter != 0) xml += "<alter>" + std::to_string(alter) + "</alter>";
  return xml + "<octave>" + std::string(spelling.substr(i)) + "</octave></pitch>";
}

// A note of `duration` divisions; "rest" makes a rest. `inside` goes after
// the duration (ties, voice, time modification).
std::string Note(std::string_view pitch, int duration, std::string_view inside = "") {
  // Any pitch other than "rest" goes to PitchXml and must be a full spelling with an octave.
  const std::string sound = pitch == "rest" ? "<rest/>" : PitchXml(pitch);
  return "<note>" + sound + "<duration>" + std::to_string(duration) + "</duration>" +
         std::string(inside) + "</note>";
}

// <chord/> makes the note sound together with the one before it, so it takes no time of its own.
// It has to follow a Note in the measure string to form a chord.
std::string ChordNote(std::string_view pitch, int duration, std::string_view inside = "") {
  return "<note><chord/>" + PitchXml(pitch) + "<duration>" + std::to_string(duration) +
         "</duration>" + std::string(inside) + "</note>";
}

// <tie> is the element for the sound; the drawn <tied> inside <notations> is written out by the
// cases that need it. The reader is expected to accept either one.
constexpr std::string_view kTieStart = "<tie type=\"start\"/>";
constexpr std::string_view kTieStop = "<tie type=\"stop\"/>";
// The middle note of a chain ends one tie and begins the next, so it carries both elements.
constexpr std::string_view kTieStopStart = "<tie type=\"stop\"/><tie type=\"start\"/>";

// Meant for the `inside` argument of Note, ChordNote and Forward, so that the voice follows the
// duration.
std::string Voice(int voice) { return "<voice>" + std::to_string(voice) + "</voice>"; }

// Moves the reader's place in the measure back by this many divisions, so whatever follows lies
// over the notes already written. With divisions 2, Backup(8) goes back four beats.
std::string Backup(int duration) {
  return "<backup><duration>" + std::to_string(duration) + "</duration></backup>";
}

// Moves on without a note. Whether that counts as silence in the melody, a harmless step back to
// the end, or another voice depends on the voice in `inside` and on what was written before it.
std::string Forward(int duration, std::string_view inside = "") {
  return "<forward><duration>" + std::to_string(duration) + "</duration>" + std::string(inside) +
         "</forward>";
}

// `type` is the whole inner element, such as "<words>rit.</words>", not merely its name.
std::string Direction(std::string_view type) {
  return "<direction><direction-type>" + std::string(type) + "</direction-type></direction>";
}

std::string Harmony() {
  return "<harmony><root><root-step>C</root-step></root><kind>major</kind></harmony>";
}

// `xml` with `header` (work, identification, defaults, credits) before its part list.
std::string WithHeader(std::string xml, std::string_view header) {
  // The header goes in front of the first <part-list>. A text without one would make insert throw
  // std::out_of_range, so this suits what Partwise builds but not the score texts written out by
  // hand in some cases.
  xml.insert(xml.find("<part-list>"), header);
  return xml;
}

// Both numbers are passed as text so that a compound meter such as "3+2" can be written.
std::string Time(std::string_view beats, std::string_view beat_type) {
  return "<time><beats>" + std::string(beats) + "</beats><beat-type>" + std::string(beat_type) +
         "</beat-type></time>";
}

// The entries as "pitch length" lines, for short expectations.
std::vector<std::string> Lines(const ScoreDocument& document) {
  // The time signature is left out, so a test that cares about it has to compare it separately or
  // compare whole documents.
  std::vector<std::string> lines;
  for (const Entry& entry : document.entries) lines.push_back(entry.pitch + " " + entry.length);
  return lines;
}

// Keeps the order and any repeats but drops measure, note and detail, for tests where only the
// kind of refusal matters.
std::vector<Fault> FaultsOf(const MusicXmlImport& result) {
  std::vector<Fault> faults;
  for (const MusicXmlIssue& issue : result.issues) faults.push_back(issue.fault);
  return faults;
}

// ---- Fixtures: .mxl archives written with libzip ----

struct Member {
  // The name is the full path inside the archive, with forward slashes for folders.
  std::string name;
  // libzip is given a pointer to these bytes, not a copy, and reads them no later than zip_close,
  // so the members must stay alive and unchanged until then.
  std::string bytes;
  // A stored member appears in the archive byte for byte, which lets a test find its text there
  // and damage it. Members without the flag keep libzip's default compression.
  bool stored = false;  // written uncompressed
};

// A zip archive of these members, in this order, built in memory.
std::string Zip(const std::vector<Member>& members) {
  zip_error_t error;
  zip_error_init(&error);
  // Starts as an empty buffer that grows as the archive is written, so no temporary file is
  // needed.
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Closing the archive gives up its reference to the source. Without this second reference the
  // buffer would be gone before it could be read.
  zip_source_keep(buffer);  // the archive's bytes are read back from it after closing
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const Member& member : members) {
    // The final 0 tells libzip not to free the data, which belongs to the std::string in the
    // member.
    zip_source_t* data = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, member.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    // Compression is set by the index that zip_file_add returned, so the member has to be added
    // first.
    if (member.stored)
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  // The archive is really written here; up to this point libzip has only noted what to add. A
  // failure is recorded against the running test, which then goes on with whatever bytes there
  // are.
  if (zip_close(archive) != 0) ADD_FAILURE() << "zip_close: " << zip_strerror(archive);
  std::string bytes;
  // The source has to be opened again to read the result. If that fails, the function returns an
  // empty string.
  if (zip_source_open(buffer) == 0) {
    zip_source_seek(buffer, 0, SEEK_END);
    // The position after seeking to the end is the archive's size, and the second seek returns to
    // the start before reading.
    bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
  }
  // Gives back the reference kept above, and with it the buffer; the bytes have been copied out by
  // now.
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

// `root_path` must match the name of a member exactly for the score to be found, so cases that
// expect a refusal pass a path no member has.
std::string Container(std::string_view root_path) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><container><rootfiles><rootfile full-path=\"" +
         std::string(root_path) +
         "\" media-type=\"application/vnd.recordare.musicxml+xml\"/></rootfiles></container>";
}

// An .mxl as notation programs write it: the mimetype first, the container,
// the score in a folder.
std::string Mxl(const std::string& score_xml) {
  // The mimetype is stored rather than compressed, as is usual for formats that open with such a
  // member. The container's path and the score's name are the same string and must change
  // together.
  return Zip({{"mimetype", "application/vnd.recordare.musicxml", true},
              {"META-INF/container.xml", Container("score/melody.musicxml")},
              {"score/melody.musicxml", score_xml}});
}

// With two divisions to the beat, durations 2 and 4 are one and two beats, so this melody reads as
// "C 1", "Ais 2". Several file tests use it as the known good score.
const std::string kTwoNotes = Partwise({Note("C4", 2) + Note("Bb4", 4)});

// ---- Pitches ----

TEST(MusicXmlPitch, SpelledPitchBecomesTheSharpNameOfTheSameKey) {
  // The octave digit belongs to the written step, not to the sound: Cb5 lies a semitone under C5
  // and so is H, while B#4 lies a semitone over B4 and becomes c. Octave 4 gives names with a
  // capital and octave 5 gives small ones, so these pairs also test the crossing between the two.
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"C4", "C"},  {"C#4", "Cis"}, {"Db4", "Cis"}, {"Eb4", "Dis"}, {"E#4", "F"},
      {"Fb4", "E"}, {"Gb4", "Fis"}, {"Bb4", "Ais"}, {"Bbb4", "A"},  {"B4", "H"},
      {"Cb5", "H"}, {"B#4", "c"},   {"C5", "c"},    {"Eb5", "dis"}, {"B5", "h"},
  };
  for (const auto& [written, name] : cases) {
    // Duration 2 under the default divisions of 2 is one beat, hence the " 1" expected after each
    // name.
    const MusicXmlImport result = ReadMusicXml(Partwise({Note(written, 2)}), false);
    EXPECT_EQ(Lines(result.document), std::vector<std::string>{std::string(name) + " 1"})
        << written;
  }
}

// MusicXML allows decimals in <alter>. Here -1.0 must read as exactly one flat, making E4 a Dis,
// and 0.6 rounds to one sharp, making A4 an Ais; cutting off the decimals would leave A.
TEST(MusicXmlPitch, AlterThatIsNoWholeNumberIsRounded) {
  const std::string xml =
      Partwise({"<note><pitch><step>E</step><alter>-1.0</alter><octave>4</octave></pitch>"
                "<duration>2</duration></note>"
                "<note><pitch><step>A</step><alter>0.6</alter><octave>4</octave></pitch>"
                "<duration>2</duration></note>"});
  EXPECT_EQ(Lines(ReadMusicXml(xml, false).document), (std::vector<std::string>{"Dis 1", "Ais 1"}));
}

// ---- Lengths, ties, chords, rests, dropped notes ----

struct MelodyCase {
  const char* name;
  // The complete input, so a row can set its own divisions, time and measures.
  std::string xml;
  // Expected entries as Lines writes them, rests included under the name "pomlka".
  std::vector<std::string> lines;
  // Defaults to none, so a row that leaves it out also demands that nothing was reported as
  // changed.
  std::vector<MusicXmlChange> changes = {};
};

// Each row must read without an issue, so the table marks what the reader takes in by itself:
// lengths, ties, chords, rests, dropped small notes, and moves that leave a single line of melody.
TEST(MusicXmlMelody, ReadsIntoTheseEntries) {
  // Tied notes join only when their sum is itself a length: 1 + 0,5 gives 1,5, but 3 + 2 stays two
  // entries. Rests may be cut instead, largest piece first, so 5 beats become 4 and 1. A measure
  // rest lasts what the time signature says: duration 8 at divisions 2 would be 4 beats, yet in
  // 3/4 it gives 3. Chords are reduced to the top note wherever it is written, and only that note
  // has to lie within the range.
  const std::vector<MelodyCase> cases = {
      {"every score length",
       Partwise({Note("C4", 1) + Note("D4", 2) + Note("E4", 3) + Note("F4", 4) + Note("G4", 6) +
                 Note("A4", 8)}),
       {"C 0,5", "D 1", "E 1,5", "F 2", "G 3", "A 4"}},
      {"divisions change between measures",
       Partwise({Note("C4", 1), "<attributes><divisions>8</divisions></attributes>" +
                                    Note("D4", 4) + Note("E4", 12)},
                "<divisions>1</divisions>"),
       {"C 1", "D 0,5", "E 1,5"}},
      {"decimal divisions and durations",
       Partwise({Note("C4", 2)}, "<divisions>0.5</divisions>"),
       {"C 4"}},
      {"half tied to half",
       Partwise({Note("C4", 4, kTieStart) + Note("C4", 4, kTieStop)}),
       {"C 4"}},
      {"quarter tied to eighth",
       Partwise({Note("G4", 2, kTieStart) + Note("G4", 1, kTieStop)}),
       {"G 1,5"}},
      {"tie across the bar line",
       Partwise({Note("E4", 4) + Note("C5", 4, kTieStart), Note("C5", 4, kTieStop)}),
       {"E 2", "c 4"}},
      {"chain of three",
       Partwise(
           {Note("D4", 2, kTieStart) + Note("D4", 2, kTieStopStart) + Note("D4", 4, kTieStop)}),
       {"D 4"}},
      {"sixteenths tied into an eighth",
       Partwise({Note("A4", 1, kTieStart) + Note("A4", 1, kTieStop)}, "<divisions>4</divisions>"),
       {"A 0,5"}},
      {"tie written only as <tied>",
       Partwise({Note("F4", 2, "<notations><tied type=\"start\"/></notations>") +
                 Note("F4", 4, "<notations><tied type=\"stop\"/></notations>")}),
       {"F 3"}},
      // A score has no ties: merging 2 + 0,5 into a length would lose beats.
      {"sum no length holds stays split",
       Partwise({Note("C4", 4, kTieStart) + Note("C4", 1, kTieStop)}),
       {"C 2", "C 0,5"}},
      {"dotted half tied to half stays split",
       Partwise({Note("C4", 6, kTieStart), Note("C4", 4, kTieStop)}),
       {"C 3", "C 2"}},
      {"tie start with no stop after it",
       Partwise({Note("C4", 2, kTieStart) + Note("C4", 2)}),
       {"C 1", "C 1"}},
      {"tie between different pitches",
       Partwise({Note("C4", 2, kTieStart) + Note("D4", 2, kTieStop)}),
       {"C 1", "D 1"}},
      {"chord keeps its top note",
       Partwise({Note("C4", 2) + ChordNote("E4", 2) + ChordNote("G4", 2) + Note("A4", 2)}),
       {"G 1", "A 1"},
       {{MusicXmlChangeKind::kChord, 1}}},
      {"chord written top note first",
       Partwise({Note("G5", 4) + ChordNote("E5", 4) + ChordNote("C5", 4)}),
       {"g 2"},
       {{MusicXmlChangeKind::kChord, 1}}},
      {"chord note below the range is dropped, not refused",
       Partwise({Note("C3", 4) + ChordNote("E4", 4)}),
       {"E 2"},
       {{MusicXmlChangeKind::kChord, 1}}},
      {"tied chords merge by their top notes",
       Partwise({Note("C4", 4, kTieStart) + ChordNote("E4", 4, kTieStart),
                 Note("C4", 4, kTieStop) + ChordNote("E4", 4, kTieStop)}),
       {"E 4"},
       {{MusicXmlChangeKind::kChord, 1}}},
      {"rest", Partwise({Note("rest", 4) + Note("C4", 4)}), {"pomlka 2", "C 2"}},
      {"measure rest in 3/4 written as a whole",
       Partwise({"<note><rest measure=\"yes\"/><duration>8</duration></note>"},
                "<divisions>2</divisions>" + Time("3", "4")),
       {"pomlka 3"}},
      {"measure rest in 5/4 becomes two rests",
       Partwise({"<note><rest measure=\"yes\"/><duration>10</duration></note>"},
                "<divisions>2</divisions>" + Time("5", "4")),
       {"pomlka 4", "pomlka 1"}},
      {"rest of 2,5 beats becomes two rests",
       Partwise({Note("rest", 5)}),
       {"pomlka 2", "pomlka 0,5"}},
      {"grace notes dropped",
       Partwise({"<note><grace/>" + PitchXml("D4") + "<type>eighth</type></note>" + Note("C4", 2) +
                 "<note><grace slash=\"yes\"/>" + PitchXml("F4") + "</note><note><grace/><chord/>" +
                 PitchXml("A4") + "</note>" + Note("E4", 2)}),
       {"C 1", "E 1"},
       {{MusicXmlChangeKind::kGraceNote, 1}}},
      {"cue notes dropped",
       Partwise(
           {Note("C4", 4) + "<note><cue/>" + PitchXml("D4") + "<duration>4</duration></note>"}),
       {"C 2"}},
      {"forward in the melody's voice is a rest",
       Partwise({Note("C4", 4, Voice(1)) + Forward(4, Voice(1))}),
       {"C 2", "pomlka 2"}},
      {"backup and forward back to the end",
       Partwise({Note("C4", 4) + Backup(4) + Forward(4) + Note("D4", 4)}),
       {"C 2", "D 2"}},
      {"backup with nothing after it", Partwise({Note("C4", 8) + Backup(8)}), {"C 4"}},
      {"notes without <voice> after one that names it",
       Partwise({Note("C4", 2, Voice(1)) + Note("D4", 2)}),
       {"C 1", "D 1"}},
  };
  for (const MelodyCase& c : cases) {
    const MusicXmlImport result = ReadMusicXml(c.xml, false);
    // An empty issue list is checked first because a refused melody has no entries, which would
    // make the next failure hard to understand.
    EXPECT_EQ(result.issues, std::vector<MusicXmlIssue>{}) << c.name;
    EXPECT_EQ(Lines(result.document), c.lines) << c.name;
    EXPECT_EQ(result.changes, c.changes) << c.name;
  }
}

// A note without <duration>: "C4 quarter.", "rest whole".
std::string TypedNote(std::string_view pitch, std::string_view type) {
  // Without a dot this is npos, and substr(0, npos) then gives the whole type.
  const std::size_t dotted = type.find('.');
  std::string xml = "<note>" + (pitch == "rest" ? std::string("<rest/>") : PitchXml(pitch)) +
                    "<type>" + std::string(type.substr(0, dotted)) + "</type>";
  // Runs once for each character from the first dot to the end, so "half." adds one <dot/> and
  // "half.." would add two. The npos test keeps an undotted type from entering the loop.
  for (std::size_t i = type.size(); dotted != std::string_view::npos && i > dotted; --i) {
    xml += "<dot/>";
  }
  return xml + "</note>";
}

std::string WithId(std::string note, std::string_view id) {
  // Overwrites the first six characters, the length of "<note>", so the text must begin with
  // exactly that tag and can be marked only once.
  return note.replace(0, 6, "<note id=\"" + std::string(id) + "\">");
}

// Time must not vanish where the melody has no written note. It also shows how ids of the form
// "r2-1", "r2-2" join pieces that belong together, a stronger bond than a plain tie.
TEST(MusicXmlMelody, MeasuresAndRestsKeepTheirTime) {
  const std::string three_four = "<divisions>2</divisions>" + Time("3", "4");
  std::string with_pickup = Partwise({Note("C4", 2), "", Note("D4", 2)}, "<divisions>2</divisions>");
  // The 20 characters replaced are exactly the opening tag of measure 2. An implicit measure is
  // incomplete by nature, so leaving it empty must not add a rest.
  with_pickup.replace(with_pickup.find("<measure number=\"2\">"), 20,
                      "<measure number=\"2\" implicit=\"yes\">");
  // Marked pieces may form a sum that is no ordinary length, such as rests of 2 + 0,5 or tied
  // notes of 4 + 4 beats, which come back as "pomlka 2,5" and "C 8". The part before the dash
  // decides the group, so r1 and r2 stay two rests although all four pieces touch. Notes also need
  // the tie and the same pitch, and an id without a dash and number, like "rest1", joins nothing.
  const std::vector<MelodyCase> cases = {
      {"an empty measure is a rest of the measure",
       Partwise({Note("C4", 6), "", Note("D4", 6)}, three_four),
       {"C 3", "pomlka 3", "D 3"}},
      {"an empty measure without <time> lasts 4 beats",
       Partwise({Note("C4", 2), "", Note("D4", 2)}, "<divisions>2</divisions>"),
       {"C 1", "pomlka 4", "D 1"}},
      {"an empty pickup measure lasts nothing", with_pickup, {"C 1", "D 1"}},
      {"without divisions the note types give the lengths",
       Partwise({TypedNote("C4", "quarter") + TypedNote("D4", "half.") + TypedNote("E4", "eighth") +
                 TypedNote("rest", "whole") + TypedNote("F4", "quarter.")},
                ""),
       {"C 1", "D 3", "E 0,5", "pomlka 4", "F 1,5"}},
      {"pieces of a split rest are one rest",
       Partwise({Note("C4", 4) + WithId(Note("rest", 2), "r2-1"), WithId(Note("rest", 6), "r2-2")},
                three_four),
       {"C 2", "pomlka 4"}},
      {"split rests side by side stay two",
       Partwise({WithId(Note("rest", 4), "r1-1") + WithId(Note("rest", 1), "r1-2") +
                     WithId(Note("rest", 2), "r2-1"),
                 WithId(Note("rest", 6), "r2-2")},
                three_four),
       {"pomlka 2,5", "pomlka 4"}},
      {"marked tied pieces are one entry of any sum",
       Partwise(
           {WithId(Note("C4", 8, kTieStart), "n1-1"), WithId(Note("C4", 8, kTieStop), "n1-2")}),
       {"C 8"}},
      {"marked pieces without their tie, or of another pitch, stay apart",
       Partwise({WithId(Note("C4", 8), "n1-1"), WithId(Note("C4", 4, kTieStart), "n2-1") +
                                                    WithId(Note("D4", 4, kTieStop), "n2-2")}),
       {"C 4", "C 2", "D 2"}},
      {"rests without the mark stay two",
       Partwise({Note("rest", 4) + Note("rest", 2) + WithId(Note("rest", 2), "rest1")}),
       {"pomlka 2", "pomlka 1", "pomlka 1"}},
  };
  for (const MelodyCase& c : cases) {
    const MusicXmlImport result = ReadMusicXml(c.xml, false);
    EXPECT_EQ(result.issues, std::vector<MusicXmlIssue>{}) << c.name;
    EXPECT_EQ(Lines(result.document), c.lines) << c.name;
  }
}

// These things are dropped in silence: system breaks, stems, beams, the software's name, page
// scaling, a blank composer, and credits that only show the title. A credit counts as the title's
// when its type says so, even with other words, or when its trimmed words equal the title.
TEST(MusicXmlChanges, LayoutAndTheTitlesCreditAreNoChange) {
  const std::string xml = WithHeader(
      Partwise({"<print new-system=\"yes\"/>" +
                Note("C4", 1,
                     "<voice>1</voice><type>eighth</type><stem>up</stem>"
                     "<beam number=\"1\">begin</beam>") +
                Note("D4", 1,
                     "<voice>1</voice><type>eighth</type><stem>up</stem>"
                     "<beam number=\"1\">end</beam>")}),
      "<work><work-title>Óda</work-title></work><identification><creator type=\"composer\"> "
      "</creator><encoding><software>MuseScore 3.6.2</software></encoding></identification>"
      "<defaults><scaling><millimeters>7</millimeters><tenths>40</tenths></scaling></defaults>"
      "<credit page=\"1\"><credit-type>title</credit-type><credit-words>Óda, píseň"
      "</credit-words></credit><credit page=\"1\"><credit-words> Óda </credit-words></credit>");
  // The third argument is the octave shift and the last is the name the title is compared with.
  // Without that name the work title would itself be reported.
  const MusicXmlImport result = ReadMusicXml(xml, false, 0, "Óda");
  EXPECT_EQ(result.issues, std::vector<MusicXmlIssue>{});
  EXPECT_EQ(result.changes, std::vector<MusicXmlChange>{});
}

// A change is listed once for each kind, at the first measure where it occurs, and the list is
// ordered by kind rather than by measure. Measure 0 marks what belongs to no measure, such as
// titles and credits.
TEST(MusicXmlChanges, EachKindNamedOnceWithItsFirstMeasure) {
  using Kind = MusicXmlChangeKind;
  const std::string title =
      "<work><work-title>Óda</work-title></work><movement-title>I</movement-title>";
  std::string titled = Partwise({Note("C4", 2)});
  titled.insert(titled.find("<part-list>"), title);
  std::string blank_title = Partwise({Note("C4", 2)});
  // A title of spaces alone is trimmed to nothing and so is no title that could be lost.
  blank_title.insert(blank_title.find("<part-list>"), "<work><work-title> </work-title></work>");
  // Repeats and endings are one kind: with an ending in measure 2 and a repeat in measure 3, only
  // measure 2 is named.
  const std::string repeat = "<barline location=\"right\"><repeat direction=\"backward\"/></barline>";
  const std::string ending = "<barline><ending number=\"1\" type=\"start\"/></barline>";
  struct Case {
    const char* name;
    std::string xml;
    std::vector<MusicXmlChange> changes;
  };
  // A <time> that repeats the current meter is no change, so 3/4, 3/4, 2/4 names measure 3. A
  // transposition adds twelve semitones for each octave to the chromatic steps: -2 and -1 octave
  // give -14. Rows for other kinds leave the semitones at their default. Chord symbols and figured
  // bass share a kind, while a metronome mark or blank words are not reported.
  std::vector<Case> cases = {
      {"nothing changed", Partwise({Note("C4", 2)}), {}},
      {"chords in two measures",
       Partwise({Note("C4", 2), Note("C4", 2) + ChordNote("E4", 2), ChordNote("G4", 2)}),
       {{Kind::kChord, 2}}},
      {"grace note",
       Partwise({Note("C4", 2), "<note><grace/>" + PitchXml("D4") + "</note>"}),
       {{Kind::kGraceNote, 2}}},
      {"repeat and ending",
       Partwise({Note("C4", 2), ending + Note("C4", 2), repeat}),
       {{Kind::kRepeat, 2}}},
      {"time change",
       Partwise({Note("C4", 6), "<attributes>" + Time("3", "4") + "</attributes>" + Note("C4", 6),
                 "<attributes>" + Time("2", "4") + "</attributes>" + Note("C4", 4)},
                "<divisions>2</divisions>" + Time("3", "4")),
       {{Kind::kTimeChange, 3}}},
      {"transposing instrument",
       Partwise({Note("C4", 2)}, std::string(kCommonTime) +
                                     "<transpose><diatonic>-1</diatonic><chromatic>-2</chromatic>"
                                     "<octave-change>-1</octave-change></transpose>"),
       {{Kind::kTransposingInstrument, 1, -14}}},
      {"transposition by nothing",
       Partwise({Note("C4", 2)},
                std::string(kCommonTime) + "<transpose><chromatic>0</chromatic></transpose>"),
       {}},
      {"lyrics",
       Partwise({Note("C4", 2), Note("C4", 2, "<lyric><text>la</text></lyric>")}),
       {{Kind::kLyrics, 2}}},
      {"key signature",
       Partwise({Note("C4", 2)}, std::string(kCommonTime) + "<key><fifths>-1</fifths></key>"),
       {{Kind::kKeySignature, 1}}},
      {"C major is no key signature",
       Partwise({Note("C4", 2)},
                std::string(kCommonTime) + "<key><fifths>0</fifths><mode>major</mode></key>"),
       {}},
      {"non-traditional key",
       Partwise({Note("C4", 2)}, std::string(kCommonTime) +
                                     "<key><key-step>F</key-step><key-alter>1</key-alter></key>"),
       {{Kind::kKeySignature, 1}}},
      {"work and movement title", titled, {{Kind::kTitle, 0}}},
      {"blank title", blank_title, {}},
      {"every kind, in kind order",
       Partwise({"<note><grace/>" + PitchXml("D4") + "</note>" + Note("C4", 2) +
                     ChordNote("E4", 2, "<lyric><text>la</text></lyric>"),
                 repeat},
                std::string(kCommonTime) + "<key><fifths>2</fifths></key>"),
       {{Kind::kChord, 1},
        {Kind::kGraceNote, 1},
        {Kind::kRepeat, 2},
        {Kind::kLyrics, 1},
        {Kind::kKeySignature, 1}}},
      {"markings, in kind order",
       WithHeader(Partwise({Note("C4", 2), Note("C4", 2, "<notations><fermata/></notations>"),
                            Harmony() + Direction("<words>rit.</words>") + Note("C4", 2)}),
                  "<identification><rights>CC0</rights></identification>"),
       {{Kind::kDynamicsAndWords, 3},
        {Kind::kArticulations, 2},
        {Kind::kChordSymbols, 3},
        {Kind::kCredits, 0}}},
      {"figured bass",
       Partwise({Note("C4", 2),
                 "<figured-bass><figure><figure-number>6"
                 "</figure-number></figure></figured-bass>" +
                     Note("C4", 2)}),
       {{Kind::kChordSymbols, 2}}},
      {"the metronome and empty words",
       Partwise({Direction("<metronome><beat-unit>quarter</beat-unit><per-minute>90</per-minute>"
                           "</metronome>") +
                 Direction("<words> </words>") + Note("C4", 2)}),
       {}},
      {"a note's own dynamics",
       Partwise({Note("C4", 2, "<notations><dynamics><f/></dynamics></notations>")}),
       {{Kind::kDynamicsAndWords, 1}}},
  };
  // Each direction type gets a row of its own, so one that goes unnoticed is named by its own XML.
  // The direction stands in the third measure to show that the measure found is the real one and
  // not simply the first.
  for (const char* type :
       {"<dynamics><p/></dynamics>", "<wedge type=\"crescendo\"/>", "<words>dolce</words>",
        "<words>poco <i>a</i> poco</words>", "<rehearsal>A</rehearsal>", "<segno/>", "<coda/>",
        "<pedal type=\"start\"/>", "<octave-shift type=\"down\" size=\"8\"/>"}) {
    cases.push_back({type,
                     Partwise({Note("C4", 2), Note("C4", 2), Direction(type) + Note("C4", 2)}),
                     {{Kind::kDynamicsAndWords, 3}}});
  }
  // Each mark sits beside a <tied> element, which alone is no change, so the row shows that the
  // reader looks past the tie to the next notation.
  for (const char* notation :
       {"<slur type=\"start\"/>", "<articulations><staccato/></articulations>",
        "<ornaments><trill-mark/></ornaments>", "<fermata/>",
        "<technical><fingering>1</fingering></technical>", "<arpeggiate/>",
        "<glissando type=\"start\"/>"}) {
    cases.push_back({notation,
                     Partwise({Note("C4", 2), Note("C4", 2,
                                                   "<notations><tied type=\"stop\"/>" +
                                                       std::string(notation) + "</notations>")}),
                     {{Kind::kArticulations, 2}}});
  }
  // A composer or rights line is reported as a credit with measure 0 whether it comes from the
  // identification or from words on the page.
  for (const char* credit :
       {"<identification><creator type=\"composer\">Jan Novák</creator></identification>",
        "<credit page=\"1\"><credit-type>composer</credit-type>"
        "<credit-words>Jan Novák</credit-words></credit>",
        "<credit page=\"1\"><credit-words>© Jan Novák</credit-words></credit>"}) {
    cases.push_back({credit, WithHeader(Partwise({Note("C4", 2)}), credit), {{Kind::kCredits, 0}}});
  }
  for (const Case& c : cases) {
    const MusicXmlImport result = ReadMusicXml(c.xml, false);
    EXPECT_EQ(result.issues, std::vector<MusicXmlIssue>{}) << c.name;
    EXPECT_EQ(result.changes, c.changes) << c.name;
    // With the issue list empty, as checked above, KeptEverything must say the same as an empty
    // list of changes.
    EXPECT_EQ(result.KeptEverything(), c.changes.empty()) << c.name;
  }
  // The title of the file's own name is kept as that name.
  std::string named = Partwise({Note("C4", 2)});
  // The spaces around the title are trimmed before it is compared with the name.
  named.insert(named.find("<part-list>"), "<work><work-title> Óda </work-title></work>");
  EXPECT_EQ(ReadMusicXml(named, false, 0, "Óda").changes, std::vector<MusicXmlChange>{});
  // The comparison minds upper and lower case, so a name with a small first letter loses the
  // title's spelling and reports it.
  EXPECT_EQ(ReadMusicXml(named, false, 0, "óda").changes,
            (std::vector<MusicXmlChange>{{Kind::kTitle, 0}}));
  // A file that is refused still says what else it would have changed.
  const MusicXmlImport refused = ReadMusicXml(
      Partwise({Note("C4", 2) + ChordNote("E4", 2) + Note("C6", 2)}), false);
  // C6 lies one semitone above B5, the highest pitch the score can name, so the melody is refused
  // although its chord was read.
  EXPECT_FALSE(refused.issues.empty());
  EXPECT_EQ(refused.changes, (std::vector<MusicXmlChange>{{Kind::kChord, 1}}));
  EXPECT_FALSE(refused.KeptEverything());
}

// The beats are taken over as written, so "3+2" is not added up to 5. Without a <time>, or with
// one that says there is no meter, the document gets 4/4.
TEST(MusicXmlMelody, TimeSignatureComesFromTheFirstTime) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Time("4", "4"), "4/4"},
      {Time("3", "4"), "3/4"},
      {Time("5", "4"), "5/4"},
      {Time("6", "8"), "6/8"},
      {Time("3+2", "8"), "3+2/8"},
      {"<time symbol=\"common\"><beats>4</beats><beat-type>4</beat-type></time>", "4/4"},
      {"", "4/4"},
      {"<time><senza-misura/></time>", "4/4"},
  };
  for (const auto& [time, text] : cases) {
    const std::string xml = Partwise({Note("C4", 2)}, "<divisions>2</divisions>" + time);
    EXPECT_EQ(ReadMusicXml(xml, false).document.time_signature, text) << time;
  }
  const std::string changing =
      Partwise({Note("C4", 6), "<attributes>" + Time("4", "4") + "</attributes>" + Note("C4", 8)},
               "<divisions>2</divisions>" + Time("3", "4"));
  // The later 4/4 is reported as a change elsewhere; the document has room for one signature and
  // keeps the first.
  EXPECT_EQ(ReadMusicXml(changing, false).document.time_signature, "3/4");
  // A no-meter line comes back from Melira's mark, unless a <time> says otherwise.
  std::string marked = Partwise({Note("C4", 2)}, "<divisions>2</divisions>");
  // The field holds the line percent-encoded. %20 turns into a space and %E8 into the single byte
  // 0xE8, so the decoded line is raw bytes and need not be valid UTF-8.
  marked.insert(marked.find("<part-list>"),
                "<identification><miscellaneous><miscellaneous-field "
                "name=\"melira-time-signature-line\">Takt%20%E8</miscellaneous-field>"
                "</miscellaneous></identification>");
  EXPECT_EQ(ReadMusicXml(marked, false).document.time_signature, "Takt \xE8");
}

// Builds the expected document and its MusicXML side by side from the program's own lists of names
// and lengths. The spellings must follow the order of kPitchNames and cover all of it, since both
// are read with the same index.
TEST(MusicXmlMelody, AllPitchNamesAndLengthsSurviveTheTrip) {
  // Written the way the sharp names read: a sharp is <alter>1</alter>.
  constexpr std::string_view kSpellings[] = {"C4",  "C#4", "D4",  "D#4", "E4",  "F4",  "F#4", "G4",
                                             "G#4", "A4",  "A#4", "B4",  "C5",  "C#5", "D5",  "D#5",
                                             "E5",  "F5",  "F#5", "G5",  "G#5", "A5",  "A#5", "B5"};
  ScoreDocument melody{"3/4", {}, false};
  std::string notes;
  for (std::size_t i = 0; i < kPitchNames.size(); ++i) {
    // The lengths are fewer than the pitches or equal in use here, so they go round in turn and
    // each pitch is paired with one of them.
    const std::size_t length = i % kLengths.size();
    // Eighths are the divisions used here. Doubling before dividing keeps half a beat from being
    // lost: 0,5 beats become 1 and 1,5 beats become 3.
    const int eighths = static_cast<int>(LengthBeats(kLengths[length]) * 2 / kMicroBeatsPerBeat);
    melody.entries.push_back({std::string(kPitchNames[i]), std::string(kLengths[length])});
    notes += Note(kSpellings[i], eighths);
  }
  melody.entries.push_back({"pomlka", "1,5"});
  notes += Note("rest", 3);
  const MusicXmlImport result =
      ReadMusicXml(Partwise({notes}, "<divisions>2</divisions>" + Time("3", "4")), false);
  EXPECT_EQ(result.issues, std::vector<MusicXmlIssue>{});
  // Compares whole documents, so the time signature is checked along with the entries.
  EXPECT_EQ(result.document, melody);
}

// ---- What does not fit, and where ----

struct IssueCase {
  const char* name;
  std::string xml;
  // Fault, measure, note and detail in that order. The whole list is compared, so an extra issue
  // fails a row as surely as an absent one.
  std::vector<MusicXmlIssue> issues;
};

// The note number restarts in each measure; a chord counts as one note and a grace note as none.
// The detail depends on the fault: beats, pitch, tuplet ratio, voice, number of parts, or the
// element that could not be used.
TEST(MusicXmlIssues, NamedWithMeasureNoteAndDetail) {
  // Lengths under half a beat are too short, others are judged by whether a score has them: a
  // quarter of a beat gives "0,25" as too short, 0,75 is not in the score. Pitches out of range
  // are named differently from entries: "c" is C3 here, but C5 in a document, and Bb3 is "b".
  // Tuplets are reported once a measure, a second voice at its first note. A measure number that
  // is absent or not numeric is replaced by the count, and the list ends after five issues.
  const std::vector<IssueCase> cases = {
      {"sixteenth",
       Partwise({Note("C4", 1)}, "<divisions>4</divisions>"),
       {{Fault::kTooShort, 1, 1, "0,25"}}},
      {"third of a beat without a tuplet",
       Partwise({Note("C4", 1)}, "<divisions>3</divisions>"),
       {{Fault::kTooShort, 1, 1, "0,333333"}}},
      {"zero duration", Partwise({Note("C4", 0)}), {{Fault::kTooShort, 1, 1, "0"}}},
      {"untied 2,5 beats", Partwise({Note("E4", 5)}), {{Fault::kLengthNotInScore, 1, 1, "2,5"}}},
      {"dotted eighth",
       Partwise({Note("E4", 3)}, "<divisions>4</divisions>"),
       {{Fault::kLengthNotInScore, 1, 1, "0,75"}}},
      {"five beats", Partwise({Note("E4", 10)}), {{Fault::kLengthNotInScore, 1, 1, "5"}}},
      {"rest no eighths make up",
       Partwise({Note("rest", 3)}, "<divisions>4</divisions>"),
       {{Fault::kLengthNotInScore, 1, 1, "0,75"}}},
      {"sixteenth tied to a half stays split",
       Partwise({Note("C4", 1, kTieStart) + Note("C4", 8, kTieStop)}, "<divisions>4</divisions>"),
       {{Fault::kTooShort, 1, 1, "0,25"}}},
      // 1/3 beat rounds down to 0,333333, 2.000001 divisions are exactly 0,666667:
      // the rounded sum is one beat, the true one is not.
      {"tied to a rounded length stays split",
       Partwise({Note("C4", 1, kTieStart) + "<note>" + PitchXml("C4") +
                 "<duration>2.000001</duration>" + std::string(kTieStop) + "</note>"},
                "<divisions>3</divisions>"),
       {{Fault::kTooShort, 1, 1, "0,333333"}, {Fault::kLengthNotInScore, 1, 2, "0,666667"}}},
      {"triplet named once per measure",
       Partwise({Note("C4", 3) + Note("D4", 3) + Note("E4", 3) +
                     Note("F4", 1,
                          "<time-modification><actual-notes>3</actual-notes>"
                          "<normal-notes>2</normal-notes></time-modification>") +
                     Note("G4", 1,
                          "<time-modification><actual-notes>3</actual-notes>"
                          "<normal-notes>2</normal-notes></time-modification>"),
                 Note("C4", 1,
                      "<time-modification><actual-notes>5</actual-notes>"
                      "<normal-notes>4</normal-notes></time-modification>")},
                "<divisions>3</divisions>"),
       {{Fault::kTuplet, 1, 4, "3:2"}, {Fault::kTuplet, 2, 1, "5:4"}}},
      {"second voice number after a backup",
       Partwise({Note("C4", 8, Voice(1)) + Backup(8) + Note("E4", 4, Voice(2)) +
                 Note("F4", 4, Voice(2))}),
       {{Fault::kSeveralVoices, 1, 2, "2"}}},
      {"voice numbers differ without a backup",
       Partwise({Note("C4", 4, Voice(1)) + Note("E4", 4, Voice(2))}),
       {{Fault::kSeveralVoices, 1, 2, "2"}}},
      {"backup lays notes of the same voice over others",
       Partwise({Note("C4", 8) + Backup(8) + Note("E4", 8)}),
       {{Fault::kSeveralVoices, 1, 2, ""}}},
      {"forward in another voice",
       Partwise({Note("C4", 8, Voice(1)) + Backup(8) + Forward(8, Voice(2))}),
       {{Fault::kSeveralVoices, 1, 2, "2"}}},
      {"measure number as written, chords counted once, grace notes not",
       "<score-partwise><part id=\"P1\"><measure number=\"7\"><attributes>" +
           std::string(kCommonTime) + "</attributes>" + Note("C4", 2) + ChordNote("E4", 2) +
           "<note><grace/>" + PitchXml("D4") + "</note>" + Note("C3", 2) +
           "</measure></part></score-partwise>",
       {{Fault::kOutOfRange, 7, 2, "c"}}},
      {"measures without a usable number are counted",
       "<score-partwise><part id=\"P1\"><measure><attributes>" + std::string(kCommonTime) +
           "</attributes>" + Note("C4", 8) + "</measure><measure number=\"X1\">" + Note("Bb3", 8) +
           "</measure></part></score-partwise>",
       {{Fault::kOutOfRange, 2, 1, "b"}}},
      {"two parts",
       "<score-partwise><part id=\"P1\"><measure number=\"1\"><attributes><divisions>1"
       "</divisions></attributes>" +
           Note("C4", 1) + "</measure></part><part id=\"P2\"></part></score-partwise>",
       {{Fault::kSeveralParts, 0, 0, "2"}}},
      {"no divisions",
       Partwise({Note("C4", 2)}, Time("4", "4")),
       {{Fault::kBrokenFile, 1, 1, "divisions"}}},
      {"no duration",
       Partwise({"<note>" + PitchXml("C4") + "</note>"}),
       {{Fault::kBrokenFile, 1, 1, "duration"}}},
      {"duration not a number",
       Partwise({"<note>" + PitchXml("C4") + "<duration>two</duration></note>"}),
       {{Fault::kBrokenFile, 1, 1, "duration"}}},
      {"step no letter names",
       Partwise({"<note><pitch><step>H</step><octave>4</octave></pitch><duration>2</duration>"
                 "</note>"}),
       {{Fault::kBrokenFile, 1, 1, "pitch"}}},
      {"faults of several kinds in melody order",
       Partwise({Note("C4", 1) + Note("C6", 2), Note("D4", 5)}),
       {{Fault::kOutOfRange, 1, 2, "c3"}, {Fault::kLengthNotInScore, 2, 1, "2,5"}}},
      {"only the first five",
       Partwise({Note("C3", 2) + Note("D3", 2) + Note("E3", 2) + Note("F3", 2) + Note("G3", 2) +
                 Note("A3", 2)}),
       {{Fault::kOutOfRange, 1, 1, "c"},
        {Fault::kOutOfRange, 1, 2, "d"},
        {Fault::kOutOfRange, 1, 3, "e"},
        {Fault::kOutOfRange, 1, 4, "f"},
        {Fault::kOutOfRange, 1, 5, "g"}}},
  };
  for (const IssueCase& c : cases) {
    const MusicXmlImport result = ReadMusicXml(c.xml, false);
    EXPECT_EQ(result.issues, c.issues) << c.name;
    // An unreadable note must not leave the notes around it behind, so the document has to equal a
    // freshly made one.
    EXPECT_EQ(result.document, ScoreDocument{}) << c.name << ": nothing is opened half";
  }
}

TEST(MusicXmlIssues, MoreEntriesThanAScoreHoldsAreRefused) {
  std::string notes;
  // Runs up to and including kMaxEntries, which makes one note more than is allowed. Each is a
  // plain half beat, so nothing but their number can be refused.
  for (int i = 0; i <= kMaxEntries; ++i) notes += Note("C4", 1);
  const MusicXmlImport result = ReadMusicXml(Partwise({notes}), false);
  EXPECT_EQ(FaultsOf(result), std::vector<Fault>{Fault::kTooLarge});
  EXPECT_TRUE(result.document.entries.empty());
}

// ---- Range and the octave offer ----

struct RangeCase {
  const char* name;
  // Spellings for PitchXml; the test gives each one duration 2, which is one beat.
  std::vector<std::string> pitches;  // quarters
  // Octaves to move by, negative for down; nullopt means no shift brings in every note.
  std::optional<int> octave_shift;
};

// The range runs from C4 to B5, so a melody fits only if one shift puts all its notes there: C2
// and B3 need two octaves and land on C4 and B5. B3 and C6 are 25 semitones apart, more than the
// 23 the range spans, so nothing can be offered.
TEST(MusicXmlRange, OffersTheFewestOctavesThatBringEveryNoteIn) {
  const std::vector<RangeCase> cases = {
      {"an octave low", {"Bb3", "C4", "B4"}, 1},
      {"an octave high", {"C6", "B5", "C5"}, -1},
      {"two octaves low", {"C2", "B3"}, 2},
      {"wider than two octaves", {"B3", "C6"}, std::nullopt},
      // The first five listed would all move up; the seventh would then be too high.
      {"a note past the listed five counts",
       {"A3", "A3", "A3", "A3", "A3", "A3", "C5"},
       std::nullopt},
  };
  for (const RangeCase& c : cases) {
    std::string notes;
    for (const std::string& pitch : c.pitches) notes += Note(pitch, 2);
    const MusicXmlImport result = ReadMusicXml(Partwise({notes}), false);
    // An assertion that ends the test, because front() on an empty list in the next check would be
    // undefined.
    ASSERT_FALSE(result.issues.empty()) << c.name;
    EXPECT_EQ(result.issues.front().fault, Fault::kOutOfRange) << c.name;
    EXPECT_EQ(result.octave_shift, c.octave_shift) << c.name;
  }
}

// A shift cures only the range. Each row has a C3 that one octave up would bring in, together with
// a fault that would remain, so offering the shift would promise a melody that is still refused.
TEST(MusicXmlRange, NoOfferWhenSomethingElseIsWrongToo) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a tuplet",
       Partwise({Note("C3", 2) + Note("C4", 2,
                                      "<time-modification><actual-notes>3</actual-notes>"
                                      "<normal-notes>2</normal-notes></time-modification>")})},
      {"a sixteenth", Partwise({Note("C3", 2) + Note("C4", 1)}, "<divisions>4</divisions>")},
      {"a second part",
       "<score-partwise><part id=\"P1\"><measure><attributes><divisions>1"
       "</divisions></attributes>" +
           Note("C3", 1) + "</measure></part><part id=\"P2\"/></score-partwise>"},
  };
  for (const auto& [name, xml] : cases) {
    const MusicXmlImport result = ReadMusicXml(xml, false);
    // At least two issues must be there, which shows that the other fault was found beside the
    // pitch out of range.
    EXPECT_GE(result.issues.size(), 2u) << name;
    EXPECT_EQ(result.octave_shift, std::nullopt) << name;
  }
}

TEST(MusicXmlRange, AcceptedShiftMovesEveryNote) {
  // Bb3 moves to Bb4 and the tied C4 pair to C5, where the two beats still join into "c 2"; the
  // shift does not disturb the tie.
  const std::string low =
      Partwise({Note("Bb3", 2) + Note("C4", 2, kTieStart) + Note("C4", 2, kTieStop)});
  EXPECT_EQ(Lines(ReadMusicXml(low, false, 1).document),
            (std::vector<std::string>{"Ais 1", "c 2"}));
  const std::string high = Partwise({Note("C6", 2) + Note("B5", 2)});
  EXPECT_EQ(Lines(ReadMusicXml(high, false, -1).document),
            (std::vector<std::string>{"c 1", "H 1"}));
  // Moved the wrong way, the issue names the moved pitch and offers the way back.
  const MusicXmlImport wrong_way = ReadMusicXml(Partwise({Note("C4", 2)}), false, -1);
  // C4 moved down an octave is C3, named "c" in issues.
  EXPECT_EQ(wrong_way.issues, (std::vector<MusicXmlIssue>{{Fault::kOutOfRange, 1, 1, "c"}}));
  // The offer counts from where the notes now lie: 1 octave up from C3 leads back to C4.
  EXPECT_EQ(wrong_way.octave_shift, 1);
}

// ---- Files that are no melody at all ----

struct FileCase {
  const char* name;
  std::string bytes;
  // Passed on as it is to say how the bytes are to be read, so a row can state it wrongly on
  // purpose.
  bool compressed;
  // Exactly one fault is expected for each file.
  Fault fault;
};

// 10^9 "lol"s if the entities were expanded.
const std::string kBillionLaughs = [] {
  std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE score-partwise [\n<!ENTITY lol0 \"lol\">\n";
  // Each entity holds ten references to the one before it, so every level multiplies by ten: lol1
  // is ten "lol"s and lol9, the only one used in the score, is a thousand million.
  for (int i = 1; i <= 9; ++i) {
    xml += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) xml += "&lol" + std::to_string(i - 1) + ";";
    xml += "\">\n";
  }
  return xml +
         "]>\n<score-partwise><part id=\"P1\"><measure><direction>&lol9;</direction>"
         "</measure></part></score-partwise>\n";
}();

// One entity under any expansion limit, referenced so often that expanding
// it would still come to megabytes.
const std::string kManySmallExpansions = [] {
  // 200 characters referenced 100000 times would come to 20 million, from references that take up
  // just 300000 characters. There is no nesting here, so a limit on depth or on the size of one
  // entity would not stop it.
  std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE score-partwise [<!ENTITY a \"" +
                    std::string(200, 'a') + "\">]>\n<score-partwise><part id=\"P1\"><measure>";
  for (int i = 0; i < 100000; ++i) xml += "&a;";
  return xml + "</measure></part></score-partwise>\n";
}();

// The faults separate what cannot be read, what reads well but is no partwise score, and what is
// too big. Plain and packed input go through the same table.
TEST(MusicXmlFiles, RefusedWithWhy) {
  const std::string archive = Mxl(kTwoNotes);
  std::string corrupt_stored =
      Zip({{"META-INF/container.xml", Container("m.xml")}, {"m.xml", kTwoNotes, true}});
  // The member is stored, so its text can be found in the archive. Exchanging one letter for
  // another keeps every size and offset as it was while the member no longer matches its recorded
  // checksum.
  corrupt_stored[corrupt_stored.find("<score-partwise") + 1] = 'S';
  // The flag decides how bytes are read: plain XML declared as an archive is a broken file. A
  // readable zip with no container is not MusicXML, but a container that names no usable file is
  // broken. Rubbish behind the last part counts too, so the text must be read to its end. The
  // spaces one byte over the limit are no XML either, yet size is the reason given.
  const std::vector<FileCase> cases = {
      {"empty", "", false, Fault::kBrokenFile},
      {"truncated XML", kTwoNotes.substr(0, kTwoNotes.size() / 2), false, Fault::kBrokenFile},
      {"mismatched tags", "<score-partwise><part></measure></score-partwise>", false,
       Fault::kBrokenFile},
      {"broken after the last part", kTwoNotes + "<junk", false, Fault::kBrokenFile},
      {"not XML", "C 1\r\nD 2\r\n", false, Fault::kBrokenFile},
      {"timewise",
       "<score-timewise><measure number=\"1\"><part id=\"P1\">" + Note("C4", 1) +
           "</part></measure></score-timewise>",
       false, Fault::kNotMusicXml},
      {"other XML", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", false, Fault::kNotMusicXml},
      {"billion laughs", kBillionLaughs, false, Fault::kBrokenFile},
      {"many small expansions", kManySmallExpansions, false, Fault::kBrokenFile},
      {"truncated .mxl", archive.substr(0, archive.size() / 2), true, Fault::kBrokenFile},
      {"last byte of .mxl missing", archive.substr(0, archive.size() - 1), true,
       Fault::kBrokenFile},
      {"no zip", "PK\x03\x04 not really a zip", true, Fault::kBrokenFile},
      {"plain XML taken for .mxl", kTwoNotes, true, Fault::kBrokenFile},
      {"member fails its checksum", corrupt_stored, true, Fault::kBrokenFile},
      {"no container", Zip({{"score.xml", kTwoNotes}}), true, Fault::kNotMusicXml},
      {"container names a missing file",
       Zip({{"META-INF/container.xml", Container("gone.xml")}, {"score.xml", kTwoNotes}}), true,
       Fault::kBrokenFile},
      {"container names no file",
       Zip({{"META-INF/container.xml", "<container><rootfiles/></container>"}}), true,
       Fault::kBrokenFile},
      {"broken container", Zip({{"META-INF/container.xml", "<container><rootfiles>"}}), true,
       Fault::kBrokenFile},
      {"timewise inside .mxl", Mxl("<score-timewise/>"), true, Fault::kNotMusicXml},
      {"text over the limit", std::string(kMaxMusicXmlBytes + 1, ' '), false, Fault::kTooLarge},
  };
  for (const FileCase& c : cases) {
    const MusicXmlImport result = ReadMusicXml(c.bytes, c.compressed);
    EXPECT_EQ(FaultsOf(result), std::vector<Fault>{c.fault}) << c.name;
    EXPECT_EQ(result.document, ScoreDocument{}) << c.name;
  }
}

// Packing must make no difference to the result, so both forms of the same text are read and
// compared as whole documents.
TEST(MusicXmlFiles, CompressedScoreReadsLikeItsText) {
  const MusicXmlImport plain = ReadMusicXml(kTwoNotes, false);
  const MusicXmlImport packed = ReadMusicXml(Mxl(kTwoNotes), true);
  EXPECT_EQ(packed.issues, std::vector<MusicXmlIssue>{});
  // Spelled out as well, because two equally empty documents would also compare equal.
  EXPECT_EQ(Lines(packed.document), (std::vector<std::string>{"C 1", "Ais 2"}));
  EXPECT_EQ(packed.document, plain.document);
  // The first <rootfile> is the score, whatever follows it.
  const std::string two_roots =
      Zip({{"META-INF/container.xml",
            "<container><rootfiles><rootfile full-path=\"a.xml\"/><rootfile full-path=\"b.pdf\"/>"
            "</rootfiles></container>"},
           {"b.pdf", "%PDF"},
           {"a.xml", kTwoNotes}});
  // b.pdf comes earlier in the archive than a.xml, so the order of the <rootfile> elements decides
  // and not the order of the members.
  EXPECT_EQ(ReadMusicXml(two_roots, true).document, plain.document);
}

TEST(MusicXmlFiles, OversizedArchivesAreRefused) {
  std::vector<Member> many = {{"META-INF/container.xml", Container("score.xml")},
                              {"score.xml", kTwoNotes}};
  // Counting starts at the two members already there and includes the limit, which leaves the
  // archive with one member too many. The container and score are good, so only the count can be
  // the reason.
  for (int i = static_cast<int>(many.size()); i <= kMaxMusicXmlArchiveMembers; ++i) {
    many.push_back({"m" + std::to_string(i), ""});
  }
  EXPECT_EQ(FaultsOf(ReadMusicXml(Zip(many), true)), std::vector<Fault>{Fault::kTooLarge});
  // Compresses to next to nothing, and would unpack past the limit.
  std::string huge = kTwoNotes;
  // Spaces after the closing tag are allowed in XML, so the text stays a valid score and exceeds
  // the limit by a single byte. The zip itself is small, so the unpacked size has to be what is
  // limited.
  huge.resize(kMaxMusicXmlBytes + 1, ' ');
  EXPECT_EQ(
      FaultsOf(ReadMusicXml(
          Zip({{"META-INF/container.xml", Container("score.xml")}, {"score.xml", huge}}), true)),
      std::vector<Fault>{Fault::kTooLarge});
}

// ---- File names ----

TEST(MusicXmlNames, KnownByTheirEnding) {
  struct NameCase {
    std::string_view path;
    bool music_xml;
    // In these rows a compressed name is also a MusicXML name; the reverse does not hold, as
    // .musicxml and .xml are plain text.
    bool compressed;
  };
  const std::vector<NameCase> cases = {
      {"melodie.musicxml", true, false},
      {"C:\\Noty\\PÍSEŇ.XML", true, false},
      {"/home/u/song.MusicXML", true, false},
      {"song.mxl", true, true},
      {"SONG.MXL", true, true},
      {"song.txt", false, false},
      {"song.mxl.txt", false, false},
      {"song.xmlx", false, false},
      {"mxl", false, false},
      {"", false, false},
  };
  for (const NameCase& c : cases) {
    // The two questions are asked separately, so a name wrongly taken for an archive shows up even
    // when it is known as MusicXML.
    EXPECT_EQ(IsMusicXmlName(c.path), c.music_xml) << c.path;
    EXPECT_EQ(IsCompressedMusicXmlName(c.path), c.compressed) << c.path;
  }
}

}  // namespace
}  // namespace melira
