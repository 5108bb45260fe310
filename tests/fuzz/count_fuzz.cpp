// Any reply to the transposition prompt: a count in range or a refusal,
// and a count read back from its own digits is the same count.
#include <cstdlib>
#include <string>
#include <string_view>

#include "music/transposition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  const melira::TransposeCount count = melira::ParseTransposeCount(reply);
  if (count.kind != melira::TransposeCount::Kind::kSteps) return 0;
  if (count.steps < -32768 || count.steps > 32767) std::abort();
  const melira::TransposeCount again = melira::ParseTransposeCount(std::to_string(count.steps));
  if (again.kind != count.kind || again.steps != count.steps) std::abort();
  return 0;
}
