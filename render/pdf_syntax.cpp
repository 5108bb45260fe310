/*
 * Formats the small pieces of PDF that the page and font writers join into objects. Each piece is
 * built from bytes and digits alone, and AppendNumber's closing space lets operands follow one
 * another directly.
 */
#include "render/pdf_syntax.h"

#include <QString>

#include "score/file_text.h"

namespace melira {

void AppendNumber(QByteArray& out, double value) {
  char text[kLongestDecimal];
  out.append(text, WriteDecimal(value, 3, text) - text).append(' ');
}

QByteArray Stream(const QByteArray& dictionary_entries, const QByteArray& data) {
  // qCompress gives zlib's own format behind four bytes of length.
  const QByteArray compressed = qCompress(data, 6).mid(4);
  // The length counts the compressed bytes, without the line end before "endstream".
  QByteArray object = "<< " + dictionary_entries + " /Filter /FlateDecode /Length " +
                      QByteArray::number(compressed.size()) + " >>\nstream\n";
  object.append(compressed).append("\nendstream");
  return object;
}

QByteArray TextString(std::string_view utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  QByteArray big_endian;
  for (const QChar unit : text) {
    // High byte first: "A" gives <FEFF0041>; a character beyond 16 bits goes out as its two
    // surrogates.
    big_endian.append(static_cast<char>(unit.unicode() >> 8));
    big_endian.append(static_cast<char>(unit.unicode() & 0xFF));
  }
  return "<FEFF" + big_endian.toHex().toUpper() + ">";
}

QByteArray DateString(std::time_t time) {
  std::tm utc{};
  gmtime_r(&time, &utc);
  QByteArray date = "(D:";
  // tm counts years from 1900 and months from 0: March, 2, becomes "03".
  for (const auto& [value, width] : {std::pair{utc.tm_year + 1900, 4}, {utc.tm_mon + 1, 2},
                                    {utc.tm_mday, 2}, {utc.tm_hour, 2}, {utc.tm_min, 2},
                                    {utc.tm_sec, 2}}) {
    date.append(QByteArray::number(value).rightJustified(width, '0'));
  }
  return date + "Z)";
}

}  // namespace melira
