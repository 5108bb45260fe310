#ifndef MELIRA_TEXTS_EDITOR_TEXTS_H_
#define MELIRA_TEXTS_EDITOR_TEXTS_H_

#include <QString>

namespace melira {

// The window's words for what the editor does, in Czech: its status bar,
// the names of the steps on the undo stack, and the help pages.

// ---- The status bar ----

// "Délka: čtvrťová": the length new notes take, in words.
QString LengthStatus(const QString& length_words);
// "Nástroj: Smaž notu": the mouse tool, by its menu caption.
QString ToolStatus(const QString& tool_caption);
// "Zvětšení: 150 %".
QString ZoomStatus(int percent);
// "38,8 %": a zoom with one decimal at most, as the print preview shows it.
QString ZoomPercentText(double percent);
QString TempoPrefix();  // "Tempo: " before the tempo box's number
QString TempoSuffix();  // " dob/min" after it
QString TempoToolTip();

// Why a key or a click changed nothing, as a sentence.
QString TooManyEntriesMessage();
QString NoDottedFormMessage(const QString& length_words);
QString NothingSelectedMessage();
QString SelectionNotMovableMessage();
// The selected `pitch` (shown) is the score's highest (`up`) or lowest.
QString RangeEndMessage(const QString& pitch, bool up);
QString PlaybackStoppedByChangeMessage();
// An export or the audio written to `path`.
QString SavedToMessage(const QString& path);
// The progress dialog's text while audio is written to `path`.
QString WritingAudioMessage(const QString& path);
QString CancelCaption();

// ---- The steps on the undo stack, named in the Edit menu ----

QString InsertNoteStep(const QString& pitch);
QString InsertRestStep();
QString LengthStep(const QString& length_words);
QString DotStep();
// A move of the selected note by a semitone or (`octave`) an octave.
QString MovePitchStep(bool octave, bool up);
QString RemoveStep();
QString MakeRestStep();
QString SetPitchStep(const QString& pitch);
QString TransposeStep(int steps);
QString TimeSignatureStep(const QString& signature);

// ---- Help ----

// Whose sounds each SoundFont the program looks for carries.
struct SoundFontCredit {
  const char* path;
  const char* credit;  // UTF-8
};
inline constexpr SoundFontCredit kSoundFontCredits[] = {
    {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
     "Fluid (R3) General MIDI SoundFont, autor Frank Wen, licence MIT (balík fluid-soundfont-gm)"},
    {"/usr/share/sounds/sf2/TimGM6mb.sf2",
     "TimGM6mb, autor Tim Brechbill, licence GNU GPL verze 2 (balík timgm6mb-soundfont)"},
};
QString NoSoundFontCredit();

// The shortcuts' page around its table `rows` (HTML rows: menu, item, keys).
QString ShortcutsDocument(const QString& rows);
// What the program is, its licence and whose work it carries (`credit`:
// the SoundFont's, as plain text).
QString AboutDocument(const QString& version, const QString& credit);

}  // namespace melira

#endif  // MELIRA_TEXTS_EDITOR_TEXTS_H_
