#ifndef MELIRA_TEXTS_WINDOW_TEXTS_H_
#define MELIRA_TEXTS_WINDOW_TEXTS_H_

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

#include "score/file_status.h"
#include "texts/czech_texts.h"

namespace melira {

// The texts only the window shows the user, in Czech; those it shares with
// the command line are in texts/czech_texts.h.

extern const QString kPitchPrompt;
extern const QString kTransposePrompt;
extern const QString kTimeSignaturePrompt;
extern const QString kTempoPrompt;
extern const QString kUntitled;
extern const QString kPngResolutionPrompt;

// The MusicXML melody at `path` does not fit a score; the open one stays.
QString MusicXmlOpenFailure(const QString& path, const std::vector<MusicXmlIssue>& issues);

// The MusicXML melody at `path` lies outside C..h; move it by `octaves`?
QString OctaveShiftQuestion(const QString& path, int octaves);

// Why the score file at `path` could not be opened; the open score stays.
QString ReadFailureMessage(const QString& path, const FileStatus& status);

// Why the score could not be saved to `path`; the file on disk is whole.
QString WriteFailureMessage(const QString& path, const FileStatus& status);

// Why an export could not be written to `path`; nothing was replaced.
QString ExportFailureMessage(const QString& path, const FileStatus& status);

// The file at `path` holds bytes no typed score has; open it anyway?
QString NotAScoreQuestion(const QString& path);

// "Uložit změny?" for the document named `name`.
QString SaveChangesQuestion(const QString& name);

// A typed pitch is not one of the names a score holds; `sharp` names the
// sharp with the same sound when the reply is a flat.
QString NotAPitchMessage(const QString& reply, std::optional<std::string_view> sharp);

// Picture files that could not be read; their places stay empty.
QString MissingPicturesMessage(const QStringList& paths);

}  // namespace melira

#endif  // MELIRA_TEXTS_WINDOW_TEXTS_H_
