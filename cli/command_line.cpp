#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "display/page_layout.h"
#include "exchange/midi_file.h"
#include "exchange/musicxml_reader.h"
#include "exchange/musicxml_writer.h"
#include "music/bars.h"
#include "music/performance.h"
#include "music/transposition.h"
#include "render/page_export.h"
#include "score/edits.h"
#include "score/score_file.h"
#include "score/vocabulary.h"
#include "sound/melody_renderer.h"
#include "sound/synthesizer.h"
#include "sound/wav_file.h"
#include "texts/czech_texts.h"

namespace melira {
namespace {

std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// "klavir, fletna, sbor, varhany": the words --instrument takes.
QString InstrumentWords() {
  QStringList words;
  for (const Instrument& instrument : kInstruments) {
    words << QString::fromLatin1(instrument.word.data(), static_cast<qsizetype>(instrument.word.size()));
  }
  return words.join(QStringLiteral(", "));
}

// The parser with the program's options, its texts in Czech.
struct Parser {
  QCommandLineParser parser;
  QCommandLineOption export_option{
      QStringLiteral("export"),
      QStringLiteral("Zapíše VÝSTUP bez otevření okna, ve formátu podle přípony: .pdf, .svg, "
                     ".png (150 dpi, u více stran jméno-1.png, jméno-2.png, …), .mid (MIDI, "
                     "tempo a nástroj podle voleb níže), .wav (zvuk, 44,1 kHz), .musicxml nebo "
                     ".txt (zápis melodie)."),
      QStringLiteral("VÝSTUP")};
  QCommandLineOption transpose_option{
      QStringLiteral("transpose"),
      QStringLiteral("Před zápisem posune melodii o N půltónů (záporné číslo dolů, kladné "
                     "nahoru); celou, nebo vůbec."),
      QStringLiteral("N")};
  QCommandLineOption tempo_option{
      QStringLiteral("tempo"),
      QStringLiteral("Tempo pro .wav a .mid v dobách (čtvrťových notách) za minutu, 40 až 240; "
                     "bez volby 90."),
      QStringLiteral("N")};
  QCommandLineOption instrument_option{
      QStringLiteral("instrument"),
      QStringLiteral("Nástroj pro .wav a .mid: %1; bez volby klavir.").arg(InstrumentWords()),
      QStringLiteral("NÁSTROJ")};
  QCommandLineOption help_option{{QStringLiteral("h"), QStringLiteral("help")},
                                 QStringLiteral("Vypíše tuto nápovědu.")};
  QCommandLineOption version_option{{QStringLiteral("v"), QStringLiteral("version")},
                                    QStringLiteral("Vypíše verzi programu.")};

  Parser() {
    parser.setApplicationDescription(
        QStringLiteral("Melira, editor jednohlasé melodie v houslovém klíči."));
    parser.addOption(export_option);
    parser.addOption(transpose_option);
    parser.addOption(tempo_option);
    parser.addOption(instrument_option);
    parser.addOption(help_option);
    parser.addOption(version_option);
    parser.addPositionalArgument(QStringLiteral("SOUBOR"),
                                 QStringLiteral("Zápis melodie, který se otevře nebo převede."),
                                 QStringLiteral("[SOUBOR]"));
  }
};

// The title a melody read from `path` is given: its file's name.
std::string Title(const QString& path) { return QFileInfo(path).completeBaseName().toStdString(); }

QString Line(const QString& path, const QString& what) {
  return QStringLiteral("melira: %1: %2").arg(path, what);
}

int WriteAudio(const ScoreDocument& document, const Invocation& invocation, QString& error,
               const std::function<void(LongExport job, int percent)>& progress) {
  SynthesizerResult made = Synthesizer::Create(DebianSoundFonts());
  if (!made.synthesizer) {
    error = Line(invocation.output, QStringLiteral("zvuk nelze vytvořit: %1")
                                        .arg(SoundFaultText(FaultOf(made.fault))));
    return 1;
  }
  MelodyRenderer renderer(*made.synthesizer, PerformanceOf(document), invocation.playback);
  int shown = -1;
  const AudioExportResult result = WriteWavFile(
      renderer, NativePath(invocation.output), [&](std::int64_t done, std::int64_t total) {
        const int percent = static_cast<int>(100 * done / std::max<std::int64_t>(total, 1));
        if (progress && percent != shown) progress(LongExport::kSound, percent);
        shown = percent;
        return true;
      });
  switch (result.fault) {
    case AudioFault::kNone:
      return 0;
    case AudioFault::kFile:
      error = Line(invocation.output,
                   QStringLiteral("soubor nelze zapsat: %1").arg(FaultReason(result.file, true)));
      return 1;
    case AudioFault::kTooLong:
    case AudioFault::kCancelled:
      break;
  }
  error = Line(invocation.output, AudioFaultText(result.fault));
  return 1;
}

}  // namespace

Invocation ParseInvocation(const QStringList& arguments) {
  Parser options;
  Invocation invocation;
  if (!options.parser.parse(arguments)) {
    invocation.action = Invocation::Action::kWrong;
    invocation.problem = options.parser.errorText();
    return invocation;
  }
  if (options.parser.isSet(options.help_option)) {
    invocation.action = Invocation::Action::kShowHelp;
    return invocation;
  }
  if (options.parser.isSet(options.version_option)) {
    invocation.action = Invocation::Action::kShowVersion;
    return invocation;
  }
  const QStringList scores = options.parser.positionalArguments();
  if (scores.size() > 1) {
    invocation.action = Invocation::Action::kWrong;
    invocation.problem = QStringLiteral("Zadejte nejvýš jeden soubor.");
    return invocation;
  }
  invocation.score = scores.value(0);
  if (options.parser.isSet(options.transpose_option)) {
    const QString reply = options.parser.value(options.transpose_option);
    const TransposeCount count = ParseTransposeCount(reply.toStdString());
    if (count.kind != TransposeCount::Kind::kSteps) {
      invocation.action = Invocation::Action::kWrong;
      invocation.problem = NotWholeNumberMessage(reply).section(u'\n', 0, 0);
      return invocation;
    }
    invocation.transpose = count.steps;
  }
  if (options.parser.isSet(options.tempo_option)) {
    bool whole = false;
    const QString reply = options.parser.value(options.tempo_option);
    invocation.playback.tempo_bpm = reply.toInt(&whole);
    if (!whole || invocation.playback.tempo_bpm < kSlowestTempo ||
        invocation.playback.tempo_bpm > kFastestTempo) {
      invocation.action = Invocation::Action::kWrong;
      invocation.problem = TempoOutOfRangeMessage(reply);
      return invocation;
    }
  }
  if (options.parser.isSet(options.instrument_option)) {
    const QString word = options.parser.value(options.instrument_option);
    const std::optional<Instrument> instrument = InstrumentNamed(word.toStdString());
    if (!instrument) {
      invocation.action = Invocation::Action::kWrong;
      invocation.problem = QStringLiteral("Nástroj %1 neznám; zvolte jeden z těchto: %2.")
                               .arg(Quoted(word), InstrumentWords());
      return invocation;
    }
    invocation.playback.program = instrument->program;
  }
  if (!options.parser.isSet(options.export_option)) {
    for (const QCommandLineOption* option :
         {&options.transpose_option, &options.tempo_option, &options.instrument_option}) {
      if (options.parser.isSet(*option)) {
        invocation.action = Invocation::Action::kWrong;
        invocation.problem =
            QStringLiteral("Volba --%1 patří k volbě --export.").arg(option->names().first());
        break;
      }
    }
    return invocation;
  }
  invocation.action = Invocation::Action::kExport;
  invocation.output = options.parser.value(options.export_option);
  if (invocation.score.isEmpty()) {
    invocation.action = Invocation::Action::kWrong;
    invocation.problem = QStringLiteral("Chybí soubor, ze kterého se má zapsat %1.")
                             .arg(Quoted(invocation.output));
  }
  return invocation;
}

QString UsageText() { return Parser().parser.helpText(); }

int RunExport(const Invocation& invocation, QString& error,
              const std::function<void(LongExport job, int percent)>& progress) {
  const QString suffix = QFileInfo(invocation.output).suffix().toLower();
  const bool as_score = suffix == QLatin1String("txt");
  const bool as_midi = suffix == QLatin1String("mid") || suffix == QLatin1String("midi");
  const bool as_musicxml = suffix == QLatin1String("musicxml") || suffix == QLatin1String("xml");
  const bool as_audio = suffix == QLatin1String("wav");
  const std::optional<PageFormat> format = PageFormatOf(invocation.output);
  if (!as_score && !as_midi && !as_musicxml && !as_audio && !format) {
    error = Line(invocation.output, QStringLiteral("neznámý formát výstupu (použijte .pdf, .svg, "
                                                   ".png, .mid, .musicxml, .wav nebo .txt)"));
    return 2;
  }

  std::string bytes;
  FileStatus read = ReadFileBytes(NativePath(invocation.score), bytes);
  ScoreDocument document;
  if (read.ok() && IsMusicXmlName(NativePath(invocation.score))) {
    MusicXmlImport melody =
        ReadMusicXml(bytes, IsCompressedMusicXmlName(NativePath(invocation.score)));
    if (!melody.issues.empty()) {
      error = Line(invocation.score, QStringLiteral("melodii nelze převzít: %1")
                                         .arg(MusicXmlIssuesText(melody.issues)
                                                  .replace(u'\n', QStringLiteral("; "))));
      return 1;
    }
    document = std::move(melody.document);
  } else if (read.ok()) {
    read = ParseScore(bytes, document);
  }
  if (!read.ok()) {
    error = Line(invocation.score,
                 QStringLiteral("soubor nelze otevřít: %1").arg(FaultReason(read, false)));
    return 1;
  }
  const int beats_per_bar = BeatsPerBarOf(document.time_signature).value_or(0);
  if (invocation.transpose && *invocation.transpose != 0 &&
      !Apply(Transpose{*invocation.transpose}, document)) {
    const PitchRange range = PitchRangeOf(document);
    const int steps = *invocation.transpose;
    error = Line(invocation.score,
                 TransposeBlockedMessage(document, BarPositions(document, beats_per_bar), steps,
                                         steps > 0 ? range.highest_index : range.lowest_index,
                                         kHighestPitchStep - range.highest_step, range.lowest_step)
                     .replace(u'\n', u' '));
    return 1;
  }

  FileStatus written = FileStatus::Ok();
  if (as_score) {
    written = WriteScoreFile(document, NativePath(invocation.output));
  } else if (as_midi) {
    written = WriteFileAtomically(NativePath(invocation.output),
                                  MidiFileBytes(document, invocation.playback));
  } else if (as_audio) {
    return WriteAudio(document, invocation, error, progress);
  } else if (as_musicxml) {
    const MusicXmlResult xml = MusicXmlOf(document, Title(invocation.score));
    if (xml.problem_count > 0) {
      error = Line(invocation.score, MusicXmlRefusal(xml, BarPositions(document, beats_per_bar))
                                         .replace(u'\n', QStringLiteral("; ")));
      return 1;
    }
    written = WriteFileAtomically(NativePath(invocation.output), xml.xml);
  } else {
    PageView view;
    view.title = Title(invocation.score);
    view.beats_per_bar = beats_per_bar;
    int shown = -1;
    const PageExportResult exported =
        ExportPages(LayoutPages(document, view), invocation.output, *format, kPngDotsPerInch,
                    [&](int percent) {
                      if (progress && percent != shown) progress(LongExport::kPages, percent);
                      shown = percent;
                      return true;
                    });
    if (!exported.ok()) {
      error = Line(exported.failed_path, QStringLiteral("soubor nelze zapsat: %1")
                                             .arg(FaultReason(exported.status, true)));
      return 1;
    }
  }
  if (!written.ok()) {
    error = Line(invocation.output,
                 QStringLiteral("soubor nelze zapsat: %1").arg(FaultReason(written, true)));
    return 1;
  }
  return 0;
}

}  // namespace melira
