#ifndef MELIRA_TEXTS_CZECH_TEXTS_H_
#define MELIRA_TEXTS_CZECH_TEXTS_H_

#include <QString>
#include <string_view>

#include <vector>

#include "exchange/musicxml_reader.h"
#include "exchange/musicxml_writer.h"
#include "music/bars.h"
#include "score/file_status.h"
#include "score/score_document.h"
#include "sound/playback.h"
#include "sound/wav_file.h"
#include "texts/quoting.h"

namespace melira {

// The Czech words shared by the window and the command line: why a file
// failed, and where and what an entry is.

// Why a file could not be read (or, `writing`, written), as a clause:
// "soubor neexistuje".
QString FaultReason(const FileStatus& status, bool writing);

// Where the entry at `index` stands: "nota č. 5 (takt 2, doba 1,5)", with
// `positions` the document's BarPositions; "nota č. 5" when it has no bars.
QString EntryPlace(int index, const std::vector<BarPosition>& positions);

// The entry at `index` in words for the status bar:
// "takt 3, doba 2: Fis, čtvrťová s tečkou"; without bars "Fis, čtvrťová s
// tečkou".
QString EntryDescription(const ScoreDocument& document, int index,
                         const std::vector<BarPosition>& positions);

// A length in words ("čtvrťová s tečkou"), or the text quoted when it is
// none of the six.
QString LengthWords(std::string_view length);

// How many entries the vocabulary does not know and where the first is;
// empty when there are none.
QString UnknownEntriesSummary(const ScoreDocument& document,
                              const std::vector<BarPosition>& positions);

// A transposition count that is not a whole number in range.
QString NotWholeNumberMessage(const QString& reply);

// A tempo that is not a whole number of beats a minute in the range
// offered: "Tempo „300“ není celé číslo od 40 do 240."
QString TempoOutOfRangeMessage(const QString& reply);

// The transposition by `steps` would take the entry at `blocking` out of
// C..h; the melody can move at most `room_up` semitones up and
// `room_down` down, and is unchanged.
QString TransposeBlockedMessage(const ScoreDocument& document,
                                const std::vector<BarPosition>& positions, int steps, int blocking,
                                int room_up, int room_down);

// Why the melody cannot be written as MusicXML: how many entries stop it
// and the first few with their places, pitches and lengths.
QString MusicXmlRefusal(const MusicXmlResult& result, const std::vector<BarPosition>& positions);

// What of a MusicXML file does not fit a score, one line per issue with its
// measure and note.
QString MusicXmlIssuesText(const std::vector<MusicXmlIssue>& issues);

// Why the melody cannot sound, as one or two sentences: no SoundFont, an
// unreadable one, no sound device, the device lost while playing.
QString SoundFaultText(PlaybackFault fault);

// Why no audio file was written (kTooLong, kCancelled; a file fault is told
// with FaultReason), as a sentence.
QString AudioFaultText(AudioFault fault);

// The instruments' menu captions, as the user sees them.
QString InstrumentCaption(const Instrument& instrument);

}  // namespace melira

#endif  // MELIRA_TEXTS_CZECH_TEXTS_H_
