#include "exchange/musicxml_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "exchange/melody_name.h"
#include "exchange/musicxml_marks.h"
#include "music/instruments.h"
#include "score/beats.h"
#include "score/file_text.h"
#include "score/vocabulary.h"

namespace melira {
namespace {

constexpr MicroBeats kEighth = kMicroBeatsPerBeat / 2;
constexpr MicroBeats kSixteenth = kMicroBeatsPerBeat / 4;
constexpr int kBeatsWithoutTimeSignature = 4;

struct NoteValue {
  int sixteenths;
  std::string_view type;
  bool dotted;
};
// Longest first, so that taking the longest that fits, again and again,
// writes a length with as few tied notes as these values allow. The two
// values of an odd number of sixteenths serve only bars that end between
// eighths (5/16); every entry is a whole number of eighths.
constexpr std::array<NoteValue, 8> kNoteValues = {{{16, "whole", false},
                                                   {12, "half", true},
                                                   {8, "half", false},
                                                   {6, "quarter", true},
                                                   {4, "quarter", false},
                                                   {3, "eighth", true},
                                                   {2, "eighth", false},
                                                   {1, "16th", false}}};

struct Spelling {
  char step;
  int alter;
  int octave;
  int staff_position;  // 0 for C4, one per line and space upwards
};

// The names are in semitone order from C4; the five sharps are spelled on
// the letter below, as the names themselves say ("Cis" is C sharp).
Spelling SpellingOf(int pitch_step) {
  static constexpr std::array<int, 12> kLetterOfSemitone = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  static constexpr std::array<bool, 12> kSharp = {false, true,  false, true,  false, false,
                                                  true,  false, true,  false, true,  false};
  static constexpr std::string_view kLetters = "CDEFGAB";
  const int octave_above_c4 = pitch_step / 12;
  const int letter = kLetterOfSemitone[static_cast<std::size_t>(pitch_step % 12)];
  return {kLetters[static_cast<std::size_t>(letter)],
          kSharp[static_cast<std::size_t>(pitch_step % 12)] ? 1 : 0, 4 + octave_above_c4,
          letter + 7 * octave_above_c4};
}

constexpr std::size_t kStaffPositions = 14;  // C4 up to B5

// Eighths of a length that can be written; nullopt for any other.
std::optional<int> WrittenEighths(std::string_view length) {
  const MicroBeats beats = LengthBeats(length);
  if (beats <= 0 || beats % kEighth != 0) return std::nullopt;
  if (beats > kLongestMusicXmlLength * kMicroBeatsPerBeat) return std::nullopt;
  return static_cast<int>(beats / kEighth);
}

void AppendNumber(std::string& xml, int number) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  xml.append(digits, end);
}

void AppendMiscellaneous(std::string& xml, const ScoreDocument& document, bool meter) {
  if (meter && !document.byte_order_mark) return;
  xml.append("    <miscellaneous>\n");
  if (!meter) {
    xml.append("      <miscellaneous-field name=\"")
        .append(kTimeSignatureLineField)
        .append("\">")
        .append(EscapedLine(document.time_signature))
        .append("</miscellaneous-field>\n");
  }
  if (document.byte_order_mark) {
    xml.append("      <miscellaneous-field name=\"")
        .append(kByteOrderMarkField)
        .append("\">yes</miscellaneous-field>\n");
  }
  xml.append("    </miscellaneous>\n");
}

// The name of the General MIDI program among the instruments offered;
// the part's own name for any other.
std::string_view InstrumentName(int program) {
  for (const Instrument& instrument : kInstruments) {
    if (instrument.program == program) return instrument.caption;
  }
  return kMelodyName;
}

void AppendHeader(std::string& xml, const ScoreDocument& document, const std::string& title,
                  int program, bool meter) {
  xml.append(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
      "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
      "<score-partwise version=\"4.0\">\n");
  if (!title.empty()) {
    xml.append("  <work>\n    <work-title>")
        .append(XmlText(title))
        .append("</work-title>\n  </work>\n");
  }
  xml.append(
      "  <identification>\n"
      "    <encoding>\n"
      "      <software>Melira</software>\n"
      "    </encoding>\n");
  AppendMiscellaneous(xml, document, meter);
  xml.append(
      "  </identification>\n"
      "  <part-list>\n"
      "    <score-part id=\"P1\">\n"
      "      <part-name>")
      .append(kMelodyName)
      .append(
          "</part-name>\n"
          "      <score-instrument id=\"P1-I1\">\n"
          "        <instrument-name>")
      .append(InstrumentName(program))
      .append(
          "</instrument-name>\n"
          "      </score-instrument>\n"
          "      <midi-instrument id=\"P1-I1\">\n"
          "        <midi-channel>1</midi-channel>\n"
          "        <midi-program>");
  AppendNumber(xml, program + 1);  // MusicXML counts programs from 1
  xml.append(
      "</midi-program>\n"
      "      </midi-instrument>\n"
      "    </score-part>\n"
      "  </part-list>\n"
      "  <part id=\"P1\">\n");
}

// Writes the notes of the part entry by entry, opening measures as the
// notes reach them, so a melody that ends on a bar line has no empty
// measure after it. Lengths are counted in sixteenths; <divisions> is 2
// (an eighth is 1) unless a bar ends between eighths, then 4.
class PartWriter {
 public:
  PartWriter(std::string& xml, std::optional<Meter> meter, int tempo)
      : xml_(xml),
        meter_(meter),
        tempo_(tempo),
        measure_sixteenths_(static_cast<int>(
            (meter ? BarLength(*meter) : kBeatsWithoutTimeSignature * kMicroBeatsPerBeat) /
            kSixteenth)),
        divisions_(measure_sixteenths_ % 2 == 0 ? 2 : 4) {}

  // A rest when `pitch` is nullopt; `entry` counts the entries from 0.
  void Add(const std::optional<Spelling>& pitch, int eighths, std::size_t entry) {
    pieces_.clear();
    int filled = filled_;
    for (int left = 2 * eighths; left > 0;) {
      const int part = std::min(left, measure_sixteenths_ - filled);
      int left_in_part = part;
      for (const NoteValue& value : kNoteValues) {
        if (value.sixteenths * divisions_ % 4 != 0) continue;
        while (value.sixteenths <= left_in_part) {
          left_in_part -= value.sixteenths;
          pieces_.push_back(&value);
        }
      }
      left -= part;
      filled = (filled + part) % measure_sixteenths_;
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      if (!measure_open_) OpenMeasure();
      const NoteValue& value = *pieces_[i];
      Piece piece{i > 0 && pitch, i + 1 < pieces_.size() && pitch, {}};
      // The mark, which other readers ignore, tells ours that the pieces
      // are one entry: a rest has no tie, and ties alone cannot say it.
      if (pieces_.size() > 1) piece.id = PieceId(entry, i, !pitch);
      AppendNote(pitch, value, piece);
      filled_ += value.sixteenths;
      if (filled_ == measure_sixteenths_) CloseMeasure();
    }
  }

  void Finish() {
    if (measure_number_ == 0) OpenMeasure(true);
    if (measure_open_) CloseMeasure();
    xml_.append("  </part>\n</score-partwise>\n");
  }

 private:
  // In the shown-alteration table: a tie carried a sharp into the measure,
  // so the next note of its position states its own alteration, whichever.
  static constexpr int kInDoubt = -1;

  struct Piece {
    bool ends_tie;
    bool starts_tie;
    std::string id;  // empty: none
  };

  // `empty`: the one measure of an empty melody.
  void OpenMeasure(bool empty = false) {
    xml_.append("    <measure number=\"");
    AppendNumber(xml_, ++measure_number_);
    // Only the measure of an empty melody closes with nothing in it; as
    // a pickup it lasts no time, so no reader makes a rest of it.
    xml_.append(empty ? "\" implicit=\"yes\">\n" : "\">\n");
    if (measure_number_ == 1) {
      xml_.append("      <attributes>\n        <divisions>");
      AppendNumber(xml_, divisions_);
      xml_.append(
          "</divisions>\n"
          "        <key>\n"
          "          <fifths>0</fifths>\n"
          "        </key>\n");
      if (meter_) {
        xml_.append("        <time>\n          <beats>");
        AppendNumber(xml_, meter_->beats);
        xml_.append("</beats>\n          <beat-type>");
        AppendNumber(xml_, meter_->beat_type);
        xml_.append("</beat-type>\n        </time>\n");
      }
      xml_.append(
          "        <clef>\n"
          "          <sign>G</sign>\n"
          "          <line>2</line>\n"
          "        </clef>\n"
          "      </attributes>\n"
          "      <direction placement=\"above\">\n"
          "        <direction-type>\n"
          "          <metronome>\n"
          "            <beat-unit>quarter</beat-unit>\n"
          "            <per-minute>");
      AppendNumber(xml_, tempo_);
      xml_.append(
          "</per-minute>\n"
          "          </metronome>\n"
          "        </direction-type>\n"
          "        <sound tempo=\"");
      AppendNumber(xml_, tempo_);
      xml_.append("\"/>\n      </direction>\n");
    }
    shown_alter_.fill(0);
    filled_ = 0;
    measure_open_ = true;
  }
  void CloseMeasure() {
    xml_.append("    </measure>\n");
    measure_open_ = false;
  }

  // The accidental the note shows, if any, keeping the table of what the
  // reader takes each staff position to be for the rest of the measure.
  std::string_view AccidentalOf(const Spelling& pitch, bool continues_tie) {
    int& shown = shown_alter_[static_cast<std::size_t>(pitch.staff_position)];
    if (shown == pitch.alter) return {};
    // The tied part sounds the alteration without showing it; a reader
    // would disagree about what a later note of that position means.
    if (continues_tie) {
      shown = kInDoubt;
      return {};
    }
    shown = pitch.alter;
    return pitch.alter == 1 ? "sharp" : "natural";
  }

  void AppendNote(const std::optional<Spelling>& pitch, const NoteValue& value,
                  const Piece& piece) {
    const bool ends_tie = piece.ends_tie;
    const bool starts_tie = piece.starts_tie;
    if (piece.id.empty()) {
      xml_.append("      <note>\n");
    } else {
      xml_.append("      <note id=\"").append(piece.id).append("\">\n");
    }
    std::string_view accidental;
    if (pitch) {
      xml_.append("        <pitch>\n          <step>").append(1, pitch->step).append("</step>\n");
      if (pitch->alter == 1) xml_.append("          <alter>1</alter>\n");
      xml_.append("          <octave>");
      AppendNumber(xml_, pitch->octave);
      xml_.append("</octave>\n        </pitch>\n");
      accidental = AccidentalOf(*pitch, ends_tie);
    } else {
      xml_.append("        <rest/>\n");
    }
    xml_.append("        <duration>");
    AppendNumber(xml_, value.sixteenths * divisions_ / 4);
    xml_.append("</duration>\n");
    if (ends_tie) xml_.append("        <tie type=\"stop\"/>\n");
    if (starts_tie) xml_.append("        <tie type=\"start\"/>\n");
    xml_.append("        <voice>1</voice>\n        <type>").append(value.type).append("</type>\n");
    if (value.dotted) xml_.append("        <dot/>\n");
    if (!accidental.empty()) {
      xml_.append("        <accidental>").append(accidental).append("</accidental>\n");
    }
    if (ends_tie || starts_tie) {
      xml_.append("        <notations>\n");
      if (ends_tie) xml_.append("          <tied type=\"stop\"/>\n");
      if (starts_tie) xml_.append("          <tied type=\"start\"/>\n");
      xml_.append("        </notations>\n");
    }
    xml_.append("      </note>\n");
  }

  std::string& xml_;
  const std::optional<Meter> meter_;  // nullopt: no <time>
  const int tempo_;
  const int measure_sixteenths_;
  const int divisions_;
  std::vector<const NoteValue*> pieces_;  // the notes of the entry being added
  int measure_number_ = 0;
  bool measure_open_ = false;
  int filled_ = 0;  // sixteenths of the open measure written so far
  // The alteration a reader takes each staff position to have at this
  // point of the measure: 0 natural, 1 sharp, or kInDoubt.
  std::array<int, kStaffPositions> shown_alter_{};
};

// Rough size of one written note, to grow the text once.
constexpr std::size_t kBytesPerNote = 280;

}  // namespace

MusicXmlResult MusicXmlOf(const ScoreDocument& document, const std::string& title,
                          const PlaybackSettings& settings) {
  MusicXmlResult result;
  for (std::size_t i = 0; i < document.entries.size(); ++i) {
    const Entry& entry = document.entries[i];
    if ((entry.pitch == kRestWord || PitchStep(entry.pitch)) && WrittenEighths(entry.length)) {
      continue;
    }
    if (result.problem_count++ < kMusicXmlProblemsListed) {
      result.problems.push_back({static_cast<int>(i), entry.pitch, entry.length});
    }
  }
  if (result.problem_count > 0) return result;

  const std::optional<Meter> meter = MeterOf(document.time_signature);
  std::string& xml = result.xml;
  xml.reserve(2048 + kBytesPerNote * document.entries.size());
  AppendHeader(xml, document, title, std::clamp(settings.program, 0, 127), meter.has_value());
  PartWriter part(xml, meter, std::max(settings.tempo_bpm, 1));
  for (std::size_t i = 0; i < document.entries.size(); ++i) {
    const Entry& entry = document.entries[i];
    std::optional<Spelling> pitch;
    if (const auto step = PitchStep(entry.pitch)) pitch = SpellingOf(*step);
    part.Add(pitch, *WrittenEighths(entry.length), i);
  }
  part.Finish();
  return result;
}

}  // namespace melira
