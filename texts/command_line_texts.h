#ifndef MELIRA_TEXTS_COMMAND_LINE_TEXTS_H_
#define MELIRA_TEXTS_COMMAND_LINE_TEXTS_H_

#include <QString>
#include <vector>

#include "exchange/musicxml_reader.h"
#include "score/file_status.h"
#include "sound/playback.h"

namespace melira {

// What the command line tells in Czech: its usage, why an invocation is
// wrong, and why an export failed (a clause after "melira: FILE: ").

// The usage: the program, its options and their values' names.
QString ProgramDescription();
QString ExportOptionHelp();
QString TransposeOptionHelp();
QString TempoOptionHelp();
// `words`: the instruments' command-line words, "klavir, fletna, …".
QString InstrumentOptionHelp(const QString& words);
QString HelpOptionHelp();
QString VersionOptionHelp();
QString ScoreArgumentHelp();
QString OutputValueName();    // VÝSTUP
QString InstrumentValueName();  // NÁSTROJ
QString ScoreArgumentName();  // SOUBOR

// Why the arguments are refused.
QString TooManyScoresProblem();
QString UnknownInstrumentProblem(const QString& word, const QString& words);
QString OptionWithoutExportProblem(const QString& option);
QString OptionTwiceProblem(const QString& option);
QString MissingScoreProblem(const QString& output);

// Why an export failed.
QString UnknownFormatReason();
QString ScoreUnreadableReason(const FileStatus& status);
QString OutputUnwritableReason(const FileStatus& status);
QString NoSoundReason(PlaybackFault fault);
QString MusicXmlUnfitReason(const std::vector<MusicXmlIssue>& issues);

// A message of several lines as the command line's one line: a line that
// ends in a colon runs on after a space, the others after "; ".
QString AsOneLine(QString message);

// "Zvuk: 40 %": how much of the audio is written, for a terminal.
QString AudioShareDone(int percent);

// Why the window cannot open: no display at all (`display` empty), or the
// one named does not answer; the export works without one.
QString NoDisplayMessage(const QString& display);

}  // namespace melira

#endif  // MELIRA_TEXTS_COMMAND_LINE_TEXTS_H_
