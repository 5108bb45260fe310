/*
 * Holds the main window's prompts and builds its questions and failure messages. Failure messages
 * pair a quoted path with a reason worded elsewhere, then say what stayed unchanged, which binds
 * the caller to leave the open score or the file on disk as it was. What the user typed is
 * shortened before it is quoted, while paths are quoted whole.
 */
#include "texts/window_texts.h"

#include "score/vocabulary.h"
#include "music/instruments.h"
#include "texts/czech_plural.h"
#include "texts/czech_texts.h"
#include "texts/import_texts.h"

namespace melira {

// These strings are built during static initialisation, so initialisers in other source files must
// not read them: the order between files is not defined.
const QString kPitchPrompt = QStringLiteral("Zadejte notu - nelze měnit délku");
const QString kTransposePrompt =
    QStringLiteral("Transpozice\r\nzáporné číslo dolů, kladné nahoru");
const QString kTimeSignaturePrompt = QStringLiteral("Takt:");
// The bounds come from the tempo constants, so the prompt follows a change of the range.
const QString kTempoPrompt =
    QStringLiteral("Tempo (doby za minutu, %1 až %2):").arg(kSlowestTempo).arg(kFastestTempo);
const QString kUntitled = QStringLiteral("Bez názvu");
const QString kPngResolutionPrompt = QStringLiteral("Rozlišení obrázku (body na palec):");

// The second argument of FaultReason is false here, for reading, and true in the two messages
// below, for writing.
QString ReadFailureMessage(const QString& path, const FileStatus& status) {
  return QStringLiteral("Soubor %1 nelze otevřít: %2.\nOtevřená partitura zůstala beze změny.")
      .arg(Quoted(path), FaultReason(status, false));
}

QString WriteFailureMessage(const QString& path, const FileStatus& status) {
  return QStringLiteral("Partituru nelze uložit do souboru %1: %2.\n"
                        "Soubor na disku zůstal beze změny.")
      .arg(Quoted(path), FaultReason(status, true));
}

// PageExportFailure also uses this for an export of one file, so a change of wording here reaches
// page exports too.
QString ExportFailureMessage(const QString& path, const FileStatus& status) {
  return QStringLiteral("Export nelze uložit do souboru %1: %2.\n"
                        "Soubor na disku zůstal beze změny.")
      .arg(Quoted(path), FaultReason(status, true));
}

QString MusicXmlOpenFailure(const QString& path, const std::vector<MusicXmlIssue>& issues) {
  return QStringLiteral("Soubor %1 nelze otevřít jako melodii:\n%2\n"
                        "Otevřená partitura zůstala beze změny.")
      .arg(Quoted(path), MusicXmlIssuesText(issues));
}

// The sign gives only the direction and the count is shown without it: -1 becomes "1 oktávu" with
// "dolů", and 2 goes through Counted with "nahoru".
QString OctaveShiftQuestion(const QString& path, int octaves) {
  const int count = octaves < 0 ? -octaves : octaves;
  // "o" takes the accusative: o 1 oktávu, o 2 oktávy, o 5 oktáv.
  const QString moved = count == 1 ? QStringLiteral("1 oktávu") : Counted(count, kOctaves);
  return QStringLiteral("Melodie v souboru %1 leží mimo rozsah %2. Posunout ji o %3 %4?")
      .arg(Quoted(path), ScoreRangeText(), moved,
           octaves > 0 ? QStringLiteral("nahoru") : QStringLiteral("dolů"));
}

QString NotAScoreQuestion(const QString& path) {
  return QStringLiteral("Soubor %1 nevypadá jako zápis melodie, přesto otevřít?").arg(Quoted(path));
}

QString SaveChangesQuestion(const QString& name) {
  return QStringLiteral("Uložit změny?\nPartitura %1 má neuložené změny.").arg(Quoted(name));
}

// A value in `sharp` means that the reply named a flat, and the message offers that equally
// sounding name; without a value the reply was no note name and the valid ones are listed.
QString NotAPitchMessage(const QString& reply, std::optional<std::string_view> sharp) {
  if (sharp) {
    return QStringLiteral("%1 je nota s béčkem; partitura zapisuje jen křížky. Stejně zní %2.\n"
                          "Nota zůstala beze změny.")
        .arg(QuotedExcerpt(reply), Quoted(QString::fromLatin1(sharp->data(), sharp->size())));
  }
  // The list is built from kPitchNames, so it follows the vocabulary; "pomlka" is added in the
  // sentence itself.
  QStringList names;
  for (const std::string_view name : kPitchNames) names.append(QString::fromLatin1(name.data(), name.size()));
  return QStringLiteral("%1 není jméno noty. Zadejte jedno z: %2, nebo „pomlka“.\n"
                        "Nota zůstala beze změny.")
      .arg(QuotedExcerpt(reply), names.join(QStringLiteral(", ")));
}

// Each path is quoted and put on a line of its own, with no line break after the last.
QString MissingPicturesMessage(const QStringList& paths) {
  QStringList quoted;
  for (const QString& path : paths) quoted.append(Quoted(path));
  return QStringLiteral("Tyto obrázky chybí nebo jsou poškozené, na jejich místě nebude nic "
                        "vidět:\n%1")
      .arg(quoted.join(QLatin1Char('\n')));
}

}  // namespace melira
