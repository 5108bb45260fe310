// Any bytes as a score file: no crash, a failed read changes nothing, and
// what is read saves and reads back to the same document.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "score/score_file.h"

namespace {

// What the editor held before: a read must replace all of it or none.
melira::ScoreDocument Earlier() {
  return melira::ScoreDocument{"3/4", {{"E", "1"}, {"F", "2"}}, true};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  melira::ScoreDocument first = Earlier();
  const melira::FileStatus read = melira::ParseScore(bytes, first);
  if (!read.ok()) {
    if (read.fault() != melira::FileFault::kTooManyNoteLines || !(first == Earlier())) std::abort();
    return 0;
  }
  if (first.entries.size() > static_cast<std::size_t>(melira::kMaxEntries)) std::abort();
  const std::string saved = melira::SerializeScore(first);
  melira::ScoreDocument second = Earlier();
  if (!melira::ParseScore(saved, second).ok() || !(second == first)) std::abort();
  if (melira::SerializeScore(second) != saved) std::abort();
  return 0;
}
