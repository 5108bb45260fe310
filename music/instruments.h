#ifndef MELIRA_MUSIC_INSTRUMENTS_H_
#define MELIRA_MUSIC_INSTRUMENTS_H_

#include <array>
#include <optional>
#include <string_view>

namespace melira {

// A sound the melody can be played with.
struct Instrument {
  // General MIDI program, 0-based as a MIDI file writes it.
  int program;
  // Its name in the menu (UTF-8).
  std::string_view caption;
  // Its name on the command line: plain ASCII, lower case.
  std::string_view word;
};

// The instruments offered, the default first.
inline constexpr std::array<Instrument, 4> kInstruments = {{
    {0, "Klavír", "klavir"},
    {73, "Flétna", "fletna"},
    {52, "Sbor „á“", "sbor"},
    {19, "Varhany", "varhany"},
}};

// The instrument a command-line word names (compared exactly); nullopt for
// any other text.
std::optional<Instrument> InstrumentNamed(std::string_view word);

// Tempo in quarters per minute: the range offered and the default.
inline constexpr int kSlowestTempo = 40;
inline constexpr int kFastestTempo = 240;
inline constexpr int kDefaultTempo = 90;

// How the melody is played: by the editor, into audio and into MIDI.
struct PlaybackSettings {
  // Quarters per minute. The editor keeps it within kSlowestTempo and
  // kFastestTempo; each consumer says what it does outside.
  int tempo_bpm = kDefaultTempo;
  // General MIDI program 0..127 (0 is the acoustic grand piano).
  int program = 0;
};

}  // namespace melira

#endif  // MELIRA_MUSIC_INSTRUMENTS_H_
