/*
 * Puts together Czech messages for the window from fixed sentences and the values passed in. A
 * file fault becomes a clause in the middle of a sentence: the read and write messages take it
 * from one function and differ in what they say stayed unchanged. Paths and replies get their
 * quotation marks here, so callers pass them bare.
 */
#include "window/messages.h"

namespace melira {
namespace {

QString Quoted(const QString& text) { return QStringLiteral("„%1“").arg(text); }

// The result is a clause without a full stop, since the callers put it after a colon and add the
// full stop. The switch has no default, so a compiler can warn when a new fault has no text here.
QString Reason(FileFault fault, bool writing) {
  switch (fault) {
    case FileFault::kNone:
      break;
    case FileFault::kEmptyPath:
      return QStringLiteral("nebyl zadán název souboru");
    // When writing, a path that is not found means its folder, as the file itself may well be new.
    case FileFault::kNotFound:
      return writing ? QStringLiteral("složka, do které má soubor přijít, neexistuje")
                     : QStringLiteral("soubor neexistuje");
    case FileFault::kAccessDenied:
      return writing ? QStringLiteral("do této složky nebo souboru nemáte právo zapisovat")
                     : QStringLiteral("nemáte právo soubor číst");
    case FileFault::kNotAFile:
      return QStringLiteral("nejde o soubor, ale o složku nebo zařízení");
    case FileFault::kTooManyNoteLines:
      return QStringLiteral("obsahuje víc než 32767 not");
    case FileFault::kNoSpace:
      return QStringLiteral("na disku není dost místa");
    case FileFault::kReadFailed:
      return QStringLiteral("při čtení nastala chyba");
    case FileFault::kWriteFailed:
      return QStringLiteral("při zápisu nastala chyba");
  }
  return {};
}

}  // namespace

const QString kPitchPrompt = QStringLiteral("Zadejte notu - nelze měnit délka!!!!");
const QString kTransposePrompt =
    QStringLiteral("Transpozice\r\nzámorné číslo dólů, kladné nahoru");
const QString kTransposeBlocked =
    QStringLiteral("Transpozici  nelze provést - prosím znovu načtěte soubor");
const QString kNothingToSave = QStringLiteral(
    "Zatím není otevřený žádný soubor, do kterého by šlo uložit. "
    "Použijte „Uložit jako....“.");

// Both values go into one arg call, which replaces the markers in a single pass. With chained
// calls a path such as a%2.txt would have its own %2 replaced by the reason.
QString ReadFailureMessage(const QString& path, const FileStatus& status) {
  return QStringLiteral("Soubor %1 nelze otevřít: %2.\nOtevřená partitura zůstala beze změny.")
      .arg(Quoted(path), Reason(status.fault(), false));
}

QString WriteFailureMessage(const QString& path, const FileStatus& status) {
  return QStringLiteral("Partituru nelze uložit do souboru %1: %2.\n"
                        "Soubor na disku zůstal beze změny.")
      .arg(Quoted(path), Reason(status.fault(), true));
}

QString NotWholeNumberMessage(const QString& reply) {
  return QStringLiteral("%1 není celé číslo od -32768 do 32767.\nNoty zůstaly beze změny.")
      .arg(Quoted(reply));
}

QString PitchWithBlankMessage(const QString& reply) {
  return QStringLiteral("Nota %1 obsahuje mezeru, tabulátor nebo konec řádku, "
                        "takže by se po uložení přečetla jinak.\nNota zůstala beze změny.")
      .arg(Quoted(reply));
}

QString PitchNotStorableMessage(const QString& reply, const QString& character) {
  return QStringLiteral("Nota %1 obsahuje znak %2, který soubor partitury neumí uložit.\n"
                        "Nota zůstala beze změny.")
      .arg(Quoted(reply), Quoted(character));
}

// Each path stands on its own line; an empty list would leave the heading alone.
QString MissingPicturesMessage(const QStringList& paths) {
  QStringList quoted;
  for (const QString& path : paths) quoted.append(Quoted(path));
  return QStringLiteral("Tyto obrázky chybí nebo jsou poškozené, na jejich místě nebude nic "
                        "vidět:\n%1")
      .arg(quoted.join(QLatin1Char('\n')));
}

}  // namespace melira
