#ifndef MELIRA_WINDOW_QT_TEXTS_IN_CZECH_H_
#define MELIRA_WINDOW_QT_TEXTS_IN_CZECH_H_

#include <QTranslator>

namespace melira {

// Czech for the few texts of Qt's own dialogs that Qt's Czech translation
// (qtbase_cs) lacks, such as the file dialog's "Folder", whose context was
// renamed in Qt 6, or the print dialog's duplex choices; the texts are
// texts/qt_dialog_texts.h's. Installed beside qtbase_cs; any other text it
// leaves to the others.
class QtTextsInCzech : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source_text, const char* disambiguation,
                    int n) const override;
};

}  // namespace melira

#endif  // MELIRA_WINDOW_QT_TEXTS_IN_CZECH_H_
