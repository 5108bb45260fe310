#ifndef MELIRA_EXCHANGE_MELODY_NAME_H_
#define MELIRA_EXCHANGE_MELODY_NAME_H_

#include <string_view>

namespace melira {

// The name of the one melody in the files Melira writes for other programs:
// the MIDI track name and the MusicXML part name (ASCII, so it is the same
// bytes in any encoding).
inline constexpr std::string_view kMelodyName = "Melodie";

}  // namespace melira

#endif  // MELIRA_EXCHANGE_MELODY_NAME_H_
