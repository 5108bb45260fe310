#ifndef MELIRA_TESTS_FUZZ_FUZZ_SCORE_H_
#define MELIRA_TESTS_FUZZ_FUZZ_SCORE_H_

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <optional>
#include <string>

#include "display/staff_layout.h"
#include "score/score_document.h"
#include "score/vocabulary.h"

namespace melira::fuzzing {

// A pitch text: often one of the names the staff knows, else any bytes.
inline std::string AnyPitch(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return std::string(kRestWord);
    case 1:
      return std::string(kPitchNames[data.ConsumeIntegralInRange<std::size_t>(0, kPitchNames.size() - 1)]);
    default:
      return data.ConsumeRandomLengthString(8);
  }
}

// A length text: often one of the six, else any bytes.
inline std::string AnyLength(FuzzedDataProvider& data) {
  if (data.ConsumeBool()) {
    return std::string(kLengths[data.ConsumeIntegralInRange<std::size_t>(0, kLengths.size() - 1)]);
  }
  return data.ConsumeRandomLengthString(8);
}

// A document with any contents, including texts no reader would produce.
inline ScoreDocument AnyDocument(FuzzedDataProvider& data) {
  ScoreDocument document;
  document.time_signature = data.ConsumeBool() ? (data.ConsumeBool() ? "4/4" : "6/8")
                                               : data.ConsumeRandomLengthString(8);
  document.byte_order_mark = data.ConsumeBool();
  const auto size = data.ConsumeIntegralInRange<std::size_t>(0, 400);
  for (std::size_t i = 0; i < size && data.remaining_bytes() > 0; ++i) {
    Entry entry;
    entry.pitch = AnyPitch(data);
    entry.length = AnyLength(data);
    document.entries.push_back(std::move(entry));
  }
  return document;
}

// Any view at all: every field may take any value of its type.
inline StaffView AnyView(FuzzedDataProvider& data) {
  StaffView view;
  view.first_visible = data.ConsumeBool() ? data.ConsumeIntegralInRange(0, 400)
                                          : data.ConsumeIntegral<int>();
  if (data.ConsumeBool()) view.selected = data.ConsumeIntegral<int>();
  view.width_twips = data.ConsumeBool() ? data.ConsumeIntegralInRange(0, 200000)
                                        : data.ConsumeIntegral<int>();
  return view;
}

}  // namespace melira::fuzzing

#endif  // MELIRA_TESTS_FUZZ_FUZZ_SCORE_H_
