/*
 * Carries file name bytes through a QString and back. PathFromNative takes valid sequences off the
 * front one by one and turns a byte that starts none into a lone low surrogate; NativeOfPath puts
 * those bytes back between runs of ordinary UTF-8. This works because Utf8Sequence refuses encoded
 * surrogates, so a lone one can only be an escape.
 */
#include "score/native_path.h"

namespace melira {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at the front of `bytes` and its
// code point; 0 when it is not one (overlong, a surrogate, beyond U+10FFFF,
// cut short).
int Utf8Sequence(std::string_view bytes, char32_t& code_point) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  int length = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, lowest = 0x80, code_point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, lowest = 0x800, code_point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, lowest = 0x10000, code_point = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < static_cast<std::size_t>(length)) return 0;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return 0;
    code_point = (code_point << 6) | (next & 0x3F);
  }
  // Too long a form lands below the least value its length is for: C0 80 gives 0, under 0x80.
  if (code_point < lowest || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

QString PathFromNative(std::string_view native) {
  QString path;
  path.reserve(static_cast<qsizetype>(native.size()));
  while (!native.empty()) {
    char32_t code_point = 0;
    const int length = Utf8Sequence(native, code_point);
    if (length == 0) {
      path.append(QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(native[0]))));
      // Only one byte goes, so the next gets its own chance: E1 41 becomes U+DCE1, then A.
      native.remove_prefix(1);
      continue;
    }
    path.append(QString::fromUcs4(&code_point, 1));
    native.remove_prefix(static_cast<std::size_t>(length));
  }
  return path;
}

std::string NativeOfPath(const QString& path) {
  std::string native;
  native.reserve(static_cast<std::size_t>(path.size()));
  qsizetype plain_from = 0;
  const auto flush = [&](qsizetype up_to) {
    native.append(path.mid(plain_from, up_to - plain_from).toUtf8().toStdString());
  };
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t unit = path[i].unicode();
    // The second half of a real pair can fall in the escape range: U+1F480 is D83D DC80, and must
    // stay whole in its run.
    const bool paired = QChar::isLowSurrogate(unit) && i > 0 && path[i - 1].isHighSurrogate();
    if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF && !paired) {
      flush(i);
      native.push_back(static_cast<char>(unit - kEscapeBase));
      plain_from = i + 1;
    }
  }
  flush(path.size());
  return native;
}

}  // namespace melira
