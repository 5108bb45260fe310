#ifndef MELIRA_EXCHANGE_MUSICXML_MARKS_H_
#define MELIRA_EXCHANGE_MUSICXML_MARKS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace melira {

// What Melira's MusicXML says beyond the notes so that Melira reads back
// the score it wrote, in places other readers pass over.

// <miscellaneous-field> names under <identification>: the score's time
// signature line when no <time> holds it (see EscapedLine), and "yes" when
// the score file began with the UTF-8 byte order mark.
inline constexpr std::string_view kTimeSignatureLineField = "melira-time-signature-line";
inline constexpr std::string_view kByteOrderMarkField = "melira-byte-order-mark";

// The <note id> of piece `piece` (from 0) of entry `entry` (from 0) when the
// entry is written as several notes, a bar line or the note values having
// split it: "n12-2" for a note, "r12-2" for a rest. A rest has no tie to
// show that the pieces belong together, and tied notes of any sum cannot
// be told from neighbours of the same pitch tied on purpose; XML IDs are
// unique, so every piece has its own.
std::string PieceId(std::size_t entry, std::size_t piece, bool rest);

// The entry a PieceId names, with its letter: "n12" (the same for every
// piece of one entry); nullopt for any other id.
std::optional<std::string> PieceEntry(std::string_view id);

// The bytes of a line as XML character data of printable ASCII: every byte
// outside '!'..'~', and '%' '<' '>' '&', as %XX (upper-case hex).
std::string EscapedLine(std::string_view line);

// The bytes EscapedLine was given; nullopt for text it cannot have made.
std::optional<std::string> UnescapedLine(std::string_view text);

}  // namespace melira

#endif  // MELIRA_EXCHANGE_MUSICXML_MARKS_H_
