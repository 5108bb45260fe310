#ifndef MELIRA_TEXTS_FILE_TEXTS_H_
#define MELIRA_TEXTS_FILE_TEXTS_H_

#include <QString>
#include <string_view>

namespace melira {

// The Czech sentences about files and their names.

// Why a file was refused unread for its size, naming each limit:
// "soubor je příliš velký (zápis melodie smí mít nejvýš 16 MiB, MusicXML 64 MiB)".
QString TooLargeReason();

// A file name as the user reads it, from the operating system's bytes:
// UTF-8 as it is, other bytes (a name from a Windows stick) as
// windows-1250.
QString ShownFileName(std::string_view native_path);

// A path as it travels in the program (score/native_path.h), shown.
QString ShownPath(const QString& path);

// The name of the file at `path` without its folder and extension, as the
// user reads it: what titles the pages and a MusicXML export.
QString ShownTitle(const QString& path);

// The file at `path` was changed on disk since it was opened or saved;
// replace it with this score?
QString ChangedOnDiskQuestion(const QString& path);
// The button that answers yes to ChangedOnDiskQuestion.
QString SaveAnywayCaption();

// The MusicXML file at `path` did not come in whole; the score is saved
// under a new name so that the file keeps what the score lacks.
QString SaveUnderNewNameMessage(const QString& path);

// Melira does not write the compressed .mxl.
QString NoCompressedMusicXmlMessage();

// The file types of the save dialog, as Qt's filters.
QString SaveFilterScore();
QString SaveFilterMusicXml();

// The command line's output names an existing file that holds no score
// text; it stays as it is.
QString NotAScoreOutputReason();

}  // namespace melira

#endif  // MELIRA_TEXTS_FILE_TEXTS_H_
