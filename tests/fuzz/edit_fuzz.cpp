// Any sequence of edits on any document: an edit that applies returns an
// inverse that gives back the document exactly, and the inverse's own
// inverse redoes the edit exactly; an edit that does not apply changes
// nothing.
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "score/edits.h"
#include "score/score_file.h"
#include "tests/fuzz/fuzz_score.h"

namespace {

// Mostly an index near the entries, sometimes any at all.
int AnyIndex(FuzzedDataProvider& data, const melira::ScoreDocument& document) {
  if (data.ConsumeIntegralInRange(0, 7) == 0) return data.ConsumeIntegral<int>();
  const int count = static_cast<int>(document.entries.size());
  return data.ConsumeIntegralInRange(-2, count + 2);
}

melira::Edit AnyEdit(FuzzedDataProvider& data, const melira::ScoreDocument& document) {
  switch (data.ConsumeIntegralInRange(0, 5)) {
    case 0:
      return melira::SetPitch{AnyIndex(data, document), melira::fuzzing::AnyPitch(data)};
    case 1:
      return melira::SetLength{AnyIndex(data, document), melira::fuzzing::AnyLength(data)};
    case 2:
      return melira::InsertEntry{AnyIndex(data, document),
                                 {melira::fuzzing::AnyPitch(data), melira::fuzzing::AnyLength(data)}};
    case 3:
      return melira::RemoveEntry{AnyIndex(data, document)};
    case 4:
      return melira::Transpose{data.ConsumeBool() ? data.ConsumeIntegralInRange(-24, 24)
                                                  : data.ConsumeIntegral<std::int32_t>()};
    default:
      return melira::SetTimeSignature{data.ConsumeRandomLengthString(8)};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  // Now and then a full document, where no insertion may apply; copying it
  // is slow, so it gets a few edits only.
  const bool full = provider.ConsumeIntegralInRange(0, 63) == 63;
  melira::ScoreDocument document = melira::fuzzing::AnyDocument(provider);
  if (full) document.entries.resize(melira::kMaxEntries - provider.ConsumeIntegralInRange(0, 1), {"C", "1"});

  for (int step = 0; step < (full ? 3 : 16) && provider.remaining_bytes() > 0; ++step) {
    const melira::Edit edit = AnyEdit(provider, document);
    const melira::ScoreDocument before = document;
    const auto inverse = melira::Apply(edit, document);
    if (!inverse) {
      if (!(document == before)) std::abort();
      continue;
    }
    if (document.entries.size() > static_cast<std::size_t>(melira::kMaxEntries)) std::abort();
    const melira::ScoreDocument after = document;
    const auto redo = melira::Apply(*inverse, document);
    if (!redo || !(document == before)) std::abort();
    if (!melira::Apply(*redo, document) || !(document == after)) std::abort();
  }
  return 0;
}
