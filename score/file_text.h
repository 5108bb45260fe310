#ifndef MELIRA_SCORE_FILE_TEXT_H_
#define MELIRA_SCORE_FILE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace melira {

// Numbers and text as the files the program writes hold them: the same
// bytes whatever the locale, so that a file made on a Czech machine reads
// everywhere (a decimal comma in a PDF or SVG makes it unreadable).

// Room WriteDecimal needs.
inline constexpr std::size_t kLongestDecimal = 32;

// Writes `value` rounded to `places` decimals (0..6) into `text`, which has
// room for kLongestDecimal characters, and returns the end: a point as the
// separator, trailing zeros and a trailing point dropped, never "-0"
// ("1.5", "-0.25", "3", "0"). |value| must be below 1e15.
char* WriteDecimal(double value, int places, char* text);

// UTF-8 text as XML character data: every invalid UTF-8 sequence becomes
// U+FFFD, C0 controls (which XML 1.0 cannot hold, not even as references)
// spaces, U+FFFE and U+FFFF U+FFFD, and <, > and & their entities.
std::string XmlText(std::string_view utf8);

}  // namespace melira

#endif  // MELIRA_SCORE_FILE_TEXT_H_
