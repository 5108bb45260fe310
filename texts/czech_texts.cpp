/*
 * Puts entries, places and faults into Czech for the window and the command line. The small
 * helpers build on one another: EntryPlace and EntryDescription name a position through
 * BarAndBeat, and the longer messages use EntryPlace, LengthWords and the counted nouns. Functions
 * that take `positions` expect one element for each entry of the document, in the same order, and
 * index it unchecked. A fault value that stands for no fault gives an empty string.
 */
#include "texts/czech_texts.h"

#include <QStringList>
#include <array>

#include "music/bars.h"
#include "music/transposition.h"
#include "score/beats.h"
#include "score/score_file.h"
#include "score/score_text.h"
#include "texts/file_texts.h"
#include "score/vocabulary.h"
#include "sound/synthesizer.h"
#include "texts/czech_plural.h"
#include "texts/import_texts.h"

namespace melira {
namespace {

// `writing` changes the wording of two faults only, not found and access denied. The switch has no
// default, so that a compiler can warn when a new fault has no text.
QString FaultReasonOf(FileFault fault, bool writing) {
  switch (fault) {
    case FileFault::kNone:
      break;
    case FileFault::kEmptyPath:
      return QStringLiteral("nebyl zadán název souboru");
    case FileFault::kNotFound:
      // Writing can create the file itself, so "not found" must then be about its folder.
      return writing ? QStringLiteral("složka, do které má soubor přijít, neexistuje")
                     : QStringLiteral("soubor neexistuje");
    case FileFault::kAccessDenied:
      return writing ? QStringLiteral("do této složky nebo souboru nemáte právo zapisovat")
                     : QStringLiteral("nemáte právo soubor číst");
    case FileFault::kNotAFile:
      return QStringLiteral("nejde o soubor, ale o složku nebo zařízení");
    case FileFault::kTooManyNoteLines:
      return QStringLiteral("obsahuje víc než %1 not").arg(kMaxEntries);
    case FileFault::kNoSpace:
      return QStringLiteral("na disku není dost místa");
    case FileFault::kTooLarge:
      return TooLargeReason();
    case FileFault::kReadFailed:
      return QStringLiteral("při čtení nastala chyba");
    case FileFault::kWriteFailed:
      return QStringLiteral("při zápisu nastala chyba");
  }
  return {};
}

// Indexed like kLengths.
constexpr std::array<const char*, kLengths.size()> kLengthWords = {
    "osminová", "čtvrťová", "čtvrťová s tečkou", "půlová", "půlová s tečkou", "celá"};

// "takt 3, doba 2,5": the beat is the offset in the bar plus one. Called
// only for a position in a bar.
QString BarAndBeat(const BarPosition& position) {
  // The offset counts from 0 and beats from 1: 1.5 beats into the bar is "doba 2,5". The cast
  // comes before the division, which would otherwise drop the half.
  const QString beat =
      CzechDecimal(static_cast<double>(position.offset) / kMicroBeatsPerBeat + 1, 6);
  return QStringLiteral("takt %1, doba %2").arg(position.bar).arg(beat);
}

// The shortest length a score holds, in beats (an eighth), of which every
// length MusicXML is written with is a multiple.
double ShortestLength() {
  // Relies on kLengths starting with its shortest length; an eighth gives 0.5.
  return static_cast<double>(LengthBeats(kLengths.front())) / kMicroBeatsPerBeat;
}

// "6 hodin 45 minut": the longest melody a WAV file holds, in whole minutes.
QString WavDuration() {
  // Whole divisions round down, so the limit is never overstated. 405 minutes split into 405 / 60
  // = 6 hours and 405 % 60 = 45 minutes.
  const std::int64_t minutes = kMostWavFrames / Synthesizer::kSampleRate / 60;
  return QStringLiteral("%1 %2").arg(Counted(minutes / 60, kHours), Counted(minutes % 60, kMinutes));
}

// "0,25 doby", "7 dob": a length in beats as the reader writes it ("0,25").
QString BeatsOf(const QString& beats) {
  return CountedDecimal(QString(beats).replace(u',', u'.').toDouble(), kBeats, 6);
}

}  // namespace

QString FaultReason(const FileStatus& status, bool writing) {
  return FaultReasonOf(status.fault(), writing);
}

// `blocking` must be a valid index into both the entries and `positions`. The sign of `steps`
// decides whether the note is said to land above or below the range, and "%+d" shows it for upward
// moves too: "+3".
QString TransposeBlockedMessage(const ScoreDocument& document,
                                const std::vector<BarPosition>& positions, int steps, int blocking,
                                int room_up, int room_down) {
  const std::string& pitch = document.entries[static_cast<std::size_t>(blocking)].pitch;
  return QStringLiteral("Transpozici o %1 nelze provést: %2, %3, by vyšla %4 rozsah C až h.\n"
                        "Melodii lze posunout nejvýš o %5 nahoru a o %6 dolů.\n"
                        "Melodie zůstala beze změny.")
      .arg(QString::asprintf("%+d", steps), EntryPlace(blocking, positions),
           QuotedScoreText(pitch), steps > 0 ? QStringLiteral("nad") : QStringLiteral("pod"))
      .arg(room_up)
      .arg(room_down);
}

QString EntryPlace(int index, const std::vector<BarPosition>& positions) {
  const QString entry = QStringLiteral("nota č. %1").arg(index + 1);
  // Bar 0 marks a position without bars; real bars count from 1.
  const BarPosition& position = positions[static_cast<std::size_t>(index)];
  // Without bars there is no bar nor beat to name.
  if (position.bar == 0) return entry;
  return QStringLiteral("%1 (%2)").arg(entry, BarAndBeat(position));
}

QString LengthWords(std::string_view length) {
  // LengthIndex gives the place in kLengths, and kLengthWords must keep the same order: a change
  // to one table needs the same change in the other.
  if (const auto known = LengthIndex(length)) {
    return QString::fromUtf8(kLengthWords[static_cast<std::size_t>(*known)]);
  }
  return QStringLiteral("neznámá délka %1").arg(QuotedScoreText(length));
}

QString EntryDescription(const ScoreDocument& document, int index,
                         const std::vector<BarPosition>& positions) {
  const Entry& entry = document.entries[static_cast<std::size_t>(index)];
  // Pitch and length are judged apart, so an unknown note can still stand beside a known length. A
  // rest is no pitch and has to be let through by its own word.
  const bool named = entry.pitch == kRestWord || PitchStep(entry.pitch);
  const QString what = named ? ShownText(entry.pitch)
                             : QStringLiteral("neznámá nota %1").arg(QuotedScoreText(entry.pitch));
  const QString description = QStringLiteral("%1, %2").arg(what, LengthWords(entry.length));
  const BarPosition& position = positions[static_cast<std::size_t>(index)];
  if (position.bar == 0) return description;
  return QStringLiteral("%1: %2").arg(BarAndBeat(position), description);
}

QString UnknownEntriesSummary(const ScoreDocument& document,
                              const std::vector<BarPosition>& positions) {
  int count = 0;
  int first = -1;
  for (std::size_t i = 0; i < document.entries.size(); ++i) {
    if (IsKnownEntry(document.entries[i])) continue;
    // The count is compared before it grows, so `first` is set at the first unknown entry only and
    // later ones just add to the count.
    if (count++ == 0) first = static_cast<int>(i);
  }
  // The empty text tells the caller that there is nothing to report; it also keeps EntryPlace from
  // being called with -1.
  if (count == 0) return {};
  return QStringLiteral("Neznámé řádky: %1, první je %2")
      .arg(count)
      .arg(EntryPlace(first, positions));
}

QString NotWholeNumberMessage(const QString& reply) {
  return QStringLiteral("%1 není celé číslo od %2 do %3.\nNoty zůstaly beze změny.")
      .arg(QuotedExcerpt(reply))
      .arg(kFewestSteps)
      .arg(kMostSteps);
}

QString TempoOutOfRangeMessage(const QString& reply) {
  return QStringLiteral("Tempo %1 není celé číslo od %2 do %3.")
      .arg(QuotedExcerpt(reply))
      .arg(kSlowestTempo)
      .arg(kFastestTempo);
}

// `problems` supplies the lines and `problem_count` the total. The two may differ, since only the
// first few entries are listed.
QString MusicXmlRefusal(const MusicXmlResult& result, const std::vector<BarPosition>& positions) {
  QStringList lines;
  for (const MusicXmlProblem& problem : result.problems) {
    // All three values go in with one arg call, so a percent sign in a pitch taken from the score
    // is not mistaken for a place to fill.
    lines.append(QStringLiteral("%1: %2, %3")
                     .arg(EntryPlace(problem.index, positions),
                          QuotedScoreText(problem.pitch), LengthWords(problem.length)));
  }
  const QString shortest = CountedDecimal(ShortestLength(), kBeats);
  // The verb has to agree with the count: "1 položka nemá", "3 položky nemají", but "5 položek
  // nemá", because from five on Czech uses the singular.
  return QStringLiteral("Melodii nelze zapsat jako MusicXML: %1 %2 známou notu nebo "
                        "délku, která je kladným násobkem %3 a nejvýš %4. "
                        "První z nich:\n%5")
      .arg(Counted(result.problem_count, kItems),
           result.problem_count >= 2 && result.problem_count <= 4 ? QStringLiteral("nemají")
                                                                   : QStringLiteral("nemá"),
           shortest, Counted(kLongestMusicXmlLength, kBeats), lines.join(u'\n'));
}

QString MusicXmlIssuesText(const std::vector<MusicXmlIssue>& issues) {
  QStringList lines;
  for (const MusicXmlIssue& issue : issues) {
    // Cut in bytes first, so that a huge text is not converted whole. A UTF-8 character takes at
    // most four bytes, which leaves at least kLongestQuote characters for Excerpt to shorten.
    const QString detail = Excerpt(QString::fromStdString(issue.detail.substr(0, 4 * kLongestQuote)));
    QString what;
    // What `detail` holds depends on the fault: a number of parts, a length in beats, a tone or a
    // plain description. Each case must read it accordingly.
    switch (issue.fault) {
      case MusicXmlFault::kNotMusicXml:
        what = QStringLiteral("nejde o MusicXML (score-partwise)");
        break;
      case MusicXmlFault::kBrokenFile:
        what = QStringLiteral("soubor je poškozený nebo neúplný (%1)").arg(detail);
        break;
      case MusicXmlFault::kTooLarge:
        what = QStringLiteral("soubor je příliš velký nebo má víc než %1 not").arg(kMaxEntries);
        break;
      case MusicXmlFault::kSeveralParts:
        // Turned into a number to choose the noun's form: "3" gives "má 3 party".
        what = QStringLiteral("má %1, partitura drží jen jeden").arg(Counted(detail.toInt(), kParts));
        break;
      case MusicXmlFault::kSeveralVoices:
        what = QStringLiteral("druhý hlas (%1), partitura drží jen jeden").arg(detail);
        break;
      case MusicXmlFault::kTuplet:
        what = QStringLiteral("skupina %1 (triola apod.), partitura ji neumí").arg(detail);
        break;
      case MusicXmlFault::kTooShort:
        what = QStringLiteral("délka %1 je kratší než osminová").arg(BeatsOf(detail));
        break;
      case MusicXmlFault::kLengthNotInScore:
        what = QStringLiteral("délku %1 partitura nezná").arg(BeatsOf(detail));
        break;
      case MusicXmlFault::kOutOfRange:
        what = QStringLiteral("tón %1 leží mimo rozsah %2").arg(detail, ScoreRangeText());
        break;
      case MusicXmlFault::kNoUnzip:
        what = QStringLiteral("zabalený soubor .mxl nelze rozbalit: chybí knihovna libzip "
                              "(balík libzip4)");
        break;
    }
    // Measure 0 means that the fault concerns the whole file, so no place is named. `what` is
    // filled in last: it may hold text from the file, and a "%2" in it would otherwise be replaced
    // by the note's number.
    lines.append(issue.measure > 0
                     ? QStringLiteral("takt %1, nota %2: %3").arg(issue.measure).arg(issue.note).arg(what)
                     : what);
  }
  return lines.join(u'\n');
}

// Gives full sentences with a full stop, unlike FaultReason, whose clauses are meant to follow a
// colon. Where something has to be installed, the text names the package.
QString SoundFaultText(PlaybackFault fault) {
  switch (fault) {
    case PlaybackFault::kNone:
      break;
    case PlaybackFault::kNoSynthesizer:
      return QStringLiteral("Syntezátor FluidSynth není nainstalován. Nainstalujte balík "
                            "libfluidsynth3.");
    case PlaybackFault::kNoSoundFont:
      return QStringLiteral("Není nainstalována žádná zvuková banka General MIDI (SoundFont). "
                            "Nainstalujte balík timgm6mb-soundfont nebo fluid-soundfont-gm.");
    case PlaybackFault::kSoundFontUnreadable:
      return QStringLiteral("Zvukovou banku (SoundFont) nelze načíst: soubor je poškozený "
                            "nebo nečitelný.");
    case PlaybackFault::kNoAudioDevice:
      // Only playback needs the device, so the user is pointed to the export that still works.
      return QStringLiteral("Nelze otevřít zvukové zařízení, melodii proto nelze přehrát. "
                            "Export do zvuku (WAV) funguje i bez něj.");
    case PlaybackFault::kDeviceLost:
      return QStringLiteral("Zvukové zařízení přestalo odpovídat, přehrávání se zastavilo.");
  }
  return {};
}

QString AudioFaultText(AudioFault fault) {
  switch (fault) {
    case AudioFault::kNone:
    // A file fault gives an empty string just as success does, so callers must deal with it before
    // they show this text.
    case AudioFault::kFile:
      break;
    case AudioFault::kTooLong:
      return QStringLiteral("Melodie by hrála déle než %1, a tolik soubor WAV nepojme.")
          .arg(WavDuration());
    case AudioFault::kCancelled:
      return QStringLiteral("Export zvuku byl zrušen.");
  }
  return {};
}

// The caption is passed with its size, as it need not end in a null character.
QString InstrumentCaption(const Instrument& instrument) {
  return QString::fromUtf8(instrument.caption.data(), static_cast<qsizetype>(instrument.caption.size()));
}

}  // namespace melira
