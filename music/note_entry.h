#ifndef MELIRA_MUSIC_NOTE_ENTRY_H_
#define MELIRA_MUSIC_NOTE_ENTRY_H_

#include <optional>
#include <string_view>

namespace melira {

// The keyboard rules of note entry, on pitch and length texts. Every view
// returned points into the static tables of score/vocabulary.h.

// The natural note a letter key types: |letter| is one of c d e f g a h in
// either case ('h' is the note English calls B). Of the two notes with that
// letter, the upper-case one (from middle C) and the lower-case one (the
// octave above), it is the one nearer on the staff to |previous_pitch|,
// counting diatonic steps, with a sharp at its natural's place; seven steps
// apart, the two are never equally near. Without a previous note (nullopt,
// or a text that is not one of the 24 names) it is the upper-case one. Any
// other letter gives an empty view.
std::string_view NoteForLetter(char letter, std::optional<std::string_view> previous_pitch);

// The length a digit key types: '3' an eighth ("0,5"), '4' a quarter ("1"),
// '5' a half ("2"), '6' a whole ("4"); nullopt for any other key.
std::optional<std::string_view> LengthForKey(char key);

// The length with the dot added or taken away: "1" <-> "1,5", "2" <-> "3".
// nullopt for "0,5" and "4", which have no dotted form in a score, and for
// any other text (compared exactly).
std::optional<std::string_view> ToggleDot(std::string_view length);

// The pitch name |semitones| away from |pitch| (up when positive), spelled
// with sharps as kPitchNames is. nullopt when |pitch| is not one of the 24
// names or the result would be outside C..h. Up and Down move by 1,
// Ctrl+Up and Ctrl+Down by 12.
std::optional<std::string_view> MovePitch(std::string_view pitch, int semitones);

// The sharp name that sounds like a Czech flat spelling: "B" and "Hes" are
// "Ais", "Es" "Dis", "As" "Gis", "Des" "Cis", "Ges" "Fis", "Fes" "E", and
// the same in lower case an octave up, where "ces" is "H" besides. nullopt
// for any other text, a sharp or natural name included, and for "Ces",
// which would lie below C.
std::optional<std::string_view> SharpForFlat(std::string_view typed);

}  // namespace melira

#endif  // MELIRA_MUSIC_NOTE_ENTRY_H_
