#ifndef MELIRA_WINDOW_MESSAGES_H_
#define MELIRA_WINDOW_MESSAGES_H_

#include <QString>
#include <QStringList>

#include "score/file_status.h"

namespace melira {

// Every text the window shows the user, in Czech.

extern const QString kPitchPrompt;
extern const QString kTransposePrompt;
extern const QString kTransposeBlocked;
extern const QString kNothingToSave;

// Why the score file at `path` could not be opened; the open score stays.
QString ReadFailureMessage(const QString& path, const FileStatus& status);

// Why the score could not be saved to `path`; the file on disk is whole.
QString WriteFailureMessage(const QString& path, const FileStatus& status);

// The reply to the transposition prompt is not a whole number in range.
QString NotWholeNumberMessage(const QString& reply);

// A typed pitch holds a blank, a tab or a line break.
QString PitchWithBlankMessage(const QString& reply);

// A typed pitch holds a character the score file cannot store.
QString PitchNotStorableMessage(const QString& reply, const QString& character);

// Picture files that could not be read; their places stay empty.
QString MissingPicturesMessage(const QStringList& paths);

}  // namespace melira

#endif  // MELIRA_WINDOW_MESSAGES_H_
