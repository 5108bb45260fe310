#ifndef MELIRA_SCORE_SCORE_TEXT_H_
#define MELIRA_SCORE_SCORE_TEXT_H_

#include <string>
#include <string_view>

namespace melira {

// Score texts are windows-1250 bytes; the user reads Unicode.

// windows-1250 bytes -> UTF-8 text for showing to the user. The five byte
// values the code page leaves undefined are shown as U+FFFD; the score
// itself keeps its bytes.
std::string ToDisplayText(std::string_view score_bytes);

// Whether the windows-1250 text holds an upper-case letter, that is, whether
// it differs from its own lower-case form.
bool HasUpperCaseLetter(std::string_view score_bytes);

}  // namespace melira

#endif  // MELIRA_SCORE_SCORE_TEXT_H_
