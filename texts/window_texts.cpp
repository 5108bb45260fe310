#include "texts/window_texts.h"

#include "score/score_file.h"
#include "score/vocabulary.h"
#include "music/instruments.h"
#include "texts/czech_plural.h"
#include "texts/czech_texts.h"

namespace melira {

const QString kPitchPrompt = QStringLiteral("Zadejte notu - nelze měnit délku");
const QString kTransposePrompt =
    QStringLiteral("Transpozice\r\nzáporné číslo dolů, kladné nahoru");
const QString kTimeSignaturePrompt = QStringLiteral("Takt:");
const QString kTempoPrompt =
    QStringLiteral("Tempo (doby za minutu, %1 až %2):").arg(kSlowestTempo).arg(kFastestTempo);
const QString kUntitled = QStringLiteral("Bez názvu");
const QString kChordsReduced =
    QStringLiteral("Melodie obsahovala akordy; z každého zůstal jen nejvyšší tón.");
const QString kPngResolutionPrompt = QStringLiteral("Rozlišení obrázku (body na palec):");

QString ReadFailureMessage(const QString& path, const FileStatus& status) {
  return QStringLiteral("Soubor %1 nelze otevřít: %2.\nOtevřená partitura zůstala beze změny.")
      .arg(Quoted(path), FaultReason(status, false));
}

QString WriteFailureMessage(const QString& path, const FileStatus& status) {
  return QStringLiteral("Partituru nelze uložit do souboru %1: %2.\n"
                        "Soubor na disku zůstal beze změny.")
      .arg(Quoted(path), FaultReason(status, true));
}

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

QString OctaveShiftQuestion(const QString& path, int octaves) {
  const int count = octaves < 0 ? -octaves : octaves;
  // "o" takes the accusative: o 1 oktávu, o 2 oktávy, o 5 oktáv.
  const QString moved = count == 1 ? QStringLiteral("1 oktávu") : Counted(count, kOctaves);
  return QStringLiteral("Melodie v souboru %1 leží mimo rozsah C až h. Posunout ji o %2 %3?")
      .arg(Quoted(path), moved, octaves > 0 ? QStringLiteral("nahoru") : QStringLiteral("dolů"));
}

QString NotAScoreQuestion(const QString& path) {
  return QStringLiteral("Soubor %1 nevypadá jako zápis melodie, přesto otevřít?").arg(Quoted(path));
}

QString SaveChangesQuestion(const QString& name) {
  return QStringLiteral("Uložit změny?\nPartitura %1 má neuložené změny.").arg(Quoted(name));
}

QString NotAPitchMessage(const QString& reply, std::optional<std::string_view> sharp) {
  if (sharp) {
    return QStringLiteral("%1 je nota s béčkem; partitura zapisuje jen křížky. Stejně zní %2.\n"
                          "Nota zůstala beze změny.")
        .arg(QuotedExcerpt(reply), Quoted(QString::fromLatin1(sharp->data(), sharp->size())));
  }
  QStringList names;
  for (const std::string_view name : kPitchNames) names.append(QString::fromLatin1(name.data(), name.size()));
  return QStringLiteral("%1 není jméno noty. Zadejte jedno z: %2, nebo „pomlka“.\n"
                        "Nota zůstala beze změny.")
      .arg(QuotedExcerpt(reply), names.join(QStringLiteral(", ")));
}

QString MissingPicturesMessage(const QStringList& paths) {
  QStringList quoted;
  for (const QString& path : paths) quoted.append(Quoted(path));
  return QStringLiteral("Tyto obrázky chybí nebo jsou poškozené, na jejich místě nebude nic "
                        "vidět:\n%1")
      .arg(quoted.join(QLatin1Char('\n')));
}

QString LengthStatus(const QString& length_words) {
  return QStringLiteral("Délka: %1").arg(length_words);
}

QString ToolStatus(const QString& tool_caption) {
  return QStringLiteral("Nástroj: %1").arg(tool_caption);
}

QString ZoomStatus(int percent) { return QStringLiteral("Zvětšení: %1 %").arg(percent); }

QString ZoomPercentText(double percent) {
  return QStringLiteral("%1 %").arg(CzechDecimal(percent, 1));
}
QString TempoPrefix() { return QStringLiteral("Tempo: "); }
QString TempoSuffix() { return QStringLiteral(" dob/min"); }

QString TempoToolTip() {
  return QStringLiteral("Doby (čtvrťové noty) za minutu při přehrávání a v exportu zvuku a MIDI");
}

QString TooManyEntriesMessage() {
  return QStringLiteral("Víc než %1 not partitura neunese.").arg(kMaxEntries);
}

QString NoDottedFormMessage(const QString& length_words) {
  return QStringLiteral("Tečku nelze přidat: délka %1 nemá v partituře tečkovanou podobu.")
      .arg(length_words);
}

QString NothingSelectedMessage() { return QStringLiteral("Není vybraná žádná nota."); }

QString SelectionNotMovableMessage() {
  return QStringLiteral("Vybraná položka není nota, kterou lze posunout.");
}

QString RangeEndMessage(const QString& pitch, bool up) {
  return up ? QStringLiteral("Výš to nejde: %1 by vyšla nad h, nejvyšší notu partitury.").arg(pitch)
            : QStringLiteral("Níž to nejde: %1 by vyšla pod C, nejnižší notu partitury.").arg(pitch);
}

QString PlaybackStoppedByChangeMessage() {
  return QStringLiteral("Přehrávání se zastavilo, protože se melodie změnila.");
}

QString SavedToMessage(const QString& path) { return QStringLiteral("Uloženo do %1.").arg(path); }

QString WritingAudioMessage(const QString& path) {
  return QStringLiteral("Zapisuje se zvuk do %1…").arg(Quoted(path));
}

QString CancelCaption() { return QStringLiteral("Zrušit"); }

QString InsertNoteStep(const QString& pitch) { return QStringLiteral("vložení noty %1").arg(pitch); }
QString InsertRestStep() { return QStringLiteral("vložení pomlky"); }
QString LengthStep(const QString& length_words) { return QStringLiteral("délka %1").arg(length_words); }
QString DotStep() { return QStringLiteral("tečka"); }

QString MovePitchStep(bool octave, bool up) {
  return QStringLiteral("posun o %1 %2")
      .arg(octave ? QStringLiteral("oktávu") : QStringLiteral("půltón"),
           up ? QStringLiteral("nahoru") : QStringLiteral("dolů"));
}

QString RemoveStep() { return QStringLiteral("smazání"); }
QString MakeRestStep() { return QStringLiteral("změna na pomlku"); }
QString SetPitchStep(const QString& pitch) { return QStringLiteral("změna noty na %1").arg(pitch); }

QString TransposeStep(int steps) {
  return QStringLiteral("transpozice o %1").arg(QString::asprintf("%+d", steps));
}

QString TimeSignatureStep(const QString& signature) { return QStringLiteral("takt %1").arg(signature); }

QString NoSoundFontCredit() { return QStringLiteral("žádná není nainstalována"); }

QString ShortcutsDocument(const QString& rows) {
  return QStringLiteral("<p>Klávesy platí v pásu i ve stránkovém zobrazení. Kolečko myši posouvá "
                        "zobrazení, s klávesou Ctrl mění zvětšení.</p>"
                        "<table cellpadding=\"3\"><tr><th align=\"left\">Nabídka</th>"
                        "<th align=\"left\">Položka</th><th align=\"left\">Klávesy</th></tr>%1"
                        "</table>")
      .arg(rows);
}

QString AboutDocument(const QString& version, const QString& credit) {
  return QStringLiteral(
             "<h2>Melira %1</h2>"
             "<p>Editor jednohlasé melodie v houslovém klíči: zápis z klávesnice i myší, "
             "transpozice, přehrávání, tisk a export do PDF, SVG, PNG, MIDI, MusicXML a WAV.</p>"
             "<p>Licence: GNU General Public License verze 3 nebo pozdější. Program smíte "
             "používat, šířit a upravovat za jejích podmínek; je bez jakékoli záruky.</p>"
             "<h3>Díky</h3><ul>"
             "<li>Zvuková banka: %2.</li>"
             "<li>Syntezátor FluidSynth, licence GNU LGPL verze 2.1.</li>"
             "<li>Písmo DejaVu Sans v titulcích stránek, volná licence písem Bitstream Vera a "
             "DejaVu.</li>"
             "<li>Knihovny Qt (GNU LGPL verze 3) a libzip (licence BSD).</li></ul>")
      .arg(version, credit.toHtmlEscaped());
}

}  // namespace melira
