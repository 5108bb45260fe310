#include "score/vocabulary.h"

#include <algorithm>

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

}  // namespace melira
