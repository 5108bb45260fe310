/*
 * Fills fixed Czech templates with the caller's words and numbers through QString::arg. The
 * functions share no state and can be called in any order. Arguments are put in as they come, so
 * their wording and grammatical form rest with the caller. The step names are lower-case
 * fragments, because UndoCaption and RedoCaption in texts/menu_texts.cpp put "Zpět: " or "Znovu: "
 * before them.
 */
#include "texts/editor_texts.h"

#include "score/score_file.h"
#include "texts/czech_plural.h"
#include "texts/quoting.h"

namespace melira {

QString LengthStatus(const QString& length_words) {
  return QStringLiteral("Délka: %1").arg(length_words);
}

QString ToolStatus(const QString& tool_caption) {
  return QStringLiteral("Nástroj: %1").arg(tool_caption);
}

// Only %1 is a place marker; the last % has no digit after it, so arg leaves it in the text.
QString ZoomStatus(int percent) { return QStringLiteral("Zvětšení: %1 %").arg(percent); }

QString ZoomPercentText(double percent) {
  return QStringLiteral("%1 %").arg(CzechDecimal(percent, 1));
}
// The space at the end here and the one at the start of TempoSuffix part the words from the
// number, as in "Tempo: 120 dob/min".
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

// The limits h and C are written into the sentences and not derived from the vocabulary as in
// ScoreRangeText, so a change of the score's range must be made here too.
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

// arg cannot force a plus sign, so asprintf formats the number first: 3 gives "+3" and -2 gives
// "-2", which keeps the direction visible.
QString TransposeStep(int steps) {
  return QStringLiteral("transpozice o %1").arg(QString::asprintf("%+d", steps));
}

QString TimeSignatureStep(const QString& signature) { return QStringLiteral("takt %1").arg(signature); }

// Stands in for a credit in AboutDocument, hence the feminine form agreeing with "Zvuková banka",
// the small first letter and no full stop, which the page adds.
QString NoSoundFontCredit() { return QStringLiteral("žádná není nainstalována"); }

// The rows go in unescaped, so the caller must pass finished HTML with its own texts already
// escaped.
QString ShortcutsDocument(const QString& rows) {
  return QStringLiteral("<p>Klávesy platí v pásu i ve stránkovém zobrazení. Kolečko myši posouvá "
                        "zobrazení, s klávesou Ctrl mění zvětšení.</p>"
                        "<table cellpadding=\"3\"><tr><th align=\"left\">Nabídka</th>"
                        "<th align=\"left\">Položka</th><th align=\"left\">Klávesy</th></tr>%1"
                        "</table>")
      .arg(rows);
}

// The credit is plain text and is escaped here, so it must not arrive escaped; the version goes
// into the heading as it is.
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
