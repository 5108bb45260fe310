#ifndef MELIRA_WINDOW_MESSAGES_H_
#define MELIRA_WINDOW_MESSAGES_H_

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

#include "score/file_status.h"
#include "score/score_document.h"

namespace melira {

// Every text the window shows the user, in Czech.

extern const QString kPitchPrompt;
extern const QString kTransposePrompt;
extern const QString kTimeSignaturePrompt;
extern const QString kUntitled;

// Why the score file at `path` could not be opened; the open score stays.
QString ReadFailureMessage(const QString& path, const FileStatus& status);

// Why the score could not be saved to `path`; the file on disk is whole.
QString WriteFailureMessage(const QString& path, const FileStatus& status);

// The file at `path` holds bytes no typed score has; open it anyway?
QString NotAScoreQuestion(const QString& path);

// "Uložit změny?" for the document named `name`.
QString SaveChangesQuestion(const QString& name);

// The reply to the transposition prompt is not a whole number in range.
QString NotWholeNumberMessage(const QString& reply);

// The transposition by `steps` would take the entry at `blocking` out of
// C..h; the melody can move at most `room_up` semitones up and
// `room_down` down, and is unchanged.
QString TransposeBlockedMessage(const ScoreDocument& document, int beats_per_bar, int steps,
                                int blocking, int room_up, int room_down);

// A typed pitch is not one of the names a score holds; `sharp` names the
// sharp with the same sound when the reply is a flat.
QString NotAPitchMessage(const QString& reply, std::optional<std::string_view> sharp);

// Picture files that could not be read; their places stay empty.
QString MissingPicturesMessage(const QStringList& paths);

// Score bytes as the user sees them.
QString ShownText(std::string_view score_bytes);

// Where the entry at `index` stands: "nota č. 5 (takt 2, doba 1,5)".
QString EntryPlace(const ScoreDocument& document, int index, int beats_per_bar);

// The entry at `index` in words for the status bar:
// "takt 3, doba 2: Fis, čtvrťová s tečkou".
QString EntryDescription(const ScoreDocument& document, int index, int beats_per_bar);

// A length in words ("čtvrťová s tečkou"), or the text quoted when it is
// none of the six.
QString LengthWords(std::string_view length);

// How many entries the vocabulary does not know and where the first is;
// empty when there are none.
QString UnknownEntriesSummary(const ScoreDocument& document, int beats_per_bar);

}  // namespace melira

#endif  // MELIRA_WINDOW_MESSAGES_H_
