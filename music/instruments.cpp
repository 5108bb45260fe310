/*
 * Searches the short instrument table in order and returns a copy of the match.
 */
#include "music/instruments.h"

namespace melira {

std::optional<Instrument> InstrumentNamed(std::string_view word) {
  for (const Instrument& instrument : kInstruments) {
    if (instrument.word == word) return instrument;
  }
  return std::nullopt;
}

}  // namespace melira
