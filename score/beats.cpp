#include "score/beats.h"

#include <cstddef>

namespace melira {
namespace {

// Six digits on either side of the comma: the fraction fills the micro
// places exactly, and the whole part keeps the value far from overflow.
constexpr std::size_t kMaxDigits = 6;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Not std::isdigit: that depends on the locale and takes int.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Consumes the leading run of digits of |text| into |value| and their number
// into |count|; false when the run is empty or longer than kMaxDigits, since
// a seventh digit makes the whole length invalid, not merely longer.
bool TakeDigits(std::string_view& text, MicroBeats& value, std::size_t& count) {
  value = 0;
  count = 0;
  while (!text.empty() && IsDigit(text.front())) {
    if (++count > kMaxDigits) return false;
    value = value * 10 + (text.front() - '0');
    text.remove_prefix(1);
  }
  return count > 0;
}

}  // namespace

MicroBeats LengthBeats(std::string_view length) {
  while (!length.empty() && IsBlank(length.front())) length.remove_prefix(1);
  while (!length.empty() && IsBlank(length.back())) length.remove_suffix(1);

  const bool negative = !length.empty() && length.front() == '-';
  if (!length.empty() && (negative || length.front() == '+')) length.remove_prefix(1);

  MicroBeats whole = 0;
  std::size_t digits = 0;
  if (!TakeDigits(length, whole, digits)) return 0;

  MicroBeats fraction = 0;
  if (!length.empty() && length.front() == ',') {
    length.remove_prefix(1);
    if (!TakeDigits(length, fraction, digits)) return 0;
    // "0,5" read 5 from one digit: scale it to six places.
    for (; digits < kMaxDigits; ++digits) fraction *= 10;
  }
  if (!length.empty()) return 0;

  const MicroBeats beats = whole * kMicroBeatsPerBeat + fraction;
  return negative ? -beats : beats;
}

}  // namespace melira
