/*
 * Turns file names into readable text and words the questions, refusals and save filters that
 * concern files. Names pass through one chain: ShownTitle calls ShownPath, which gets the system's
 * bytes back and lets ShownFileName choose their encoding. The results are for showing only and
 * may no longer name the file on disk.
 */
#include "texts/file_texts.h"

#include <QFileInfo>

#include "exchange/musicxml_reader.h"
#include "score/native_path.h"
#include "score/score_file.h"
#include "score/score_text.h"

namespace melira {

// Shifting right by 20 divides by 1048576, so 16777216 bytes show as 16; a limit that is not a
// whole number of MiB would be rounded down.
QString TooLargeReason() {
  return QStringLiteral("soubor je příliš velký (zápis melodie smí mít nejvýš %1 MiB, "
                        "MusicXML %2 MiB)")
      .arg(kMaxScoreFileBytes >> 20)
      .arg(kMaxMusicXmlBytes >> 20);
}

// Tries UTF-8 first, as bytes of another encoding seldom form valid UTF-8. A windows-1250 "č"
// (0xE8) before a plain letter, for example, decodes to the replacement character and sends the
// name to ToDisplayText.
QString ShownFileName(std::string_view native_path) {
  const QByteArray bytes(native_path.data(), static_cast<qsizetype>(native_path.size()));
  const QString utf8 = QString::fromUtf8(bytes);
  // Only a name that is not UTF-8 decodes to the replacement character
  // without holding one.
  if (!utf8.contains(QChar::ReplacementCharacter) || bytes.contains("\xEF\xBF\xBD")) return utf8;
  return QString::fromStdString(ToDisplayText(native_path));
}

QString ShownPath(const QString& path) { return ShownFileName(NativeOfPath(path)); }

// Drops only the last extension, so "a.b.txt" gives "a.b".
QString ShownTitle(const QString& path) { return QFileInfo(ShownPath(path)).completeBaseName(); }

// The path is put in without ShownPath or quotation marks, so the caller passes it in the form the
// user should read.
QString ChangedOnDiskQuestion(const QString& path) {
  return QStringLiteral("Soubor %1 se od otevření nebo posledního uložení změnil na disku "
                        "(upravil ho jiný program nebo jiné okno).\n\n"
                        "Uložením ty změny přepíšete. Uložit přesto?")
      .arg(path);
}

QString SaveAnywayCaption() { return QStringLiteral("Uložit přesto"); }

QString SaveUnderNewNameMessage(const QString& path) {
  return QStringLiteral("Melodie se ze souboru %1 nepřevzala celá (z akordů zůstala jen horní "
                        "nota). Aby soubor zůstal, jak je, uložte ji pod novým jménem.")
      .arg(path);
}

QString NoCompressedMusicXmlMessage() {
  return QStringLiteral("Komprimovaný MusicXML (.mxl) Melira nezapisuje. Zvolte příponu "
                        ".musicxml nebo .txt.");
}

// Qt takes the patterns from the parentheses, separated by spaces, so those must stay as they are
// when the words change.
QString SaveFilterScore() { return QStringLiteral("Zápis melodie (*.txt)"); }

QString SaveFilterMusicXml() { return QStringLiteral("MusicXML (*.musicxml *.xml)"); }

QString NotAScoreOutputReason() {
  return QStringLiteral("soubor existuje a neobsahuje zápis melodie, proto ho nepřepíšu");
}

}  // namespace melira
