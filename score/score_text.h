#ifndef MELIRA_SCORE_SCORE_TEXT_H_
#define MELIRA_SCORE_SCORE_TEXT_H_

#include <string>
#include <string_view>

namespace melira {

// Score texts are windows-1250 bytes; the user types and reads Unicode.
// These two conversions are the only crossing between the two.

// The outcome of turning typed text into score bytes.
struct [[nodiscard]] ScoreBytes {
  bool ok = false;
  // The windows-1250 bytes, when ok.
  std::string bytes;
  // When not ok: the first character (UTF-8) that windows-1250 cannot hold,
  // or the bytes that are not valid UTF-8.
  std::string unrepresentable;
};

// UTF-8 text -> windows-1250 bytes. Never replaces a character silently: a
// character outside the code page fails the whole conversion and is named.
ScoreBytes ToScoreBytes(std::string_view utf8);

// windows-1250 bytes -> UTF-8 text for showing to the user. The five byte
// values the code page leaves undefined are shown as U+FFFD; the score
// itself keeps its bytes.
std::string ToDisplayText(std::string_view score_bytes);

// Whether the windows-1250 text holds an upper-case letter, that is, whether
// it differs from its own lower-case form.
bool HasUpperCaseLetter(std::string_view score_bytes);

}  // namespace melira

#endif  // MELIRA_SCORE_SCORE_TEXT_H_
