/*
 * Builds the Czech texts of the command line: help, refusals of arguments, reasons for a failed
 * export and the message for a window that cannot open. Each function only returns a string;
 * printing is left to the caller. Limits and defaults are filled in from the constants of the
 * exporting and sound code, and faults are worded by the functions shared with the window, then
 * fitted into a clause here.
 */
#include "texts/command_line_texts.h"

#include "music/instruments.h"
#include "render/page_export.h"
#include "sound/synthesizer.h"
#include "texts/czech_plural.h"
#include "texts/czech_texts.h"

namespace melira {

QString ProgramDescription() {
  return QStringLiteral("Melira, editor jednohlasé melodie v houslovém klíči.");
}

// Dividing by 1000.0 and not by 1000 keeps the fraction: 44100 Hz is shown as "44,1".
QString ExportOptionHelp() {
  return QStringLiteral("Zapíše VÝSTUP bez otevření okna, ve formátu podle přípony: .pdf, .svg, "
                        ".png (%1 dpi, u více stran jméno-1.png, jméno-2.png, …), .mid či .midi "
                        "(MIDI, tempo a nástroj podle voleb níže), .wav (zvuk, %2 kHz), "
                        ".musicxml či .xml (MusicXML) nebo .txt (zápis melodie).")
      .arg(kPngDotsPerInch)
      .arg(CzechDecimal(Synthesizer::kSampleRate / 1000.0, 1));
}

QString TransposeOptionHelp() {
  return QStringLiteral("Před zápisem posune melodii o N půltónů (záporné číslo dolů, kladné "
                        "nahoru); celou, nebo vůbec.");
}

QString TempoOptionHelp() {
  return QStringLiteral("Tempo pro .wav, .mid a .musicxml v dobách (čtvrťových notách) za minutu, %1 až %2; "
                        "bez volby %3.")
      .arg(kSlowestTempo)
      .arg(kFastestTempo)
      .arg(kDefaultTempo);
}

// The first entry of kInstruments is named as the default, so reordering that table changes this
// help. Its word is passed with its size, since it need not end in a null character.
QString InstrumentOptionHelp(const QString& words) {
  return QStringLiteral("Nástroj pro .wav, .mid a .musicxml: %1; bez volby %2.")
      .arg(words, QString::fromLatin1(kInstruments[0].word.data(),
                                      static_cast<qsizetype>(kInstruments[0].word.size())));
}

QString HelpOptionHelp() { return QStringLiteral("Vypíše tuto nápovědu."); }
QString VersionOptionHelp() { return QStringLiteral("Vypíše verzi programu."); }
QString ScoreArgumentHelp() { return QStringLiteral("Zápis melodie, který se otevře nebo převede."); }
QString OutputValueName() { return QStringLiteral("VÝSTUP"); }
QString InstrumentValueName() { return QStringLiteral("NÁSTROJ"); }
QString ScoreArgumentName() { return QStringLiteral("SOUBOR"); }

QString TooManyScoresProblem() { return QStringLiteral("Zadejte nejvýš jeden soubor."); }

// Both values go into one arg call, which fills the places in a single pass: a "%2" typed by the
// user stays as typed.
QString UnknownInstrumentProblem(const QString& word, const QString& words) {
  return QStringLiteral("Nástroj %1 neznám; zvolte jeden z těchto: %2.")
      .arg(QuotedExcerpt(word), words);
}

// `option` comes without its dashes; the text adds them.
QString OptionWithoutExportProblem(const QString& option) {
  return QStringLiteral("Volba --%1 patří k volbě --export.").arg(option);
}

QString OptionTwiceProblem(const QString& option) {
  return QStringLiteral("Volba --%1 je zadána víckrát; zadejte ji nejvýš jednou.").arg(option);
}

QString MissingScoreProblem(const QString& output) {
  return QStringLiteral("Chybí soubor, ze kterého se má zapsat %1.").arg(Quoted(output));
}

QString UnknownFormatReason() {
  return QStringLiteral("neznámý formát výstupu (použijte .pdf, .svg, .png, .mid, .midi, "
                        ".musicxml, .xml, .wav nebo .txt)");
}

// `false` asks for the wording for reading: a missing file is then "soubor neexistuje".
QString ScoreUnreadableReason(const FileStatus& status) {
  return QStringLiteral("soubor nelze otevřít: %1").arg(FaultReason(status, false));
}

// `true` asks for the wording for writing, where "not found" means that the target folder is
// missing.
QString OutputUnwritableReason(const FileStatus& status) {
  return QStringLiteral("soubor nelze zapsat: %1").arg(FaultReason(status, true));
}

// Call it only with a real fault: kNone has no text, and the message would end after the colon.
QString NoSoundReason(PlaybackFault fault) {
  return QStringLiteral("zvuk nelze vytvořit: %1").arg(SoundFaultText(fault));
}

QString MusicXmlUnfitReason(const std::vector<MusicXmlIssue>& issues) {
  return QStringLiteral("melodii nelze převzít: %1")
      .arg(AsOneLine(MusicXmlIssuesText(issues)));
}

// The order matters: line ends after a colon or a full stop must become a space before the rest
// become "; ". "A:\nB\nC" gives "A: B; C"; with the last step first it would be "A:; B; C".
QString AsOneLine(QString message) {
  return message.replace(QStringLiteral(":\n"), QStringLiteral(": "))
      .replace(QStringLiteral(".\n"), QStringLiteral(". "))
      .replace(u'\n', QStringLiteral("; "));
}

// The last percent sign has no digit after it, so arg leaves it alone.
QString AudioShareDone(int percent) { return QStringLiteral("Zvuk: %1 %").arg(percent); }

// `why` is put into the middle of a sentence, so both variants are clauses without a capital or a
// full stop.
QString NoDisplayMessage(const QString& display) {
  const QString why =
      display.isEmpty()
          ? QStringLiteral("není k dispozici žádný displej (proměnná DISPLAY ani WAYLAND_DISPLAY "
                           "není nastavena)")
          : QStringLiteral("displej %1 neodpovídá").arg(QuotedExcerpt(display));
  return QStringLiteral("melira: Okno nelze otevřít, %1. Bez okna převádí melodii volba --export, "
                        "viz melira --help.")
      .arg(why);
}

}  // namespace melira
