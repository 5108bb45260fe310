/*
 * Checks the bytes of an exported MIDI file by parsing them back and comparing the result with
 * hand-computed ticks, keys and header values. A strict parser walks the bytes once, adding up
 * delta times into an absolute tick and collecting what it finds, along with the first fault it
 * meets. The table-driven tests build small melodies, pass them through the writer and this
 * parser, and compare a field or two per row, checking the fault first. The last test hands a file
 * to an external program instead, so that a misreading shared by writer and parser would still
 * show.
 */
#include "exchange/midi_file.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/test_files.h"

namespace melira {
namespace {

using Ticks = std::int64_t;

// One note in absolute ticks, 480 to the quarter, so a one-beat C at the start is {0, 60, 480}.
struct Note {
  Ticks tick;
  int key;
  Ticks duration;

  friend bool operator==(const Note&, const Note&) = default;
  // Lets a failed comparison print notes as (tick, key, duration) rather than as raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const Note& note) {
    return out << '(' << note.tick << ", " << note.key << ", " << note.duration << ')';
  }
};

using TimeSignatureBytes = std::array<int, 4>;

// What a file says, as far as this program writes anything.
struct Decoded {
  std::string error;  // empty when the file is as MidiFileBytes promises
  std::vector<Note> notes;
  // The optionals stay empty when the event is absent, so a missing event differs from one that
  // carries zero.
  std::optional<std::uint32_t> quarter_microseconds;
  std::optional<TimeSignatureBytes> time_signature;
  std::optional<int> program;
  std::optional<std::string> track_name;
  // An empty melody ends at tick 0, so only a negative value can mean that no end of track has
  // been read; the loop in Read() relies on this.
  Ticks end_of_track = -1;
};

// Reads a file of one format 0 track at 480 ticks per quarter, and fails on
// anything this program should never write: another header, a chunk length
// that is not the rest of the file, running status, a delta of more than
// four bytes, a channel other than 1, a velocity other than 80, a note
// sounding over another, the tempo, time signature or program change after
// tick 0, a text event with text, or anything after the end of track.
// The track name must come at tick 0 too.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}

  Decoded Read() {
    // The operands of || run left to right, and each read moves the position, so the order of
    // these checks is the order of the fields in the file.
    if (Take(4) != "MThd" || Number(4) != 6) Fail("no MThd chunk of 6 bytes");
    if (Number(2) != 0 || Number(2) != 1 || Number(2) != 480) {
      Fail("not format 0, one track, 480 ticks");
    }
    if (Take(4) != "MTrk") Fail("no MTrk chunk");
    if (Number(4) != bytes_.size() - at_) Fail("MTrk length is not the rest of the file");
    while (decoded_.error.empty() && decoded_.end_of_track < 0) Event();
    if (decoded_.error.empty() && at_ != bytes_.size()) Fail("bytes after the end of track");
    // Without this check a note that is never released would pass with the placeholder duration 0
    // given at its note on.
    if (decoded_.error.empty() && sounding_) Fail("a note still sounds at the end of track");
    return decoded_;
  }

 private:
  // Keeps the first fault and reads no further.
  void Fail(const std::string& why) {
    if (decoded_.error.empty()) decoded_.error = why + " at byte " + std::to_string(at_);
    // From here on Byte() returns 0 without advancing, so checks still under way finish quickly,
    // and the faults they raise are dropped in favour of the first.
    at_ = bytes_.size();
  }

  int Byte() {
    if (at_ >= bytes_.size()) {
      Fail("file ends inside an event");
      return 0;
    }
    return static_cast<unsigned char>(bytes_[at_++]);
  }

  std::string Take(std::size_t count) {
    std::string taken;
    // Past the end of the file the string is filled up with zero bytes, so it has the requested
    // size even after a fault.
    for (std::size_t i = 0; i < count; ++i) taken.push_back(static_cast<char>(Byte()));
    return taken;
  }

  std::uint32_t Number(int byte_count) {
    std::uint32_t value = 0;
    // Big-endian, as MIDI stores its fixed-size numbers: the bytes 01 E0 give 1 * 256 + 224 = 480.
    for (int i = 0; i < byte_count; ++i) value = value << 8 | static_cast<std::uint32_t>(Byte());
    return value;
  }

  std::uint32_t VariableLength() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const int byte = Byte();
      // Seven bits a byte, the highest group first, with the top bit set on all but the last: 83
      // 60 gives 3 * 128 + 96 = 480. Four bytes reach 268,435,455 at most.
      value = value << 7 | static_cast<std::uint32_t>(byte & 0x7F);
      if ((byte & 0x80) == 0) return value;
    }
    Fail("variable-length quantity of more than four bytes");
    return 0;
  }

  void SetUp(const char* what) {
    // A note already begun at tick 0 counts as too late as well, because it would sound before the
    // setting takes effect.
    if (now_ != 0 || !decoded_.notes.empty()) Fail(std::string(what) + " after the start");
  }

  void Event() {
    // The delta is added before the event is looked at, so empty text events also move the time
    // on. That is how a gap longer than one delta can hold is read.
    now_ += VariableLength();
    const int status = Byte();
    if (status == 0xFF) {
      const int type = Byte();
      const std::string data = Take(VariableLength());
      if (type == 0x51 && data.size() == 3) {
        SetUp("tempo");
        // The casts to unsigned char keep bytes from 0x80 up from turning negative where char is
        // signed: 07 A1 20 must give 500,000.
        decoded_.quarter_microseconds = static_cast<std::uint32_t>(
            static_cast<unsigned char>(data[0]) << 16 | static_cast<unsigned char>(data[1]) << 8 |
            static_cast<unsigned char>(data[2]));
      } else if (type == 0x58 && data.size() == 4) {
        SetUp("time signature");
        decoded_.time_signature = TimeSignatureBytes{};
        for (int i = 0; i < 4; ++i) {
          (*decoded_.time_signature)[i] = static_cast<unsigned char>(data[i]);
        }
      } else if (type == 0x03) {
        SetUp("track name");
        decoded_.track_name = data;
      } else if (type == 0x2F && data.empty()) {
        // Setting this ends the loop in Read(), which then checks that no bytes follow.
        decoded_.end_of_track = now_;
      } else if (type != 0x01 || !data.empty()) {
        // Known types with a wrong data size end up here too, since the size is part of each
        // condition above.
        Fail("unexpected meta event");
      }
    } else if (status == 0xC0) {
      SetUp("program change");
      decoded_.program = Byte();
    } else if (status == 0x90) {
      const int key = Byte();
      if (Byte() != 80) Fail("velocity other than 80");
      if (sounding_) Fail("a note starts while another sounds");
      sounding_ = true;
      // The duration stays 0 until the note off, when the distance from this tick is known.
      decoded_.notes.push_back({now_, key, 0});
    } else if (status == 0x80) {
      const int key = Byte();
      Byte();  // release velocity
      if (!sounding_ || decoded_.notes.back().key != key) Fail("note off of a silent key");
      sounding_ = false;
      decoded_.notes.back().duration = now_ - decoded_.notes.back().tick;
      if (decoded_.notes.back().duration <= 0) Fail("note of no length");
    } else {
      // The comparisons above take the whole status byte, so other channels land here (0x91 is a
      // note on for channel 2), as does a data byte below 0x80 under running status.
      Fail("unexpected status byte " + std::to_string(status));
    }
  }

  // Only a reference: the string must outlive the reader.
  const std::string& bytes_;
  std::size_t at_ = 0;
  Ticks now_ = 0;
  bool sounding_ = false;
  Decoded decoded_;
};

Decoded Decode(const ScoreDocument& document, const PlaybackSettings& settings = {}) {
  // The temporary string lives until the end of this full expression, and Read() returns its
  // result by value, so nothing refers to the bytes afterwards.
  return Reader(MidiFileBytes(document, settings)).Read();
}

ScoreDocument Melody(std::vector<Entry> entries) { return {"4/4", std::move(entries), false}; }

std::vector<Entry> Repeated(int count, const Entry& entry) {
  return std::vector<Entry>(static_cast<std::size_t>(count), entry);
}

// Takes the first list by value, so it can be extended and returned without touching the caller's.
std::vector<Entry> Then(std::vector<Entry> first, const std::vector<Entry>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct TimingCase {
  const char* name;
  std::vector<Entry> entries;
  std::vector<Note> notes;
  Ticks end_of_track;
};

// Expected ticks are exact positions times 480, rounded at a note's start and at its end, and the
// duration is their difference. Three lengths of 0,333333 end at 159.99984, 319.99968 and
// 479.99952 ticks, hence 160, 320 and 480.
TEST(MidiFile, NotesStartAndLastAsTheirEntries) {
  const std::vector<TimingCase> cases = {
      {"nothing", {}, {}, 0},
      {"notes and a rest",
       {{"C", "1"}, {"D", "0,5"}, {"pomlka", "1"}, {"h", "2"}},
       {{0, 60, 480}, {480, 62, 240}, {1200, 83, 960}},
       2160},
      {"keys from middle C",
       {{"C", "1"}, {"Cis", "1"}, {"H", "1"}, {"c", "1"}, {"h", "1"}},
       {{0, 60, 480}, {480, 61, 480}, {960, 71, 480}, {1440, 72, 480}, {1920, 83, 480}},
       2400},
      {"every known length",
       {{"C", "0,5"}, {"C", "1"}, {"C", "1,5"}, {"C", "2"}, {"C", "3"}, {"C", "4"}},
       {{0, 60, 240}, {240, 60, 480}, {720, 60, 720}, {1440, 60, 960}, {2400, 60, 1440},
        {3840, 60, 1920}},
       5760},
      {"unknown pitches are silence",
       {{"x", "1"}, {"c", "1"}, {"c ", "1"}, {"", "1"}},
       {{480, 72, 480}},
       1920},
      {"a trailing rest lengthens the track", {{"C", "1"}, {"pomlka", "4"}}, {{0, 60, 480}}, 2400},
      {"zero, negative and unreadable lengths take no time",
       {{"C", "0"}, {"D", "-1"}, {"pomlka", "-2"}, {"E", "abc"}, {"F", "1"}},
       {{0, 65, 480}},
       480},
      {"a note shorter than half a tick is left out",
       {{"C", "0,001"}, {"D", "1"}},
       {{0, 62, 480}},
       480},
      {"a length off the grid goes to the nearest tick",
       Repeated(3, {"C", "0,333333"}),
       {{0, 60, 160}, {160, 60, 160}, {320, 60, 160}},
       480},
      // 1000 times 0.48 ticks: rounding each would put the note at 0.
      {"rounding does not accumulate",
       Then(Repeated(1000, {"pomlka", "0,001"}), {{"C", "1"}}),
       {{480, 60, 480}},
       960},
      // The first C spans 0.6 to 2.1 ticks: its rounded length, 2, would
      // run into the second C starting at 2.
      {"a note never runs into the next",
       {{"pomlka", "0,00125"}, {"C", "0,003125"}, {"C", "1"}},
       {{1, 60, 1}, {2, 60, 480}},
       482},
      // Longer than one delta time can say.
      {"a very long note",
       {{"C", "999999"}, {"D", "1"}},
       {{0, 60, 479'999'520}, {479'999'520, 62, 480}},
       480'000'000},
  };
  for (const auto& c : cases) {
    const Decoded decoded = Decode(Melody(c.entries));
    EXPECT_EQ(decoded.error, "") << c.name;
    EXPECT_EQ(decoded.notes, c.notes) << c.name;
    EXPECT_EQ(decoded.end_of_track, c.end_of_track) << c.name;
  }
}

// The value is 60,000,000 / bpm, rounded: 90 gives 666,667. The field has three bytes, at most
// 16,777,215, so 3 bpm, which needs 20,000,000, is written as 4 bpm; at the other end the value
// stops at 1, not 0.
TEST(MidiFile, TempoIsMicrosecondsPerQuarterWithinWhatTheFileHolds) {
  const std::vector<std::pair<int, std::uint32_t>> cases = {
      {90, 666'667},   {120, 500'000},    {60, 1'000'000},       {4, 15'000'000}, {3, 15'000'000},
      {0, 15'000'000}, {-60, 15'000'000}, {INT_MIN, 15'000'000}, {60'000'000, 1}, {INT_MAX, 1},
  };
  for (const auto& [bpm, microseconds] : cases) {
    const Decoded decoded = Decode(Melody({{"C", "1"}}), {.tempo_bpm = bpm});
    EXPECT_EQ(decoded.error, "") << bpm;
    EXPECT_EQ(decoded.quarter_microseconds, microseconds) << bpm;
  }
}

// The four bytes are the numerator, the denominator as a power of two, the MIDI clocks per click
// (96 / denominator) and the 32nds per quarter. For 6/8 that is 6, 3 (2^3 = 8), 12 and 8. A
// trailing space is enough to make a line no meter.
TEST(MidiFile, TimeSignatureOfEveryMeterLineAndNoneOfOtherLines) {
  const std::vector<std::pair<std::string, std::optional<TimeSignatureBytes>>> cases = {
      {"4/4", TimeSignatureBytes{4, 2, 24, 8}},
      {"3/4", TimeSignatureBytes{3, 2, 24, 8}},
      {"5/4", TimeSignatureBytes{5, 2, 24, 8}},
      {"6/8", TimeSignatureBytes{6, 3, 12, 8}},
      {"2/2", TimeSignatureBytes{2, 1, 48, 8}},
      {"3/16", TimeSignatureBytes{3, 4, 6, 8}},
      {"32/1", TimeSignatureBytes{32, 0, 96, 8}},
      {"4/4 ", std::nullopt},
      {"C", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [line, bytes] : cases) {
    const Decoded decoded = Decode({line, {{"C", "1"}}, false});
    EXPECT_EQ(decoded.error, "") << '"' << line << '"';
    EXPECT_EQ(decoded.time_signature, bytes) << '"' << line << '"';
  }
}

TEST(MidiFile, ProgramOutsideGeneralMidiGoesToTheNearerEnd) {
  const std::vector<std::pair<int, int>> cases = {
      {0, 0}, {73, 73}, {127, 127}, {128, 127}, {INT_MAX, 127}, {-1, 0}, {INT_MIN, 0}};
  for (const auto& [program, written] : cases) {
    const Decoded decoded = Decode(Melody({{"C", "1"}}), {.program = program});
    EXPECT_EQ(decoded.error, "") << program;
    EXPECT_EQ(decoded.program, written) << program;
  }
}

// mftext, of Debian's abcmidi, reads the file as players do.
TEST(MidiFile, MftextReadsTempoTimeSignatureAndNotesAtTheirTimes) {
  testing::TempDir dir;
  const std::string path = dir / "melody.mid";
  // The unknown pitch x still takes its beat: C ends at 480, h runs from 720 to 1680, and Dis
  // starts at 2160 and ends at 2160 + 479,999,520 = 480,001,680.
  const ScoreDocument document = {
      "6/8", {{"C", "1"}, {"pomlka", "0,5"}, {"h", "2"}, {"x", "1"}, {"Dis", "999999"}}, false};
  testing::WriteBytes(path, MidiFileBytes(document, {.tempo_bpm = 120, .program = 73}));

  QProcess mftext;
  mftext.start(QStringLiteral("mftext"), {QString::fromStdString(path)});
  // Checked apart from the exit code, so that a missing tool is reported as such.
  ASSERT_TRUE(mftext.waitForStarted()) << "mftext (Debian package abcmidi) is not installed";
  ASSERT_TRUE(mftext.waitForFinished(60000));
  EXPECT_EQ(mftext.exitCode(), 0);
  EXPECT_EQ(mftext.readAllStandardError().toStdString(), "");

  // The text events that bridge the long note's delta are no concern here.
  std::istringstream lines(mftext.readAllStandardOutput().toStdString());
  std::vector<std::string> events;
  for (std::string line; std::getline(lines, line);) {
    // Keeps the timed events only; the other lines mftext prints, such as those for the header,
    // are not compared.
    if (line.starts_with("Time=") && line.find("Meta Text, type=0x01") == std::string::npos) {
      events.push_back(line);
    }
  }
  // The note off velocity of 64 is pinned here alone, because the reader above skips that byte.
  const std::vector<std::string> expected = {
      "Time=0  Meta Text, type=0x03 (Sequence/Track Name)  leng=7",
      "Time=0  Tempo, microseconds-per-MIDI-quarter-note=500000",
      "Time=0  Time signature=6/8  MIDI-clocks/click=12  32nd-notes/24-MIDI-clocks=8",
      "Time=0  Program, chan=1 program=73",
      "Time=0  Note on, chan=1 pitch=60 vol=80",
      "Time=480  Note off, chan=1 pitch=60 vol=64",
      "Time=720  Note on, chan=1 pitch=83 vol=80",
      "Time=1680  Note off, chan=1 pitch=83 vol=64",
      "Time=2160  Note on, chan=1 pitch=63 vol=80",
      "Time=480001680  Note off, chan=1 pitch=63 vol=64",
      "Time=480001680  Meta event, end of track",
  };
  EXPECT_EQ(events, expected);
  // The listing above shows only the length of the name, 7, so its text is checked through the
  // reader.
  EXPECT_EQ(Decode(document, {}).track_name, "Melodie");
}

}  // namespace
}  // namespace melira
