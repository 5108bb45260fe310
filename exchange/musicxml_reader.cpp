#include "exchange/musicxml_reader.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "exchange/musicxml_marks.h"
#include "exchange/musicxml_writer.h"
#include "exchange/zip_library.h"
#include "music/czech_pitch_names.h"
#include "score/beats.h"
#include "score/score_file.h"
#include "score/vocabulary.h"

namespace melira {
namespace {

// MusicXML declares no entities of its own, and texts whose DTD declares
// any are refused before their first reference. The limit is the second
// fence: whatever one reference could still expand to stays this small.
constexpr int kEntityExpansionLimit = 256;

// Lengths are saturated here (a million beats), so that sums of them cannot
// overflow whatever the file says.
constexpr MicroBeats kLongestLength = 1'000'000 * kMicroBeatsPerBeat;

constexpr MicroBeats kEighth = kMicroBeatsPerBeat / 2;

// A decimal of at least 0 as MusicXML writes durations and divisions:
// mantissa / scale, the scale a power of ten.
struct Decimal {
  std::int64_t mantissa = 0;
  std::int64_t scale = 1;
};

// Digits with an optional point; at most 9 before it and 6 after, which
// keeps the arithmetic in BeatsOf within 128 bits.
std::optional<Decimal> ParseDecimal(QStringView text) {
  text = text.trimmed();
  Decimal decimal;
  int whole_digits = 0;
  int fraction_digits = 0;
  bool point = false;
  for (const QChar c : text) {
    if (c == u'.' && !point) {
      point = true;
      continue;
    }
    if (c < u'0' || c > u'9') return std::nullopt;
    if (point ? ++fraction_digits > 6 : ++whole_digits > 9) return std::nullopt;
    decimal.mantissa = decimal.mantissa * 10 + (c.unicode() - u'0');
    if (point) decimal.scale *= 10;
  }
  if (whole_digits + fraction_digits == 0) return std::nullopt;
  return decimal;
}

// A length in beats. A duration that is no whole number of MicroBeats (a
// third of a beat) is rounded down and marked inexact: no score length
// holds it, and it never merges with a tied neighbour.
struct Beats {
  MicroBeats value = 0;
  bool exact = true;
};

// `divisions` must be above zero.
Beats BeatsOf(Decimal duration, Decimal divisions) {
  using Wide = __int128;
  const Wide numerator = Wide{duration.mantissa} * kMicroBeatsPerBeat * divisions.scale;
  const Wide denominator = Wide{duration.scale} * divisions.mantissa;
  const Wide quotient = numerator / denominator;
  return {quotient > kLongestLength ? kLongestLength : static_cast<MicroBeats>(quotient),
          numerator % denominator == 0};
}

MicroBeats AddLengths(MicroBeats a, MicroBeats b) { return std::min(a + b, kLongestLength); }

// How long a measure is taken to be when no <time> says.
constexpr int kBeatsWithoutTime = 4;

// The length of a note <type> with `dots` dots; nullopt for an unknown
// type. Marked inexact when it is no whole number of MicroBeats.
std::optional<Beats> TypeLength(const QString& type, int dots) {
  static constexpr std::array<std::pair<std::u16string_view, MicroBeats>, 12> kTypes = {{
      {u"maxima", 32 * kMicroBeatsPerBeat},
      {u"long", 16 * kMicroBeatsPerBeat},
      {u"breve", 8 * kMicroBeatsPerBeat},
      {u"whole", 4 * kMicroBeatsPerBeat},
      {u"half", 2 * kMicroBeatsPerBeat},
      {u"quarter", kMicroBeatsPerBeat},
      {u"eighth", kMicroBeatsPerBeat / 2},
      {u"16th", kMicroBeatsPerBeat / 4},
      {u"32nd", kMicroBeatsPerBeat / 8},
      {u"64th", kMicroBeatsPerBeat / 16},
      {u"128th", kMicroBeatsPerBeat / 32},
      {u"256th", kMicroBeatsPerBeat / 64},
  }};
  for (const auto& [name, value] : kTypes) {
    if (QStringView(type) != QStringView(name)) continue;
    Beats beats{value, true};
    MicroBeats added = value;
    for (int i = 0; i < dots && i < 8; ++i) {
      beats.exact = beats.exact && added % 2 == 0;
      added /= 2;
      beats.value += added;
    }
    return beats;
  }
  return std::nullopt;
}

// Rounds towards minus infinity, as octave counts need; `divisor` above 0.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  return value / divisor - (value % divisor < 0 ? 1 : 0);
}

// The score length text of a length, if one holds it exactly.
std::optional<std::string_view> ScoreLength(Beats beats) {
  if (!beats.exact) return std::nullopt;
  for (const std::string_view length : kLengths) {
    if (LengthBeats(length) == beats.value) return length;
  }
  return std::nullopt;
}

// "2,5", "0,25", "4": beats with a decimal comma, as the score writes them.
std::string BeatsText(MicroBeats value) {
  std::string text = std::to_string(value / kMicroBeatsPerBeat);
  if (const MicroBeats fraction = value % kMicroBeatsPerBeat) {
    std::string digits = std::to_string(fraction + kMicroBeatsPerBeat).substr(1);
    digits.erase(digits.find_last_not_of('0') + 1);
    text += ',' + digits;
  }
  return text;
}

// The beats of a measure of beats/beat-type ("3+2" beats add up); nullopt
// when the numbers are not plain or give no whole number of MicroBeats.
std::optional<MicroBeats> MeasureLength(const QString& beats, const QString& beat_type) {
  int beat_count = 0;
  for (const QStringView part : QStringView(beats).split(u'+')) {
    bool ok = false;
    const int value = part.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 99) return std::nullopt;
    beat_count += value;
  }
  bool ok = false;
  const int type = beat_type.toInt(&ok);
  if (!ok || type < 1 || type > 64) return std::nullopt;
  const MicroBeats quarters = MicroBeats{beat_count} * 4 * kMicroBeatsPerBeat;
  if (quarters % type != 0) return std::nullopt;
  return quarters / type;
}

// A pitch as the file spells it.
struct WrittenPitch {
  char step = 'C';
  int alter = 0;
  int octave = 4;

  // Semitones from C4, moved by `octaves`.
  std::int64_t FromMiddleC(int octaves) const {
    constexpr std::array<int, 7> kStepSemitones = {9, 11, 0, 2, 4, 5, 7};  // A..G
    return (std::int64_t{octave} - 4 + octaves) * 12 + kStepSemitones[step - 'A'] + alter;
  }

  // The Czech name, "b", "fis3", "c1", with the octave moved by `octaves`.
  std::string Named(int octaves) const {
    return CzechToneName(step, alter, std::int64_t{octave} + octaves);
  }
};

// One note or rest of the melody, before ties are merged.
struct MelodyNote {
  int measure = 0;
  int note = 0;
  std::optional<WrittenPitch> pitch;  // none for a rest
  Beats length;
  bool tie_start = false;
  bool tie_stop = false;
  // The entry its PieceId names; empty without one.
  std::string piece_of;
};

// An issue and the index of the melody note it stands before, so that the
// issues found while reading and those found while merging can be put in
// one order.
struct PlacedIssue {
  std::size_t before_note;
  MusicXmlIssue issue;
};

// Keeps the first kMusicXmlIssuesListed issues and counts the rest.
class IssueList {
 public:
  void Add(std::size_t before_note, MusicXmlIssue issue) {
    ++count_;
    if (issues_.size() < static_cast<std::size_t>(kMusicXmlIssuesListed)) {
      issues_.push_back({before_note, std::move(issue)});
    }
  }
  const std::vector<PlacedIssue>& issues() const { return issues_; }
  int count() const { return count_; }

 private:
  std::vector<PlacedIssue> issues_;
  int count_ = 0;
};

// Keeps the first change of each kind.
class ChangeList {
 public:
  void Add(MusicXmlChangeKind kind, int measure, int semitones = 0) {
    std::optional<MusicXmlChange>& first = first_[static_cast<std::size_t>(kind)];
    if (!first) first = MusicXmlChange{kind, measure, semitones};
  }
  std::vector<MusicXmlChange> InKindOrder() const {
    std::vector<MusicXmlChange> changes;
    for (const auto& change : first_) {
      if (change) changes.push_back(*change);
    }
    return changes;
  }

 private:
  // kCredits is the last kind.
  std::array<std::optional<MusicXmlChange>,
             static_cast<std::size_t>(MusicXmlChangeKind::kCredits) + 1>
      first_;
};

// What the first part holds, and what was met while reading the file.
struct Melody {
  std::optional<std::string> time_signature;  // of the first <time>
  std::optional<std::string> time_signature_line;  // of Melira's mark
  bool byte_order_mark = false;                    // of Melira's mark
  QString shown_title;  // a title equal to it is no change
  QStringList titles;   // the work and movement titles read, trimmed
  std::vector<MelodyNote> notes;
  IssueList issues;
  ChangeList changes;
  int parts = 0;
};

MusicXmlIssue FileIssue(MusicXmlFault fault, std::string detail = {}) {
  return {fault, 0, 0, std::move(detail)};
}

// A reader of `xml` that expands next to nothing. The bytes must outlive it.
std::unique_ptr<QXmlStreamReader> GuardedReader(const std::string& xml) {
  auto reader = std::make_unique<QXmlStreamReader>(
      QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size())));
  reader->setEntityExpansionLimit(kEntityExpansionLimit);
  return reader;
}

// Reads up to the root element. False when the text breaks or ends first,
// or its DTD declares entities: those are refused as soon as the DTD is
// read, before a single reference to them is expanded.
bool ReachRoot(QXmlStreamReader& reader) {
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) return true;
    if (token == QXmlStreamReader::DTD && !reader.entityDeclarations().isEmpty()) return false;
  }
  return false;
}

MusicXmlIssue BrokenXml(const QXmlStreamReader& reader) {
  return FileIssue(MusicXmlFault::kBrokenFile, std::to_string(reader.lineNumber()));
}

// The trimmed text of the current element, with that of any elements in
// it: a marking with unexpected content is still a marking, not a broken file.
QString MarkingText(QXmlStreamReader& reader) {
  return reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
}

// Reads the children of one <part> into the melody.
class PartReader {
 public:
  PartReader(QXmlStreamReader& reader, Melody& melody) : reader_(reader), melody_(melody) {}

  void ReadPart() {
    int counted = 0;
    while (reader_.readNextStartElement()) {
      if (reader_.name() == u"measure") {
        ReadMeasure(++counted);
      } else {
        reader_.skipCurrentElement();
      }
    }
  }

 private:
  // What one <note> says, as far as the melody needs it.
  struct NoteElement {
    bool grace = false;
    bool cue = false;
    bool chord = false;
    bool rest = false;
    bool measure_rest = false;
    std::optional<WrittenPitch> pitch;
    QString duration;
    QString voice;
    QString tuplet;  // "actual:normal", empty when not in a tuplet
    bool tie_start = false;
    bool tie_stop = false;
    QString type;
    int dots = 0;
    QString id;
  };

  QString Text() { return reader_.readElementText().trimmed(); }

  void Report(MusicXmlFault fault, int note, std::string detail) {
    melody_.issues.Add(melody_.notes.size(), {fault, measure_, note, std::move(detail)});
  }

  // Voices and tuplets are named once per measure: a second voice or a
  // triplet run would otherwise fill the list with one fact.
  void ReportOncePerMeasure(MusicXmlFault fault, bool& reported, int note, std::string detail) {
    if (reported) return;
    reported = true;
    Report(fault, note, std::move(detail));
  }

  // Notes that name no voice are in the melody's; the first voice number
  // met becomes the melody's.
  bool InMelodyVoice(const QString& voice) {
    if (voice.isEmpty()) return true;
    if (!melody_voice_) melody_voice_ = voice;
    return voice == *melody_voice_;
  }

  std::optional<Beats> LengthOf(const QString& duration) const {
    const std::optional<Decimal> value = ParseDecimal(duration);
    if (!value || !divisions_) return std::nullopt;
    return BeatsOf(*value, *divisions_);
  }

  // Before any <divisions>, a note lasts what its type and dots say.
  std::optional<Beats> LengthOf(const NoteElement& note) const {
    if (divisions_ || divisions_given_) return LengthOf(note.duration);
    return TypeLength(note.type, note.dots);
  }

  // Reports what makes a duration unreadable.
  void ReportUnreadableLength(int note) {
    Report(MusicXmlFault::kBrokenFile, note, divisions_ ? "duration" : "divisions");
  }

  void ReadMeasure(int counted) {
    bool numbered = false;
    const int number = reader_.attributes().value(QLatin1String("number")).toInt(&numbered);
    measure_ = numbered && number >= 1 ? number : counted;
    const bool implicit = reader_.attributes().value(QLatin1String("implicit")) == u"yes";
    position_ = 0;
    furthest_ = 0;
    notes_in_measure_ = 0;
    voice_reported_ = false;
    tuplet_reported_ = false;
    chord_base_.reset();
    while (reader_.readNextStartElement()) {
      const QStringView name = reader_.name();
      if (name == u"attributes") {
        ReadAttributes();
      } else if (name == u"note") {
        ReadNote();
      } else if (name == u"backup" || name == u"forward") {
        ReadMove(name == u"forward");
      } else if (name == u"barline") {
        ReadBarline();
      } else if (name == u"direction") {
        ReadDirection();
      } else if (name == u"harmony" || name == u"figured-bass") {
        melody_.changes.Add(MusicXmlChangeKind::kChordSymbols, measure_);
        reader_.skipCurrentElement();
      } else {
        reader_.skipCurrentElement();
      }
    }
    // A measure with nothing in it is silence for as long as a measure
    // lasts; dropping it would move every later note a bar early.
    const std::optional<MicroBeats> length =
        time_signature_seen_ ? measure_length_ : kBeatsWithoutTime * kMicroBeatsPerBeat;
    if (notes_in_measure_ == 0 && !implicit && length) {
      melody_.notes.push_back({measure_, 0, std::nullopt, Beats{*length, true}, false, false, {}});
    }
  }

  void ReadBarline() {
    while (reader_.readNextStartElement()) {
      if (reader_.name() == u"repeat" || reader_.name() == u"ending") {
        melody_.changes.Add(MusicXmlChangeKind::kRepeat, measure_);
      }
      reader_.skipCurrentElement();
    }
  }

  // The metronome is the tempo, which the melody does not keep either but
  // plays at its own; an empty <words> says nothing. Markings are read
  // leniently (MarkingText): the melody does not depend on them.
  void ReadDirection() {
    while (reader_.readNextStartElement()) {
      if (reader_.name() != u"direction-type") {
        reader_.skipCurrentElement();
        continue;
      }
      while (reader_.readNextStartElement()) {
        const bool said = reader_.name() == u"words" ? !MarkingText(reader_).isEmpty()
                                                     : reader_.name() != u"metronome";
        if (reader_.tokenType() == QXmlStreamReader::StartElement) reader_.skipCurrentElement();
        if (said) melody_.changes.Add(MusicXmlChangeKind::kDynamicsAndWords, measure_);
      }
    }
  }

  // Ties are read into `note`; tuplets are refused by <time-modification>.
  void ReadNotations(NoteElement& note) {
    while (reader_.readNextStartElement()) {
      const QStringView name = reader_.name();
      if (name == u"tied") {
        ReadTieType(note);
        continue;
      }
      if (name == u"dynamics") {
        melody_.changes.Add(MusicXmlChangeKind::kDynamicsAndWords, measure_);
      } else if (name != u"tuplet") {
        melody_.changes.Add(MusicXmlChangeKind::kArticulations, measure_);
      }
      reader_.skipCurrentElement();
    }
  }

  void ReadKey() {
    while (reader_.readNextStartElement()) {
      // A traditional key has fifths, a non-traditional one names its steps.
      bool sharps_or_flats = false;
      if (reader_.name() == u"fifths") {
        sharps_or_flats = Text().toInt() != 0;
      } else {
        sharps_or_flats = reader_.name() == u"key-step";
        reader_.skipCurrentElement();
      }
      if (sharps_or_flats) melody_.changes.Add(MusicXmlChangeKind::kKeySignature, measure_);
    }
  }

  void ReadTranspose() {
    int semitones = 0;
    while (reader_.readNextStartElement()) {
      if (reader_.name() == u"chromatic") {
        const double chromatic = Text().toDouble();  // 0 when unreadable
        if (std::isfinite(chromatic)) {
          semitones += static_cast<int>(std::lround(std::clamp(chromatic, -99.0, 99.0)));
        }
      } else if (reader_.name() == u"octave-change") {
        semitones += 12 * std::clamp(Text().toInt(), -9, 9);
      } else {
        reader_.skipCurrentElement();
      }
    }
    if (semitones != 0) {
      melody_.changes.Add(MusicXmlChangeKind::kTransposingInstrument, measure_, semitones);
    }
  }

  void ReadAttributes() {
    while (reader_.readNextStartElement()) {
      if (reader_.name() == u"divisions") {
        const std::optional<Decimal> divisions = ParseDecimal(Text());
        divisions_given_ = true;
        if (divisions && divisions->mantissa > 0) {
          divisions_ = divisions;
        } else {
          divisions_.reset();
          Report(MusicXmlFault::kBrokenFile, notes_in_measure_, "divisions");
        }
      } else if (reader_.name() == u"time") {
        ReadTime();
      } else if (reader_.name() == u"key") {
        ReadKey();
      } else if (reader_.name() == u"transpose") {
        ReadTranspose();
      } else {
        reader_.skipCurrentElement();
      }
    }
  }

  void ReadTime() {
    QString beats;
    QString beat_type;
    while (reader_.readNextStartElement()) {
      // Of an interchangeable or composite <time> only the first pair counts.
      if (reader_.name() == u"beats" && beats.isEmpty()) {
        beats = Text();
      } else if (reader_.name() == u"beat-type" && beat_type.isEmpty()) {
        beat_type = Text();
      } else {
        reader_.skipCurrentElement();
      }
    }
    if (beats.isEmpty() || beat_type.isEmpty()) return;  // senza-misura
    const std::string text = (beats + u'/' + beat_type).toStdString();
    if (!time_signature_seen_) {
      time_signature_seen_ = true;
      melody_.time_signature = text;
    } else if (text != *melody_.time_signature) {
      melody_.changes.Add(MusicXmlChangeKind::kTimeChange, measure_);
    }
    measure_length_ = MeasureLength(beats, beat_type);
  }

  // <pitch> with <step>, or <unpitched> with <display-step>.
  void ReadPitch(NoteElement& note, QStringView step_name, QStringView octave_name) {
    QString step;
    QString alter;
    QString octave;
    while (reader_.readNextStartElement()) {
      if (reader_.name() == step_name) {
        step = Text();
      } else if (reader_.name() == u"alter") {
        alter = Text();
      } else if (reader_.name() == octave_name) {
        octave = Text();
      } else {
        reader_.skipCurrentElement();
      }
    }
    bool octave_ok = false;
    bool alter_ok = alter.isEmpty();
    WrittenPitch pitch;
    pitch.octave = octave.toInt(&octave_ok);
    const double alter_value = alter_ok ? 0.0 : alter.toDouble(&alter_ok);
    // An unreadable pitch leaves the note without one, which is reported
    // once it is known not to be a rest.
    if (step.size() != 1 || step[0] < u'A' || step[0] > u'G' || !octave_ok || pitch.octave < 0 ||
        pitch.octave > 9 || !alter_ok || !(std::abs(alter_value) <= 9.0)) {
      return;
    }
    pitch.step = static_cast<char>(step[0].unicode());
    pitch.alter = static_cast<int>(std::lround(alter_value));
    note.pitch = pitch;
  }

  void ReadTieType(NoteElement& note) {
    const QString type = reader_.attributes().value(QLatin1String("type")).toString();
    note.tie_start = note.tie_start || type == u"start" || type == u"continue";
    note.tie_stop = note.tie_stop || type == u"stop" || type == u"continue";
    reader_.skipCurrentElement();
  }

  void ReadTimeModification(NoteElement& note) {
    QString actual;
    QString normal;
    while (reader_.readNextStartElement()) {
      if (reader_.name() == u"actual-notes") {
        actual = Text();
      } else if (reader_.name() == u"normal-notes") {
        normal = Text();
      } else {
        reader_.skipCurrentElement();
      }
    }
    note.tuplet = actual + u':' + normal;
  }

  NoteElement ReadNoteElement() {
    NoteElement note;
    note.id = reader_.attributes().value(QLatin1String("id")).toString();
    while (reader_.readNextStartElement()) {
      const QStringView name = reader_.name();
      if (name == u"pitch") {
        ReadPitch(note, u"step", u"octave");
      } else if (name == u"unpitched") {
        ReadPitch(note, u"display-step", u"display-octave");
      } else if (name == u"rest") {
        note.rest = true;
        note.measure_rest = reader_.attributes().value(QLatin1String("measure")) == u"yes";
        reader_.skipCurrentElement();
      } else if (name == u"duration") {
        note.duration = Text();
      } else if (name == u"voice") {
        note.voice = Text();
      } else if (name == u"tie") {
        ReadTieType(note);
      } else if (name == u"notations") {
        ReadNotations(note);
      } else if (name == u"time-modification") {
        ReadTimeModification(note);
      } else if (name == u"type") {
        note.type = Text();
      } else if (name == u"dot") {
        ++note.dots;
        reader_.skipCurrentElement();
      } else if (name == u"lyric") {
        melody_.changes.Add(MusicXmlChangeKind::kLyrics, measure_);
        reader_.skipCurrentElement();
      } else {
        note.grace = note.grace || name == u"grace";
        note.cue = note.cue || name == u"cue";
        note.chord = note.chord || name == u"chord";
        reader_.skipCurrentElement();
      }
    }
    return note;
  }

  void ReadNote() {
    const NoteElement note = ReadNoteElement();
    // Grace and cue notes are ornaments and hints for the player: no entry,
    // and no time taken from the melody.
    if (note.grace) melody_.changes.Add(MusicXmlChangeKind::kGraceNote, measure_);
    if (note.grace || note.cue) return;
    if (note.chord) {
      AddToChord(note);
      return;
    }
    const int number = ++notes_in_measure_;
    chord_base_.reset();
    std::optional<Beats> length;
    if (note.rest && note.measure_rest && measure_length_) {
      length = Beats{*measure_length_, true};
    } else {
      length = LengthOf(note);
    }
    if (!length) {
      ReportUnreadableLength(number);
      return;
    }
    const MicroBeats start = position_;
    position_ = AddLengths(position_, length->value);
    const bool overlaps = start < furthest_;
    furthest_ = std::max(furthest_, position_);
    if (!InMelodyVoice(note.voice) || overlaps) {
      ReportOncePerMeasure(MusicXmlFault::kSeveralVoices, voice_reported_, number,
                           note.voice.toStdString());
      return;
    }
    if (!note.tuplet.isEmpty()) {
      ReportOncePerMeasure(MusicXmlFault::kTuplet, tuplet_reported_, number,
                           note.tuplet.toStdString());
      return;
    }
    if (!note.rest && !note.pitch) {
      Report(MusicXmlFault::kBrokenFile, number, "pitch");
      return;
    }
    if (note.pitch) chord_base_ = melody_.notes.size();
    melody_.notes.push_back({measure_, number, note.rest ? std::nullopt : note.pitch, *length,
                             note.tie_start, note.tie_stop,
                             PieceEntry(note.id.toStdString()).value_or("")});
  }

  // A <chord/> note sounds with the note before it; of the two the higher
  // pitch stays, with its ties.
  void AddToChord(const NoteElement& note) {
    if (!chord_base_) return;  // the chord's first note was refused or was a rest
    melody_.changes.Add(MusicXmlChangeKind::kChord, measure_);
    if (!note.pitch) {
      Report(MusicXmlFault::kBrokenFile, notes_in_measure_, "pitch");
      return;
    }
    MelodyNote& base = melody_.notes[*chord_base_];
    if (note.pitch->FromMiddleC(0) > base.pitch->FromMiddleC(0)) {
      base.pitch = note.pitch;
      base.tie_start = note.tie_start;
      base.tie_stop = note.tie_stop;
    }
  }

  // <backup> moves back in the measure, <forward> on; a <forward> of the
  // melody's voice into time nothing has filled yet is a silent rest.
  void ReadMove(bool forward) {
    QString duration;
    QString voice;
    while (reader_.readNextStartElement()) {
      if (reader_.name() == u"duration") {
        duration = Text();
      } else if (reader_.name() == u"voice") {
        voice = Text();
      } else {
        reader_.skipCurrentElement();
      }
    }
    const int number = forward ? ++notes_in_measure_ : notes_in_measure_;
    chord_base_.reset();
    const std::optional<Beats> length = LengthOf(duration);
    if (!length) {
      ReportUnreadableLength(number);
      return;
    }
    if (!forward) {
      position_ = std::max<MicroBeats>(0, position_ - length->value);
      return;
    }
    if (!InMelodyVoice(voice)) {
      ReportOncePerMeasure(MusicXmlFault::kSeveralVoices, voice_reported_, number,
                           voice.toStdString());
      return;
    }
    const MicroBeats start = position_;
    position_ = AddLengths(position_, length->value);
    if (start >= furthest_) {
      melody_.notes.push_back({measure_, number, std::nullopt, *length, false, false, {}});
    }
    furthest_ = std::max(furthest_, position_);
  }

  QXmlStreamReader& reader_;
  Melody& melody_;
  std::optional<Decimal> divisions_;
  bool divisions_given_ = false;  // a <divisions> was met, readable or not
  std::optional<MicroBeats> measure_length_;  // of the latest <time>, when plain
  bool time_signature_seen_ = false;
  std::optional<QString> melody_voice_;
  // Within the current measure:
  int measure_ = 0;
  int notes_in_measure_ = 0;
  MicroBeats position_ = 0;
  MicroBeats furthest_ = 0;
  bool voice_reported_ = false;
  bool tuplet_reported_ = false;
  std::optional<std::size_t> chord_base_;  // the melody note a <chord/> joins
};

void ReadTitle(QXmlStreamReader& reader, Melody& melody) {
  const QString title = reader.readElementText().trimmed();
  melody.titles.append(title);
  if (!title.isEmpty() && title != melody.shown_title) {
    melody.changes.Add(MusicXmlChangeKind::kTitle, 0);
  }
}

// Reads <work> for its title and <identification> for its authors and
// Melira's marks.
void ReadHeading(QXmlStreamReader& reader, Melody& melody) {
  while (reader.readNextStartElement()) {
    const QStringView name = reader.name();
    if (name == u"work-title") {
      ReadTitle(reader, melody);
    } else if (name == u"creator" || name == u"rights") {
      if (!MarkingText(reader).isEmpty()) {
        melody.changes.Add(MusicXmlChangeKind::kCredits, 0);
      }
    } else if (name == u"miscellaneous") {
      while (reader.readNextStartElement()) {
        if (reader.name() != u"miscellaneous-field") {
          reader.skipCurrentElement();
          continue;
        }
        const QString field = reader.attributes().value(QLatin1String("name")).toString();
        const std::string text = reader.readElementText().toStdString();
        if (field == QLatin1String(kTimeSignatureLineField.data(),
                                   static_cast<qsizetype>(kTimeSignatureLineField.size()))) {
          melody.time_signature_line = UnescapedLine(text);
        } else if (field == QLatin1String(kByteOrderMarkField.data(),
                                          static_cast<qsizetype>(kByteOrderMarkField.size()))) {
          melody.byte_order_mark = text == "yes";
        }
      }
    } else {
      reader.skipCurrentElement();
    }
  }
}

// A <credit> that shows the title, by its type or by its words, is the
// title's; any other words on the page are someone's credit. The titles
// come first in a score-partwise header.
void ReadCredit(QXmlStreamReader& reader, Melody& melody) {
  bool title = false;
  bool other_words = false;
  while (reader.readNextStartElement()) {
    if (reader.name() == u"credit-type") {
      title = title || MarkingText(reader) == u"title";
    } else if (reader.name() == u"credit-words") {
      const QString words = MarkingText(reader);
      other_words = other_words || (!words.isEmpty() && !melody.titles.contains(words));
    } else {
      reader.skipCurrentElement();
    }
  }
  if (other_words && !title) melody.changes.Add(MusicXmlChangeKind::kCredits, 0);
}

// Reads a score-partwise text; an issue of the whole file when it is not one.
std::optional<MusicXmlIssue> ReadPartwise(const std::string& xml, Melody& melody) {
  const std::unique_ptr<QXmlStreamReader> reader = GuardedReader(xml);
  if (!ReachRoot(*reader)) return BrokenXml(*reader);
  if (reader->name() != u"score-partwise") return FileIssue(MusicXmlFault::kNotMusicXml);
  while (reader->readNextStartElement()) {
    const QStringView name = reader->name();
    if (name == u"part" && ++melody.parts == 1) {
      PartReader(*reader, melody).ReadPart();
    } else if (name == u"work" || name == u"identification") {
      ReadHeading(*reader, melody);
    } else if (name == u"movement-title") {
      ReadTitle(*reader, melody);
    } else if (name == u"credit") {
      ReadCredit(*reader, melody);
    } else {
      reader->skipCurrentElement();
    }
  }
  // A broken tail after the last part is as broken as one in the middle.
  while (!reader->atEnd()) reader->readNext();
  if (reader->hasError()) return BrokenXml(*reader);
  return std::nullopt;
}

struct ZipDiscard {
  const ZipLibrary* zip;
  void operator()(zip_t* archive) const { zip->zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipDiscard>;

// Reads the archive's member `index` whole into `bytes`, never more than
// kMaxMusicXmlBytes whatever its header claims.
std::optional<MusicXmlFault> ReadMember(const ZipLibrary& zip, zip_t* archive, zip_uint64_t index,
                                        std::string& bytes) {
  zip_stat_t stat;
  zip.zip_stat_init(&stat);
  if (zip.zip_stat_index(archive, index, 0, &stat) != 0) return MusicXmlFault::kBrokenFile;
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size > kMaxMusicXmlBytes)
    return MusicXmlFault::kTooLarge;
  zip_file_t* file = zip.zip_fopen_index(archive, index, 0);
  if (!file) return MusicXmlFault::kBrokenFile;
  std::string chunk(64 * 1024, '\0');
  std::optional<MusicXmlFault> fault;
  while (!fault) {
    const zip_int64_t read = zip.zip_fread(file, chunk.data(), chunk.size());
    if (read == 0) break;
    if (read < 0) {
      fault = MusicXmlFault::kBrokenFile;  // bad compressed data or checksum
    } else if (bytes.size() + static_cast<std::size_t>(read) > kMaxMusicXmlBytes) {
      fault = MusicXmlFault::kTooLarge;
    } else {
      bytes.append(chunk.data(), static_cast<std::size_t>(read));
    }
  }
  if (zip.zip_fclose(file) != 0 && !fault) fault = MusicXmlFault::kBrokenFile;
  return fault;
}

// The path of the root file that container.xml names first; nullopt when
// the container is broken or names none.
std::optional<std::string> RootFilePath(const std::string& container) {
  const std::unique_ptr<QXmlStreamReader> reader = GuardedReader(container);
  if (!ReachRoot(*reader)) return std::nullopt;
  std::optional<std::string> path;
  while (!reader->atEnd()) {
    if (reader->readNext() == QXmlStreamReader::StartElement && !path &&
        reader->name() == u"rootfile") {
      const QString full_path = reader->attributes().value(QLatin1String("full-path")).toString();
      if (!full_path.isEmpty()) path = full_path.toStdString();
    }
  }
  if (reader->hasError()) return std::nullopt;
  return path;
}

// The root file of an .mxl into `xml`.
std::optional<MusicXmlFault> UnpackRootFile(const std::string& mxl, std::string& xml) {
  const ZipLibrary* const library = Zip();
  if (!library) return MusicXmlFault::kNoUnzip;
  const ZipLibrary& zip = *library;
  zip_error_t error;
  zip.zip_error_init(&error);
  zip_source_t* source = zip.zip_source_buffer_create(mxl.data(), mxl.size(), 0, &error);
  if (!source) return MusicXmlFault::kBrokenFile;
  // The archive owns the source once it is open; before that it is ours.
  const Archive archive(zip.zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error),
                        ZipDiscard{library});
  zip.zip_error_fini(&error);
  if (!archive) {
    zip.zip_source_free(source);
    return MusicXmlFault::kBrokenFile;
  }
  if (zip.zip_get_num_entries(archive.get(), 0) > kMaxMusicXmlArchiveMembers) {
    return MusicXmlFault::kTooLarge;
  }
  const zip_int64_t container_index = zip.zip_name_locate(archive.get(), "META-INF/container.xml", 0);
  if (container_index < 0) return MusicXmlFault::kNotMusicXml;
  std::string container;
  if (const auto fault =
          ReadMember(zip, archive.get(), static_cast<zip_uint64_t>(container_index), container)) {
    return fault;
  }
  const std::optional<std::string> root_path = RootFilePath(container);
  if (!root_path) return MusicXmlFault::kBrokenFile;
  const zip_int64_t root_index = zip.zip_name_locate(archive.get(), root_path->c_str(), 0);
  if (root_index < 0) return MusicXmlFault::kBrokenFile;
  return ReadMember(zip, archive.get(), static_cast<zip_uint64_t>(root_index), xml);
}

// Turns the melody notes into entries: tied notes merged where a score
// length holds their sum, lengths and pitches checked.
class EntryBuilder {
 public:
  explicit EntryBuilder(int octaves) : octaves_(octaves) {}

  void Build(const std::vector<MelodyNote>& notes) {
    for (std::size_t first = 0; first < notes.size() && !too_many_entries();) {
      if (const std::size_t end = PiecesEnd(notes, first); end > first + 1) {
        if (AddPieces(notes, first, end)) {
          first = end;
          continue;
        }
      }
      std::size_t end = first + 1;
      Beats sum = notes[first].length;
      while (end < notes.size() && TiedOn(notes[end - 1], notes[end])) {
        sum = {AddLengths(sum.value, notes[end].length.value),
               sum.exact && notes[end].length.exact};
        ++end;
      }
      const std::optional<std::string_view> merged =
          end - first > 1 ? ScoreLength(sum) : std::nullopt;
      if (merged) {
        AddPitched(first, notes[first], *merged);
      } else {
        for (std::size_t i = first; i < end; ++i) Add(i, notes[i]);
      }
      first = end;
    }
  }

  std::vector<Entry>& entries() { return entries_; }
  const IssueList& issues() const { return issues_; }
  bool too_many_entries() const { return entries_.size() > static_cast<std::size_t>(kMaxEntries); }
  // Whether any issue is about something other than the range.
  bool faults_besides_range() const { return faults_besides_range_; }

  // The fewest octaves that move every pitch met into C4..B5.
  std::optional<int> OctaveShift() const {
    if (!any_pitch_) return std::nullopt;
    // k octaves fit when lowest + 12k >= 0 and highest + 12k <= the top step.
    const std::int64_t up_at_least = -FloorDiv(lowest_, 12);
    const std::int64_t down_at_most = FloorDiv(kHighestPitchStep - highest_, 12);
    if (up_at_least > down_at_most) return std::nullopt;
    const std::int64_t fewest = up_at_least > 0 ? up_at_least : down_at_most;
    // Only a shift asked for near the limits of int could need one beyond them.
    if (fewest < std::numeric_limits<int>::min() || fewest > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(fewest);
  }

 private:
  // The end of the pieces of one entry that Melira wrote from `first` on:
  // the same PieceId entry, rests in a row or notes tied on.
  static std::size_t PiecesEnd(const std::vector<MelodyNote>& notes, std::size_t first) {
    std::size_t end = first + 1;
    if (notes[first].piece_of.empty()) return end;
    while (end < notes.size() && notes[end].piece_of == notes[first].piece_of &&
           (notes[end].pitch ? TiedOn(notes[end - 1], notes[end]) : !notes[end - 1].pitch)) {
      ++end;
    }
    return end;
  }

  // The pieces first..end as the one entry they were, when their sum is a
  // length Melira writes; false, with nothing added, for pitched pieces of
  // another sum. Rests of another sum are one rest, split as any rest is.
  bool AddPieces(const std::vector<MelodyNote>& notes, std::size_t first, std::size_t end) {
    MelodyNote whole = notes[first];
    for (std::size_t i = first + 1; i < end; ++i) {
      whole.length = {AddLengths(whole.length.value, notes[i].length.value),
                      whole.length.exact && notes[i].length.exact};
    }
    const bool written = whole.length.exact && whole.length.value % kEighth == 0 &&
                         whole.length.value <= kLongestMusicXmlLength * kMicroBeatsPerBeat;
    if (!written) {
      if (whole.pitch) return false;
      Add(first, whole);
      return true;
    }
    // Of the six score lengths BeatsText writes the same text.
    const std::string length = BeatsText(whole.length.value);
    if (!whole.pitch) {
      entries_.push_back({std::string(kRestWord), length});
    } else {
      AddPitched(first, whole, length);
    }
    return true;
  }

  static bool TiedOn(const MelodyNote& before, const MelodyNote& after) {
    return before.tie_start && after.tie_stop && before.pitch && after.pitch &&
           before.pitch->FromMiddleC(0) == after.pitch->FromMiddleC(0);
  }

  void Report(std::size_t index, const MelodyNote& note, MusicXmlFault fault, std::string detail) {
    if (fault != MusicXmlFault::kOutOfRange) faults_besides_range_ = true;
    issues_.Add(index, {fault, note.measure, note.note, std::move(detail)});
  }

  void Add(std::size_t index, const MelodyNote& note) {
    const std::optional<std::string_view> length = ScoreLength(note.length);
    // A note that does not fit still has its pitch checked, so that the
    // range issues and the octave offer see every note.
    if (note.length.value < kEighth) {
      Report(index, note, MusicXmlFault::kTooShort, BeatsText(note.length.value));
      if (note.pitch) CheckRange(index, note);
    } else if (!note.pitch) {
      AddRest(index, note);
    } else if (!length) {
      Report(index, note, MusicXmlFault::kLengthNotInScore, BeatsText(note.length.value));
      CheckRange(index, note);
    } else {
      AddPitched(index, note, *length);
    }
  }

  // Silence has no ties to lose: a rest no score length holds is written as
  // several, longest first, when it is a whole number of eighths.
  void AddRest(std::size_t index, const MelodyNote& note) {
    if (!note.length.exact || note.length.value % kEighth != 0) {
      Report(index, note, MusicXmlFault::kLengthNotInScore, BeatsText(note.length.value));
      return;
    }
    for (MicroBeats left = note.length.value; left > 0 && !too_many_entries();) {
      const auto longest =
          std::find_if(kLengths.rbegin(), kLengths.rend(),
                       [&](std::string_view length) { return LengthBeats(length) <= left; });
      entries_.push_back({std::string(kRestWord), std::string(*longest)});
      left -= LengthBeats(*longest);
    }
  }

  // `note` has a pitch.
  void AddPitched(std::size_t index, const MelodyNote& note, std::string_view length) {
    if (const std::optional<int> step = CheckRange(index, note)) {
      entries_.push_back(
          {std::string(kPitchNames[static_cast<std::size_t>(*step)]), std::string(length)});
    }
  }

  // The step among kPitchNames of the pitch of `note`, or nullopt with the
  // issue reported.
  std::optional<int> CheckRange(std::size_t index, const MelodyNote& note) {
    const std::int64_t step = note.pitch->FromMiddleC(octaves_);
    lowest_ = any_pitch_ ? std::min(lowest_, step) : step;
    highest_ = any_pitch_ ? std::max(highest_, step) : step;
    any_pitch_ = true;
    if (step < 0 || step > kHighestPitchStep) {
      Report(index, note, MusicXmlFault::kOutOfRange, note.pitch->Named(octaves_));
      return std::nullopt;
    }
    return static_cast<int>(step);
  }

  int octaves_;
  std::vector<Entry> entries_;
  IssueList issues_;
  bool faults_besides_range_ = false;
  bool any_pitch_ = false;
  std::int64_t lowest_ = 0;
  std::int64_t highest_ = 0;
};

MusicXmlImport Refused(MusicXmlIssue issue) {
  MusicXmlImport result;
  result.issues.push_back(std::move(issue));
  return result;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  text.remove_prefix(text.size() - suffix.size());
  return std::equal(text.begin(), text.end(), suffix.begin(),
                    [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

}  // namespace

MusicXmlImport ReadMusicXml(const std::string& bytes, bool compressed, int octaves,
                            std::string_view shown_title) {
  if (bytes.size() > kMaxMusicXmlBytes) return Refused(FileIssue(MusicXmlFault::kTooLarge));
  std::string unpacked;
  if (compressed) {
    if (const auto fault = UnpackRootFile(bytes, unpacked)) return Refused(FileIssue(*fault));
  }
  Melody melody;
  melody.shown_title = QString::fromUtf8(shown_title.data(), static_cast<qsizetype>(shown_title.size()));
  if (auto fault = ReadPartwise(compressed ? unpacked : bytes, melody)) {
    return Refused(std::move(*fault));
  }
  EntryBuilder builder(octaves);
  builder.Build(melody.notes);

  MusicXmlImport result;
  result.changes = melody.changes.InKindOrder();
  if (builder.too_many_entries()) result.issues.push_back(FileIssue(MusicXmlFault::kTooLarge));
  if (melody.parts > 1) {
    result.issues.push_back(FileIssue(MusicXmlFault::kSeveralParts, std::to_string(melody.parts)));
  }
  // Both lists are in melody order; a reading issue goes before a merging
  // issue of the same note, as it was met first.
  std::vector<PlacedIssue> placed = melody.issues.issues();
  placed.insert(placed.end(), builder.issues().issues().begin(), builder.issues().issues().end());
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedIssue& a, const PlacedIssue& b) {
    return a.before_note < b.before_note;
  });
  for (const PlacedIssue& issue : placed) {
    if (result.issues.size() == static_cast<std::size_t>(kMusicXmlIssuesListed)) break;
    result.issues.push_back(issue.issue);
  }

  if (result.issues.empty()) {
    // What notation programs assume without a <time>.
    result.document.time_signature =
        melody.time_signature.value_or(melody.time_signature_line.value_or("4/4"));
    result.document.byte_order_mark = melody.byte_order_mark;
    result.document.entries = std::move(builder.entries());
  } else if (result.issues.front().fault == MusicXmlFault::kOutOfRange &&
             melody.issues.count() == 0 && !builder.faults_besides_range()) {
    result.octave_shift = builder.OctaveShift();
  }
  return result;
}

bool IsMusicXmlName(std::string_view path) {
  return EndsWithIgnoringCase(path, ".musicxml") || EndsWithIgnoringCase(path, ".xml") ||
         IsCompressedMusicXmlName(path);
}

bool IsCompressedMusicXmlName(std::string_view path) { return EndsWithIgnoringCase(path, ".mxl"); }

}  // namespace melira
