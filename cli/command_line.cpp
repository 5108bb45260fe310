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
#include "music/transposition.h"
#include "render/page_export.h"
#include "score/edits.h"
#include "score/score_file.h"
#include "score/vocabulary.h"
#include "texts/czech_texts.h"

namespace melira {
namespace {

std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The parser with the program's options, its texts in Czech.
struct Parser {
  QCommandLineParser parser;
  QCommandLineOption export_option{
      QStringLiteral("export"),
      QStringLiteral("Zapíše VÝSTUP bez otevření okna, ve formátu podle přípony: .pdf, .svg, "
                     ".png (150 dpi, u více stran jméno-1.png, jméno-2.png, …), .mid (MIDI, "
                     "tempo 90, klavír), .musicxml nebo .txt (zápis melodie)."),
      QStringLiteral("VÝSTUP")};
  QCommandLineOption transpose_option{
      QStringLiteral("transpose"),
      QStringLiteral("Před zápisem posune melodii o N půltónů (záporné číslo dolů, kladné "
                     "nahoru); celou, nebo vůbec."),
      QStringLiteral("N")};
  QCommandLineOption help_option{{QStringLiteral("h"), QStringLiteral("help")},
                                 QStringLiteral("Vypíše tuto nápovědu.")};
  QCommandLineOption version_option{{QStringLiteral("v"), QStringLiteral("version")},
                                    QStringLiteral("Vypíše verzi programu.")};

  Parser() {
    parser.setApplicationDescription(
        QStringLiteral("Melira, editor jednohlasé melodie v houslovém klíči."));
    parser.addOption(export_option);
    parser.addOption(transpose_option);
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
  if (!options.parser.isSet(options.export_option)) {
    if (invocation.transpose) {
      invocation.action = Invocation::Action::kWrong;
      invocation.problem = QStringLiteral("Volba --transpose patří k volbě --export.");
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

int RunExport(const Invocation& invocation, QString& error) {
  const QString suffix = QFileInfo(invocation.output).suffix().toLower();
  const bool as_score = suffix == QLatin1String("txt");
  const bool as_midi = suffix == QLatin1String("mid") || suffix == QLatin1String("midi");
  const bool as_musicxml = suffix == QLatin1String("musicxml") || suffix == QLatin1String("xml");
  const std::optional<PageFormat> format = PageFormatOf(invocation.output);
  if (!as_score && !as_midi && !as_musicxml && !format) {
    error = Line(invocation.output, QStringLiteral("neznámý formát výstupu (použijte .pdf, .svg, "
                                                   ".png, .mid, .musicxml nebo .txt)"));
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
    written = WriteFileAtomically(NativePath(invocation.output), MidiFileBytes(document, {}));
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
    written = ExportPages(LayoutPages(document, view), invocation.output, *format);
  }
  if (!written.ok()) {
    error = Line(invocation.output,
                 QStringLiteral("soubor nelze zapsat: %1").arg(FaultReason(written, true)));
    return 1;
  }
  return 0;
}

}  // namespace melira
