/*
 * Builds and parses the ids that join split pieces to one entry, and percent-escapes a line for
 * XML and back; both directions share NeedsEscape and kHex, so changing either affects writing and
 * reading alike.
 */
#include "exchange/musicxml_marks.h"

#include <algorithm>

namespace melira {
namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
}

bool NeedsEscape(unsigned char byte) {
  // Space is 0x20, so it is escaped too and survives whitespace trimming.
  return byte < 0x21 || byte > 0x7E || byte == '%' || byte == '<' || byte == '>' || byte == '&';
}

}  // namespace

std::string PieceId(std::size_t entry, std::size_t piece, bool rest) {
  return (rest ? "r" : "n") + std::to_string(entry + 1) + "-" + std::to_string(piece + 1);
}

std::optional<std::string> PieceEntry(std::string_view id) {
  const std::size_t dash = id.find('-');
  if (id.size() < 4 || (id[0] != 'r' && id[0] != 'n') || dash == std::string_view::npos) {
    return std::nullopt;
  }
  // The letter check puts the dash at 1 or later, so dash - 1 cannot wrap; "n-12" fails on its
  // empty number.
  if (!IsDigits(id.substr(1, dash - 1)) || !IsDigits(id.substr(dash + 1))) return std::nullopt;
  return std::string(id.substr(0, dash));
}

std::string EscapedLine(std::string_view line) {
  std::string escaped;
  for (const char c : line) {
    // Plain char may be signed, and bytes from 0x80 up would then give negative indexes into kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (NeedsEscape(byte)) {
      escaped.push_back('%');
      escaped.push_back(kHex[byte >> 4]);
      escaped.push_back(kHex[byte & 0xF]);
    } else {
      escaped.push_back(c);
    }
  }
  return escaped;
}

std::optional<std::string> UnescapedLine(std::string_view text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte != '%') {
      if (NeedsEscape(byte)) return std::nullopt;
      line.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    // kHex holds upper-case digits only: "%e9" is refused, "%E9" gives 14 * 16 + 9 = 233.
    const std::size_t high = kHex.find(text[i + 1]);
    const std::size_t low = kHex.find(text[i + 2]);
    if (high == std::string_view::npos || low == std::string_view::npos) return std::nullopt;
    line.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return line;
}

}  // namespace melira
