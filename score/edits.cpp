/*
 * Changes a score document one edit at a time and builds each inverse from the values the edit
 * displaces, so undoing needs no copy of the document. Handlers that can refuse finish their
 * checks before the first change. Entries and kept lines must move together: a kept line refers to
 * its entry by index, so inserting or removing an entry renumbers the lines behind it.
 */
#include "score/edits.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "score/score_file.h"
#include "score/vocabulary.h"

namespace melira {
namespace {

bool HoldsIndex(const ScoreDocument& document, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < document.entries.size();
}

// The first kept line at or after entry `index`.
std::vector<KeptLine>::iterator KeptFrom(std::vector<KeptLine>& kept, int index) {
  // The binary search relies on kept lines being in ascending index order, which the insert and
  // remove handlers preserve.
  return std::lower_bound(kept.begin(), kept.end(), index,
                          [](const KeptLine& line, int i) { return line.index < i; });
}

// Applies one kind of edit; each returns its inverse or nullopt.
struct Applier {
  ScoreDocument& document;

  std::optional<Edit> operator()(const SetPitch& edit) const {
    if (!HoldsIndex(document, edit.index)) return std::nullopt;
    std::string& pitch = document.entries[static_cast<std::size_t>(edit.index)].pitch;
    return SetPitch{edit.index, std::exchange(pitch, edit.pitch)};
  }

  std::optional<Edit> operator()(const SetLength& edit) const {
    if (!HoldsIndex(document, edit.index)) return std::nullopt;
    std::string& length = document.entries[static_cast<std::size_t>(edit.index)].length;
    return SetLength{edit.index, std::exchange(length, edit.length)};
  }

  std::optional<Edit> operator()(const InsertEntry& edit) const {
    // A negative index becomes a huge unsigned value here, so it cannot pass for the end.
    const bool at_end = static_cast<std::size_t>(edit.index) == document.entries.size();
    if (!(HoldsIndex(document, edit.index) || at_end)) return std::nullopt;
    if (document.entries.size() >= kMaxEntries) return std::nullopt;
    document.entries.insert(document.entries.begin() + edit.index, edit.entry);
    std::vector<KeptLine>& kept = document.kept_lines;
    auto at = KeptFrom(kept, edit.index);
    // Renumber before inserting, or the new line would be shifted too: with lines at 1 and 3,
    // inserting at 1 gives 2 and 4, then 1, 2 and 4.
    for (auto later = at; later != kept.end(); ++later) ++later->index;
    if (!edit.kept_line.empty()) kept.insert(at, KeptLine{edit.index, edit.kept_line});
    return RemoveEntry{edit.index};
  }

  std::optional<Edit> operator()(const RemoveEntry& edit) const {
    if (!HoldsIndex(document, edit.index)) return std::nullopt;
    const auto position = document.entries.begin() + edit.index;
    InsertEntry inverse{edit.index, std::move(*position)};
    document.entries.erase(position);
    std::vector<KeptLine>& kept = document.kept_lines;
    auto at = KeptFrom(kept, edit.index);
    if (at != kept.end() && at->index == edit.index) {
      inverse.kept_line = std::move(at->line);
      at = kept.erase(at);
    }
    // After the erase, `at` is the first line behind the removed entry: lines at 2 and 4 become 1
    // and 3 when entry 1 goes.
    for (auto later = at; later != kept.end(); ++later) --later->index;
    return inverse;
  }

  std::optional<Edit> operator()(const Transpose& edit) const {
    // Its inverse would not fit the count.
    if (edit.steps == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    const PitchRange range = PitchRangeOf(document);
    // Checking the two extremes covers every name between them; 64-bit sums keep a large step
    // count from overflowing.
    if (range.lowest_step + static_cast<std::int64_t>(edit.steps) < 0 ||
        range.highest_step + static_cast<std::int64_t>(edit.steps) > kHighestPitchStep) {
      // A document without pitch names has an empty range and never blocks.
      if (range.lowest_index >= 0) return std::nullopt;
    }
    if (range.lowest_index >= 0 && edit.steps != 0) {
      for (Entry& entry : document.entries) {
        if (const auto step = PitchStep(entry.pitch)) {
          entry.pitch.assign(kPitchNames[static_cast<std::size_t>(*step + edit.steps)]);
        }
      }
    }
    return Transpose{-edit.steps};
  }

  std::optional<Edit> operator()(const SetTimeSignature& edit) const {
    return SetTimeSignature{std::exchange(document.time_signature, edit.text)};
  }
};

}  // namespace

std::optional<Edit> Apply(const Edit& edit, ScoreDocument& document) {
  return std::visit(Applier{document}, edit);
}

}  // namespace melira
