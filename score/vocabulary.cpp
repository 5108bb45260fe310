#include "score/vocabulary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace melira {
namespace {

template <typename Table>
std::optional<int> IndexIn(const Table& table, std::string_view text) {
  const auto it = std::find(table.begin(), table.end(), text);
  if (it == table.end()) return std::nullopt;
  return static_cast<int>(it - table.begin());
}

}  // namespace

std::optional<int> PitchStep(std::string_view pitch) {
  return IndexIn(kPitchNames, pitch);
}

std::optional<int> LengthIndex(std::string_view length) {
  return IndexIn(kLengths, length);
}

float LengthBeats(std::string_view length) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!length.empty() && blank(length.front())) length.remove_prefix(1);
  while (!length.empty() && blank(length.back())) length.remove_suffix(1);
  if (!length.empty() && length.front() == '+') length.remove_prefix(1);
  std::string number(length);
  std::replace(number.begin(), number.end(), ',', '.');
  float beats = 0;
  const char* const end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, beats);
  if (error != std::errc() || stop != end || !std::isfinite(beats)) return 0;
  return beats;
}

}  // namespace melira
