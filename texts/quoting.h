#ifndef MELIRA_TEXTS_QUOTING_H_
#define MELIRA_TEXTS_QUOTING_H_

#include <QString>
#include <QStringView>
#include <string_view>

namespace melira {

// How many characters of a text from a file (or typed) a message shows: a
// line of any length costs the message and the status bar no more.
inline constexpr int kLongestQuote = 40;

// A text in Czech quotation marks: „text“. Whole, for what the user named
// (a file's path).
QString Quoted(const QString& text);

// At most kLongestQuote characters of `text`, cut on a character boundary
// (a letter with its accents, a surrogate pair) and ending with "…" when
// cut. Reads no more of `text` than it shows.
QString Excerpt(QStringView text);

// Excerpt in quotation marks: „C 1“, „xxxxxxxx…“.
QString QuotedExcerpt(QStringView text);

// Score bytes (windows-1250) as the user sees them, whole: for texts that
// are short by the vocabulary, such as a known pitch.
QString ShownText(std::string_view score_bytes);

// Score bytes as QuotedExcerpt shows them; converts only what is shown.
QString QuotedScoreText(std::string_view score_bytes);

}  // namespace melira

#endif  // MELIRA_TEXTS_QUOTING_H_
