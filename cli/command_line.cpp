/*
 * Parses the program's arguments into an Invocation and carries out an export that one describes,
 * without a window. ParseInvocation reports the first problem it meets through the action and
 * problem fields, so a caller has to look at the action before using the other fields. RunExport
 * then settles the output format from the file name, reads the score or MusicXML, transposes it if
 * asked and writes the result. Its return value is 0 on success, 1 when the work fails and 2 for
 * an unknown output format, with a one-line reason left in the error string.
 */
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
#include "score/native_path.h"
#include "score/score_file.h"
#include "score/vocabulary.h"
#include "sound/melody_renderer.h"
#include "sound/synthesizer.h"
#include "sound/wav_file.h"
#include "texts/command_line_texts.h"
#include "texts/czech_texts.h"
#include "texts/file_texts.h"
#include "texts/import_texts.h"

namespace melira {
namespace {

std::string NativePath(const QString& path) { return NativeOfPath(path); }

// "klavir, fletna, sbor, varhany": the words --instrument takes.
QString InstrumentWords() {
  // Built from kInstruments, so the help text and the unknown-instrument problem list the same
  // words. Each word's length is passed along because the conversion then needs no terminating
  // zero.
  QStringList words;
  for (const Instrument& instrument : kInstruments) {
    words << QString::fromLatin1(instrument.word.data(), static_cast<qsizetype>(instrument.word.size()));
  }
  return words.join(QStringLiteral(", "));
}

// The parser with the program's options, its texts in Czech.
struct Parser {
  // The options are kept as members because the parser is later asked about each one through the
  // same object that was added to it.
  QCommandLineParser parser;
  QCommandLineOption export_option{QStringLiteral("export"), ExportOptionHelp(), OutputValueName()};
  QCommandLineOption transpose_option{QStringLiteral("transpose"), TransposeOptionHelp(),
                                      QStringLiteral("N")};
  QCommandLineOption tempo_option{QStringLiteral("tempo"), TempoOptionHelp(), QStringLiteral("N")};
  QCommandLineOption instrument_option{QStringLiteral("instrument"),
                                       InstrumentOptionHelp(InstrumentWords()),
                                       InstrumentValueName()};
  // Help and version are ordinary options here: parsing only records them, and ParseInvocation
  // turns them into actions.
  QCommandLineOption help_option{{QStringLiteral("h"), QStringLiteral("help")}, HelpOptionHelp()};
  QCommandLineOption version_option{{QStringLiteral("v"), QStringLiteral("version")},
                                    VersionOptionHelp()};

  Parser() {
    parser.setApplicationDescription(ProgramDescription());
    parser.addOption(export_option);
    parser.addOption(transpose_option);
    parser.addOption(tempo_option);
    parser.addOption(instrument_option);
    parser.addOption(help_option);
    parser.addOption(version_option);
    // The brackets only show in the usage line that the score may be left out; the parser enforces
    // no count, so ParseInvocation does.
    parser.addPositionalArgument(ScoreArgumentName(), ScoreArgumentHelp(),
                                 QStringLiteral("[%1]").arg(ScoreArgumentName()));
  }

  // The first option with a value that was given more than once.
  const QCommandLineOption* givenTwice() const {
    for (const QCommandLineOption* option :
         {&export_option, &transpose_option, &tempo_option, &instrument_option}) {
      // The parser keeps one value per occurrence, so "--tempo 90 --tempo 120" yields two.
      // Repeating the same value counts as twice as well.
      if (parser.values(*option).size() > 1) return option;
    }
    return nullptr;
  }
};

// The title a melody read from `path` is given: its file's name.
std::string Title(const QString& path) {
  return ShownTitle(path).toStdString();
}

QString Line(const QString& path, const QString& what) {
  // Both texts go into one arg call, which replaces the markers in a single pass. With chained
  // calls, a path such as "a%2.txt" would have its own "%2" filled in.
  return QStringLiteral("melira: %1: %2").arg(ShownPath(path), what);
}

// Whether the file at `path` may be replaced by a score: it is none yet,
// or it holds one. A picture or a document named .txt stays.
bool MayBecomeScore(const std::string& path) {
  if (!StampOf(path)) return true;
  std::string bytes;
  // The limit bounds how much is read. A file beyond it is too large to be a score, so it counts
  // as something else and is not replaced.
  const FileStatus read = ReadFileBytes(path, bytes, kMaxScoreFileBytes);
  // What cannot be read is left to the write, which tells why.
  if (!read.ok()) return read.fault() != FileFault::kTooLarge;
  return HoldsAScore(bytes);
}

int WriteAudio(const ScoreDocument& document, const Invocation& invocation, QString& error,
               const std::function<void(LongExport job, int percent)>& progress) {
  SynthesizerResult made = Synthesizer::Create(DebianSoundFonts());
  if (!made.synthesizer) {
    error = Line(invocation.output, NoSoundReason(FaultOf(made.fault)));
    return 1;
  }
  MelodyRenderer renderer(*made.synthesizer, PerformanceOf(document), invocation.playback);
  // No percentage equals -1, so the first call is passed on even when it stands at 0.
  int shown = -1;
  const AudioExportResult result = WriteWavFile(
      renderer, NativePath(invocation.output), [&](std::int64_t done, std::int64_t total) {
        // Multiplying before dividing keeps the fraction: 44100 of 176400 frames gives 4410000 /
        // 176400 = 25. The product is 64-bit, and the lower bound of 1 avoids dividing by zero for
        // an empty melody.
        const int percent = static_cast<int>(100 * done / std::max<std::int64_t>(total, 1));
        if (progress && percent != shown) progress(LongExport::kSound, percent);
        shown = percent;
        return true;
      });
  switch (result.fault) {
    case AudioFault::kNone:
      return 0;
    // Only this fault carries a file status, from which the reason is worded. The two below leave
    // the switch and share the text made from the fault itself.
    case AudioFault::kFile:
      error = Line(invocation.output, OutputUnwritableReason(result.file));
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
  // The order of the checks decides what is reported. A malformed command line or a doubled option
  // comes before help, help comes before version, and both come before the values are examined, so
  // "--help --tempo abc" still shows the help.
  if (!options.parser.parse(arguments)) {
    invocation.action = Invocation::Action::kWrong;
    invocation.problem = options.parser.errorText();
    return invocation;
  }
  // A second value would silently win over the first.
  if (const QCommandLineOption* twice = options.givenTwice()) {
    invocation.action = Invocation::Action::kWrong;
    invocation.problem = OptionTwiceProblem(twice->names().first());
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
    invocation.problem = TooManyScoresProblem();
    return invocation;
  }
  // Yields an empty string when no score was named, which the export check at the end relies on.
  invocation.score = scores.value(0);
  if (options.parser.isSet(options.transpose_option)) {
    const QString reply = options.parser.value(options.transpose_option);
    const TransposeCount count = ParseTransposeCount(reply.toStdString());
    if (count.kind != TransposeCount::Kind::kSteps) {
      invocation.action = Invocation::Action::kWrong;
      // Only the message's first line is kept, as the problem is reported in one line.
      invocation.problem = NotWholeNumberMessage(reply).section(u'\n', 0, 0);
      return invocation;
    }
    invocation.transpose = count.steps;
  }
  if (options.parser.isSet(options.tempo_option)) {
    bool whole = false;
    const QString reply = options.parser.value(options.tempo_option);
    // For text that is no whole number, such as "90.5", toInt clears the flag and returns 0. Both
    // tempo limits are themselves allowed.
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
      invocation.problem = UnknownInstrumentProblem(word, InstrumentWords());
      return invocation;
    }
    invocation.playback.program = instrument->program;
  }
  if (!options.parser.isSet(options.export_option)) {
    // These three options only affect an export, so without one they are refused rather than
    // ignored. Their values were checked above, so a bad value is reported before the missing
    // export.
    for (const QCommandLineOption* option :
         {&options.transpose_option, &options.tempo_option, &options.instrument_option}) {
      if (options.parser.isSet(*option)) {
        invocation.action = Invocation::Action::kWrong;
        invocation.problem = OptionWithoutExportProblem(option->names().first());
        break;
      }
    }
    return invocation;
  }
  invocation.action = Invocation::Action::kExport;
  invocation.output = options.parser.value(options.export_option);
  if (invocation.score.isEmpty()) {
    invocation.action = Invocation::Action::kWrong;
    invocation.problem = MissingScoreProblem(invocation.output);
  }
  return invocation;
}

QString UsageText() { return Parser().parser.helpText(); }

int RunExport(const Invocation& invocation, QString& error, QString& warning,
              const std::function<void(LongExport job, int percent)>& progress) {
  // The suffix is what follows the last dot, in lower case, so "Song.MID" is written as MIDI.
  const QString suffix = QFileInfo(invocation.output).suffix().toLower();
  const bool as_score = suffix == QLatin1String("txt");
  const bool as_midi = suffix == QLatin1String("mid") || suffix == QLatin1String("midi");
  const bool as_musicxml = suffix == QLatin1String("musicxml") || suffix == QLatin1String("xml");
  const bool as_audio = suffix == QLatin1String("wav");
  const std::optional<PageFormat> format = PageFormatOf(invocation.output);
  if (!as_score && !as_midi && !as_musicxml && !as_audio && !format) {
    error = Line(invocation.output, UnknownFormatReason());
    return 2;
  }

  // Checked before the input is read, and for score output only; the other formats replace an
  // existing file without looking into it.
  if (as_score && !MayBecomeScore(NativePath(invocation.output))) {
    error = Line(invocation.output, NotAScoreOutputReason());
    return 1;
  }

  // The file's name, not its content, chooses the reader and the size limit.
  const bool from_musicxml = IsMusicXmlName(NativePath(invocation.score));
  std::string bytes;
  FileStatus read = ReadFileBytes(NativePath(invocation.score), bytes,
                                  from_musicxml ? kMaxMusicXmlBytes : kMaxScoreFileBytes);
  ScoreDocument document;
  if (read.ok() && from_musicxml) {
    MusicXmlImport melody = ReadMusicXml(bytes, IsCompressedMusicXmlName(NativePath(invocation.score)),
                                         0, Title(invocation.score));
    // Issues stop the export, while changes only set the warning and let it go on. A later step
    // may still fail, so warning and error can both be set.
    if (!melody.issues.empty()) {
      error = Line(invocation.score, MusicXmlUnfitReason(melody.issues));
      return 1;
    }
    document = std::move(melody.document);
    if (!melody.changes.empty()) {
      warning = Line(invocation.score, MusicXmlChangesWarning(melody.changes));
    }
  } else if (read.ok()) {
    // The parse result replaces the read status, so the single check below covers an unreadable
    // file and an unfit score alike.
    read = ParseScore(bytes, document);
  }
  if (!read.ok()) {
    error = Line(invocation.score, ScoreUnreadableReason(read));
    return 1;
  }
  // A count of 0 is skipped as there is nothing to shift. Apply changes the document in place; the
  // inverse edit it returns is only tested, since nothing is undone here.
  if (invocation.transpose && *invocation.transpose != 0 &&
      !Apply(Transpose{*invocation.transpose}, document)) {
    const PitchRange range = PitchRangeOf(document);
    const int steps = *invocation.transpose;
    // The message names the note that stands in the way: the highest when going up, the lowest
    // when going down. The room left is counted likewise: if the top step were 23 and the highest
    // note at 20, 3 semitones would remain and 5 would be blocked.
    error = Line(invocation.score,
                 AsOneLine(TransposeBlockedMessage(
                     document, BarPositions(document), steps,
                     steps > 0 ? range.highest_index : range.lowest_index,
                     kHighestPitchStep - range.highest_step, range.lowest_step)));
    return 1;
  }

  // Starts as success because the page branch reports its own failures and otherwise falls through
  // to the common check below.
  FileStatus written = FileStatus::Ok();
  if (as_score) {
    written = WriteScoreFile(document, NativePath(invocation.output));
  } else if (as_midi) {
    written = WriteFileAtomically(NativePath(invocation.output),
                                  MidiFileBytes(document, invocation.playback));
  } else if (as_audio) {
    return WriteAudio(document, invocation, error, progress);
  } else if (as_musicxml) {
    const MusicXmlResult xml = MusicXmlOf(document, Title(invocation.score), invocation.playback);
    // Refused before anything is written, so a file already at the output path stays as it was.
    if (xml.problem_count > 0) {
      error = Line(invocation.score, AsOneLine(MusicXmlRefusal(xml, BarPositions(document))));
      return 1;
    }
    written = WriteFileAtomically(NativePath(invocation.output), xml.xml);
  } else {
    // Reached only when the output is a page format, so the optional format dereferenced below
    // holds a value.
    PageView view;
    view.title = Title(invocation.score);
    int shown = -1;
    const PageExportResult exported =
        ExportPages(LayoutPages(document, view), invocation.output, *format, kPngDotsPerInch,
                    [&](int percent) {
                      if (progress && percent != shown) progress(LongExport::kPages, percent);
                      shown = percent;
                      return true;
                    });
    if (!exported.ok()) {
      // The path comes from the result because a PNG export writes a file per page, and the one
      // that failed need not bear the name given.
      error = Line(exported.failed_path, OutputUnwritableReason(exported.status));
      return 1;
    }
  }
  if (!written.ok()) {
    error = Line(invocation.output, OutputUnwritableReason(written));
    return 1;
  }
  return 0;
}

}  // namespace melira
