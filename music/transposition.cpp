/*
 * Strips blanks and one sign, then builds the magnitude digit by digit and applies the sign last.
 */
#include "music/transposition.h"

namespace melira {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

TransposeCount ParseTransposeCount(std::string_view reply) {
  while (!reply.empty() && IsBlank(reply.front())) reply.remove_prefix(1);
  while (!reply.empty() && IsBlank(reply.back())) reply.remove_suffix(1);
  if (reply.empty()) return {};

  const TransposeCount not_a_number{TransposeCount::Kind::kNotWholeNumber, 0};
  const bool negative = reply.front() == '-';
  if (negative || reply.front() == '+') reply.remove_prefix(1);
  if (reply.empty()) return not_a_number;

  // The negative side reaches one further: "-32768" is accepted, "32768" is not.
  const std::int32_t limit = negative ? -kFewestSteps : kMostSteps;
  std::int32_t magnitude = 0;
  for (const char c : reply) {
    if (c < '0' || c > '9') return not_a_number;
    magnitude = magnitude * 10 + (c - '0');
    // Checked after each digit, so the magnitude stays below 327690 and cannot overflow however
    // long the reply is.
    if (magnitude > limit) return not_a_number;
  }
  return {TransposeCount::Kind::kSteps, negative ? -magnitude : magnitude};
}

}  // namespace melira
