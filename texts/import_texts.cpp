/*
 * Explains in Czech how a melody read from MusicXML differs from its file. ChangeWords words one
 * change, MusicXmlChangeClauses adds the measure and keeps the order, and the two message
 * functions join the same clauses for the window and for the command line. A new kind of change
 * therefore needs its wording in one place only.
 */
#include "texts/import_texts.h"

#include <cstdlib>

#include "music/czech_pitch_names.h"
#include "score/vocabulary.h"
#include "texts/czech_plural.h"
#include "texts/czech_texts.h"

namespace melira {
namespace {

// Returns a clause with no capital or full stop, since the callers set it in a list or after a
// colon. The switch has no default, so compilers that check enum switches can warn about a kind
// without a case.
QString ChangeWords(const MusicXmlChange& change) {
  switch (change.kind) {
    case MusicXmlChangeKind::kChord:
      return QStringLiteral("z akordů zůstal jen nejvyšší tón");
    case MusicXmlChangeKind::kGraceNote:
      return QStringLiteral("ozdobné noty (přírazy) jsou vynechány");
    case MusicXmlChangeKind::kRepeat:
      return QStringLiteral("repetice a volty jsou vynechány, melodie se hraje jednou, jak je "
                            "zapsaná");
    case MusicXmlChangeKind::kTimeChange:
      return QStringLiteral("změny taktu jsou vynechány, celá melodie je v prvním taktu");
    case MusicXmlChangeKind::kTransposingInstrument:
      // The sign picks the last word and abs keeps it out of the count: -2 semitones are counted
      // as 2 and followed by "níž".
      return QStringLiteral("part je pro transponující nástroj (zní o %1 %2): noty jsou "
                            "v zapsané výšce, ne ve znějící")
          .arg(Counted(std::abs(change.semitones), kSemitones),
               change.semitones > 0 ? QStringLiteral("výš") : QStringLiteral("níž"));
    case MusicXmlChangeKind::kLyrics:
      return QStringLiteral("text pod notami je vynechán");
    case MusicXmlChangeKind::kKeySignature:
      return QStringLiteral("předznamenání je vynecháno, tóny zůstaly stejné a posuvky se "
                            "zapsaly křížky");
    case MusicXmlChangeKind::kDynamicsAndWords:
      return QStringLiteral("dynamika a slovní pokyny jsou vynechány");
    case MusicXmlChangeKind::kArticulations:
      return QStringLiteral("artikulace, obloučky a ozdoby jsou vynechány");
    case MusicXmlChangeKind::kChordSymbols:
      return QStringLiteral("akordové značky a generálbas jsou vynechány");
    case MusicXmlChangeKind::kTitle:
      return QStringLiteral("název skladby je vynechán, partitura se jmenuje podle souboru");
    case MusicXmlChangeKind::kCredits:
      return QStringLiteral("autoři a práva jsou vynecháni");
  }
  // Reached only with a value outside the listed kinds; the clause is then empty.
  return {};
}

}  // namespace

// Both ends come from the step numbers, 0 and kHighestPitchStep, so the text follows the
// vocabulary.
QString ScoreRangeText() {
  return QStringLiteral("%1 až %2")
      .arg(QString::fromStdString(CzechToneNameOfStep(0)),
           QString::fromStdString(CzechToneNameOfStep(kHighestPitchStep)));
}

QStringList MusicXmlChangeClauses(const std::vector<MusicXmlChange>& changes) {
  QStringList clauses;
  for (const MusicXmlChange& change : changes) {
    // A measure of 0 or less means that no place is named. The measure is filled in by a second
    // arg call, so a clause must hold no place marker of its own.
    clauses.append(change.measure > 0 ? QStringLiteral("%1 (poprvé v taktu %2)")
                                            .arg(ChangeWords(change))
                                            .arg(change.measure)
                                      : ChangeWords(change));
  }
  return clauses;
}

// The template holds the first dash and join adds one before each further clause, so two changes
// give two dashed lines. An empty list would leave a bare dash, so call this only when something
// changed.
QString MusicXmlChangesMessage(const QString& path, const std::vector<MusicXmlChange>& changes) {
  return QStringLiteral("Melodie ze souboru %1 se od zápisu v souboru liší:\n– %2")
      .arg(Quoted(path), MusicXmlChangeClauses(changes).join(QStringLiteral("\n– ")));
}

QString MusicXmlChangesWarning(const std::vector<MusicXmlChange>& changes) {
  return QStringLiteral("melodie převzata se změnami: %1")
      .arg(MusicXmlChangeClauses(changes).join(QStringLiteral("; ")));
}

}  // namespace melira
