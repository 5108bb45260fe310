#include "texts/czech_texts.h"

#include <QStringList>
#include <array>

#include "music/bars.h"
#include "score/score_text.h"
#include "score/vocabulary.h"
#include "texts/import_texts.h"

namespace melira {
namespace {

QString FaultReasonOf(FileFault fault, bool writing) {
  switch (fault) {
    case FileFault::kNone:
      break;
    case FileFault::kEmptyPath:
      return QStringLiteral("nebyl zadán název souboru");
    case FileFault::kNotFound:
      return writing ? QStringLiteral("složka, do které má soubor přijít, neexistuje")
                     : QStringLiteral("soubor neexistuje");
    case FileFault::kAccessDenied:
      return writing ? QStringLiteral("do této složky nebo souboru nemáte právo zapisovat")
                     : QStringLiteral("nemáte právo soubor číst");
    case FileFault::kNotAFile:
      return QStringLiteral("nejde o soubor, ale o složku nebo zařízení");
    case FileFault::kTooManyNoteLines:
      return QStringLiteral("obsahuje víc než 32767 not");
    case FileFault::kNoSpace:
      return QStringLiteral("na disku není dost místa");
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

// "takt 3, doba 2,5": the beat is the offset in the bar plus one.
QString BarAndBeat(const BarPosition& position) {
  QString beat = QString::number(static_cast<double>(position.offset) / 1e6 + 1, 'f', 6);
  while (beat.endsWith(u'0')) beat.chop(1);
  if (beat.endsWith(u'.')) beat.chop(1);
  beat.replace(u'.', u',');
  return QStringLiteral("takt %1, doba %2").arg(position.bar).arg(beat);
}

}  // namespace

QString Quoted(const QString& text) { return QStringLiteral("„%1“").arg(text); }

QString FaultReason(const FileStatus& status, bool writing) {
  return FaultReasonOf(status.fault(), writing);
}

QString TransposeBlockedMessage(const ScoreDocument& document,
                                const std::vector<BarPosition>& positions, int steps, int blocking,
                                int room_up, int room_down) {
  const std::string& pitch = document.entries[static_cast<std::size_t>(blocking)].pitch;
  return QStringLiteral("Transpozici o %1 nelze provést: %2, %3, by vyšla %4 rozsah C až h.\n"
                        "Melodii lze posunout nejvýš o %5 nahoru a o %6 dolů.\n"
                        "Melodie zůstala beze změny.")
      .arg(QString::asprintf("%+d", steps), EntryPlace(blocking, positions),
           Quoted(ShownText(pitch)), steps > 0 ? QStringLiteral("nad") : QStringLiteral("pod"))
      .arg(room_up)
      .arg(room_down);
}

QString ShownText(std::string_view score_bytes) {
  return QString::fromStdString(ToDisplayText(score_bytes));
}

QString EntryPlace(int index, const std::vector<BarPosition>& positions) {
  return QStringLiteral("nota č. %1 (%2)")
      .arg(index + 1)
      .arg(BarAndBeat(positions[static_cast<std::size_t>(index)]));
}

QString LengthWords(std::string_view length) {
  if (const auto known = LengthIndex(length)) {
    return QString::fromUtf8(kLengthWords[static_cast<std::size_t>(*known)]);
  }
  return QStringLiteral("neznámá délka %1").arg(Quoted(ShownText(length)));
}

QString EntryDescription(const ScoreDocument& document, int index,
                         const std::vector<BarPosition>& positions) {
  const Entry& entry = document.entries[static_cast<std::size_t>(index)];
  const bool named = entry.pitch == kRestWord || PitchStep(entry.pitch);
  const QString what = named ? ShownText(entry.pitch)
                             : QStringLiteral("neznámá nota %1").arg(Quoted(ShownText(entry.pitch)));
  return QStringLiteral("%1: %2, %3")
      .arg(BarAndBeat(positions[static_cast<std::size_t>(index)]), what, LengthWords(entry.length));
}

QString UnknownEntriesSummary(const ScoreDocument& document,
                              const std::vector<BarPosition>& positions) {
  int count = 0;
  int first = -1;
  for (std::size_t i = 0; i < document.entries.size(); ++i) {
    if (IsKnownEntry(document.entries[i])) continue;
    if (count++ == 0) first = static_cast<int>(i);
  }
  if (count == 0) return {};
  return QStringLiteral("Neznámé řádky: %1, první je %2")
      .arg(count)
      .arg(EntryPlace(first, positions));
}

QString NotWholeNumberMessage(const QString& reply) {
  return QStringLiteral("%1 není celé číslo od -32768 do 32767.\nNoty zůstaly beze změny.")
      .arg(Quoted(reply));
}

QString TempoOutOfRangeMessage(const QString& reply) {
  return QStringLiteral("Tempo %1 není celé číslo od %2 do %3.")
      .arg(Quoted(reply))
      .arg(kSlowestTempo)
      .arg(kFastestTempo);
}

QString MusicXmlRefusal(const MusicXmlResult& result, const std::vector<BarPosition>& positions) {
  QStringList lines;
  for (const MusicXmlProblem& problem : result.problems) {
    lines.append(QStringLiteral("%1: %2, %3")
                     .arg(EntryPlace(problem.index, positions),
                          Quoted(ShownText(problem.pitch)), LengthWords(problem.length)));
  }
  return QStringLiteral("Melodii nelze zapsat jako MusicXML: %1 položek nemá známou notu nebo "
                        "délku, která je kladným násobkem 0,5 doby a nejvýš 64 dob. "
                        "První z nich:\n%2")
      .arg(result.problem_count)
      .arg(lines.join(u'\n'));
}

QString MusicXmlIssuesText(const std::vector<MusicXmlIssue>& issues) {
  QStringList lines;
  for (const MusicXmlIssue& issue : issues) {
    const QString detail = QString::fromStdString(issue.detail);
    QString what;
    switch (issue.fault) {
      case MusicXmlFault::kNotMusicXml:
        what = QStringLiteral("nejde o MusicXML (score-partwise)");
        break;
      case MusicXmlFault::kBrokenFile:
        what = QStringLiteral("soubor je poškozený nebo neúplný (%1)").arg(detail);
        break;
      case MusicXmlFault::kTooLarge:
        what = QStringLiteral("soubor je příliš velký nebo má víc než 32767 not");
        break;
      case MusicXmlFault::kSeveralParts:
        what = QStringLiteral("má %1 party, partitura drží jen jeden").arg(detail);
        break;
      case MusicXmlFault::kSeveralVoices:
        what = QStringLiteral("druhý hlas (%1), partitura drží jen jeden").arg(detail);
        break;
      case MusicXmlFault::kTuplet:
        what = QStringLiteral("skupina %1 (triola apod.), partitura ji neumí").arg(detail);
        break;
      case MusicXmlFault::kTooShort:
        what = QStringLiteral("délka %1 doby je kratší než osminová").arg(detail);
        break;
      case MusicXmlFault::kLengthNotInScore:
        what = QStringLiteral("délku %1 doby partitura nezná").arg(detail);
        break;
      case MusicXmlFault::kOutOfRange:
        what = QStringLiteral("tón %1 leží mimo rozsah %2").arg(detail, ScoreRangeText());
        break;
      case MusicXmlFault::kNoUnzip:
        what = QStringLiteral("zabalený soubor .mxl nelze rozbalit: chybí knihovna libzip "
                              "(balík libzip4)");
        break;
    }
    lines.append(issue.measure > 0
                     ? QStringLiteral("takt %1, nota %2: %3").arg(issue.measure).arg(issue.note).arg(what)
                     : what);
  }
  return lines.join(u'\n');
}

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
    case AudioFault::kFile:
      break;
    case AudioFault::kTooLong:
      return QStringLiteral("Melodie by hrála déle než 6 hodin 45 minut, a tolik soubor WAV "
                            "nepojme.");
    case AudioFault::kCancelled:
      return QStringLiteral("Export zvuku byl zrušen.");
  }
  return {};
}

QString InstrumentCaption(const Instrument& instrument) {
  return QString::fromUtf8(instrument.caption.data(), static_cast<qsizetype>(instrument.caption.size()));
}

}  // namespace melira
