// Any bytes as a score file: no crash, and what is read saves and reads
// back to the same score.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "score/score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  melira::ScoreModel first;
  const melira::FileStatus read = melira::ParseScore(bytes, first);
  if (!read.ok()) {
    if (read.fault() != melira::FileFault::kTooManyNoteLines || !first.Notes.empty()) std::abort();
    return 0;
  }
  const std::string saved = melira::SerializeScore(first);
  melira::ScoreModel second;
  if (!melira::ParseScore(saved, second).ok() || !(second == first)) std::abort();
  if (melira::SerializeScore(second) != saved) std::abort();
  return 0;
}
