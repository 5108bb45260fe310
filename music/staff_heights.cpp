/*
 * Turns a text into its index in the vocabulary, then reads the value from a table in the same
 * order, so reordering a vocabulary list means reordering its table.
 */
#include "music/staff_heights.h"

#include <array>

#include "score/vocabulary.h"

namespace melira {
namespace {

// Indexed like kPitchNames.
constexpr std::array<std::int16_t, kPitchNames.size()> kHeightByPitch = {
    50,  50,  100, 100, 150, 200, 200, 250, 250, 300, 300, 350,
    400, 400, 450, 450, 500, 550, 550, 600, 600, 650, 650, 700};

// Indexed like kLengths.
constexpr std::array<std::int16_t, kLengths.size()> kRestOffsetByLength = {
    100, 100, 100, -20, -20, 30};

}  // namespace

std::int16_t StaffHeight(std::string_view pitch) {
  const auto step = PitchStep(pitch);
  return step ? kHeightByPitch[static_cast<std::size_t>(*step)] : 0;
}

std::int16_t RestOffset(std::string_view length) {
  const auto index = LengthIndex(length);
  // An offset of -20 puts the picture's top at 850, lower than the 830 of an unknown length.
  return index ? kRestOffsetByLength[static_cast<std::size_t>(*index)] : 0;
}

}  // namespace melira
