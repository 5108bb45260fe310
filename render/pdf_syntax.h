#ifndef MELIRA_RENDER_PDF_SYNTAX_H_
#define MELIRA_RENDER_PDF_SYNTAX_H_

#include <QByteArray>
#include <ctime>
#include <string_view>

namespace melira {

// The pieces of PDF syntax the writer is made of. Each is the same bytes
// whatever the program's locale: numbers always have a decimal point.

// `value` rounded to a thousandth (of a point: far finer than any printer),
// without trailing zeros, and a space.
void AppendNumber(QByteArray& out, double value);

// A stream object's body: the dictionary's entries between "<<" and ">>"
// (without /Length and /Filter) and `data`, compressed.
QByteArray Stream(const QByteArray& dictionary_entries, const QByteArray& data);

// A text string of `utf8` as UTF-16BE behind its byte order mark, in hex
// ("<FEFF...>"), so that every letter survives.
QByteArray TextString(std::string_view utf8);

// A date string "(D:YYYYMMDDHHmmSSZ)" of `time` in UTC.
QByteArray DateString(std::time_t time);

}  // namespace melira

#endif  // MELIRA_RENDER_PDF_SYNTAX_H_
