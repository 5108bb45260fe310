#ifndef MELIRA_SCORE_LINES_H_
#define MELIRA_SCORE_LINES_H_

#include <string_view>

namespace melira {

// Takes the next line off the front of `rest` into `line`, without its line
// end. A line ends at CR LF, a lone CR or a lone LF; the last line may have
// no end. Returns false, touching nothing, once `rest` is empty.
inline bool NextLine(std::string_view& rest, std::string_view& line) {
  if (rest.empty()) return false;
  const char* const begin = rest.data();
  const char* const end = begin + rest.size();
  const char* p = begin;
  while (p != end && *p != '\n' && *p != '\r') ++p;
  line = std::string_view(begin, static_cast<std::size_t>(p - begin));
  if (p != end) {
    const bool cr = *p == '\r';
    ++p;
    if (cr && p != end && *p == '\n') ++p;
  }
  rest.remove_prefix(static_cast<std::size_t>(p - begin));
  return true;
}

}  // namespace melira

#endif  // MELIRA_SCORE_LINES_H_
