#ifndef MELIRA_TEXTS_QT_DIALOG_TEXTS_H_
#define MELIRA_TEXTS_QT_DIALOG_TEXTS_H_

#include <QString>

namespace melira {

// Czech for a text of Qt's own dialogs that Qt's Czech translation
// (qtbase_cs) lacks, by the context and source text Qt translates it with
// (Qt 6.4); a null QString for any other.
QString QtDialogTextInCzech(const char* context, const char* source_text);

}  // namespace melira

#endif  // MELIRA_TEXTS_QT_DIALOG_TEXTS_H_
