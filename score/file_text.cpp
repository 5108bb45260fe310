/*
 * Turns numbers and strings into bytes ready for a written file; XmlText cleans the text in UTF-16
 * first, then escapes its UTF-8 form byte by byte.
 */
#include "score/file_text.h"

#include <QString>
#include <charconv>
#include <cmath>

namespace melira {

char* WriteDecimal(double value, int places, char* text) {
  const double scale = std::pow(10.0, places);
  // Rounded first, so that -0.0004 is written as 0, not "-0"; adding 0.0
  // turns -0.0 into 0.0.
  const double rounded = std::round(value * scale) / scale + 0.0;
  char* end =
      std::to_chars(text, text + kLongestDecimal, rounded, std::chars_format::fixed, places).ptr;
  // Without decimals there is no point to stop at, and 100 would shrink to 1; with two places 1.50
  // becomes 1.5 and 3.00 becomes 3.
  if (places > 0) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  return end;
}

std::string XmlText(std::string_view utf8) {
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  for (QChar& c : text) {
    if (c.unicode() < 0x20) c = u' ';
    if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) c = QChar::ReplacementCharacter;
  }
  const QByteArray cleaned = text.toUtf8();
  std::string escaped;
  escaped.reserve(static_cast<std::size_t>(cleaned.size()));
  // Every byte of a multibyte UTF-8 sequence is 0x80 or above, so none can match these three.
  for (const char c : cleaned) {
    switch (c) {
      case '<':
        escaped.append("&lt;");
        break;
      case '>':
        escaped.append("&gt;");
        break;
      case '&':
        escaped.append("&amp;");
        break;
      default:
        escaped.push_back(c);
    }
  }
  return escaped;
}

}  // namespace melira
