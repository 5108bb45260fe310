#ifndef MELIRA_TEXTS_IMPORT_TEXTS_H_
#define MELIRA_TEXTS_IMPORT_TEXTS_H_

#include <QString>
#include <QStringList>
#include <vector>

#include "exchange/musicxml_reader.h"

namespace melira {

// What opening a MusicXML file told the user, in Czech.

// The range of the score's pitches in the names messages use: "c1 až h2".
QString ScoreRangeText();

// One clause per change, in the order given, each with the measure where
// it is first met: "z akordů zůstal jen nejvyšší tón (poprvé v taktu 3)".
QStringList MusicXmlChangeClauses(const std::vector<MusicXmlChange>& changes);

// The window's message after opening a file whose melody changed: a
// sentence naming the file, then one line per change.
QString MusicXmlChangesMessage(const QString& path, const std::vector<MusicXmlChange>& changes);

// The same as the command line's one warning line (without the program's
// and file's names): "melodie převzata se změnami: ...; ...".
QString MusicXmlChangesWarning(const std::vector<MusicXmlChange>& changes);

}  // namespace melira

#endif  // MELIRA_TEXTS_IMPORT_TEXTS_H_
