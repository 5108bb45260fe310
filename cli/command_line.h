#ifndef MELIRA_CLI_COMMAND_LINE_H_
#define MELIRA_CLI_COMMAND_LINE_H_

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "music/instruments.h"
#include "texts/export_texts.h"

namespace melira {

// What the program is asked to do by its arguments.
struct Invocation {
  enum class Action {
    kOpenWindow,   // the window, with `score` opened when given
    kExport,       // write `output` from `score` without a window
    kShowHelp,
    kShowVersion,
    kWrong,        // `problem` says why, in Czech
  };
  Action action = Action::kOpenWindow;
  QString score;
  QString output;
  // Semitones to move the melody before it is written.
  std::optional<int> transpose;
  // How .wav and .mid play the melody.
  PlaybackSettings playback;
  QString problem;
};

// Reads the arguments (the program's name first) with QCommandLineParser:
// `melira [SOUBOR]`, `melira --export VÝSTUP [--transpose N] [--tempo N]
// [--instrument NÁSTROJ] SOUBOR`, `--help`, `--version`. Needs no Qt application; with one and Qt's Czech
// translation installed, the parser's own errors are Czech too.
Invocation ParseInvocation(const QStringList& arguments);

// The usage in Czech, as --help prints it.
QString UsageText();

// Runs an export: reads the score, moves it by the transposition (all or
// nothing), and writes the output in the format its extension names
// (.pdf, .svg, .png, .mid, .musicxml, .wav, .txt). Returns the exit
// status: 0 on success; 1 when reading, transposing, synthesizing or
// writing fails, with `error` set to one Czech line naming the file and the
// reason, and no output file written; 2 for an output whose extension names
// no format. Paths are carried as score/native_path.h says, so a name in
// any encoding is read and written as it is. An existing .txt that is not
// a score is never replaced. `warning` is set to one Czech
// line naming the score when it is MusicXML whose melody differs from the
// file (MusicXmlChange), and is left alone otherwise; the export goes on.
// `progress`, when given, hears the share done (0..100) of a long job, the
// audio or the pages, and which it is.
int RunExport(const Invocation& invocation, QString& error, QString& warning,
              const std::function<void(LongExport job, int percent)>& progress = {});

}  // namespace melira

#endif  // MELIRA_CLI_COMMAND_LINE_H_
