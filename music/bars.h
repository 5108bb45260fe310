#ifndef MELIRA_MUSIC_BARS_H_
#define MELIRA_MUSIC_BARS_H_

#include <string_view>
#include <vector>

#include "score/beats.h"
#include "score/score_document.h"

namespace melira {

// Where one entry of the melody falls.
// The offset comes first so that the three take 16 bytes, not 24: the
// editor keeps one for every entry.
struct BarPosition {
  MicroBeats offset = 0;  // from the bar's start to the start of this entry
  int bar = 1;            // 1-based; 0 under a time signature with no bars
  bool ends_bar = false;  // a bar line follows this entry

  bool operator==(const BarPosition&) const = default;
};

// Places the entries of a melody in bars, one entry at a time, in order.
// The bar is as long as the time signature line's meter makes it (MeterOf,
// BarLength: 6/8 is 3 beats). Beats are summed entry by entry, rests like
// notes. When the sum since the last bar line is at least the bar's length
// (one exact comparison after each entry), a bar line follows that entry
// and the sum restarts at 0: the part of the entry past the bar is
// dropped, not carried into the next bar. A negative length lowers the sum
// and so puts the bar line off.
//
// A line with no meter ("C", "", "7/7") has no bars: no entry ends one,
// every entry is in bar 0, and its offset is the sum from the first entry.
class BarCounter {
 public:
  explicit BarCounter(std::string_view time_signature);
  // Goes on as if the entries before `next` had been counted: the next
  // entry stands at next.bar, next.offset.
  BarCounter(std::string_view time_signature, const BarPosition& next);

  // The position of the next entry, which is |length| long; then counts it.
  // The first entry is at bar 1 (0 without a meter), offset 0; an entry
  // after one with ends_bar starts the next bar at offset 0. The sum
  // saturates at the limits of MicroBeats instead of wrapping.
  BarPosition Add(MicroBeats length);

 private:
  MicroBeats bar_length_;  // 0 when the line has no meter
  int bar_;
  MicroBeats sum_ = 0;  // since the last bar line
};

// Where every entry of the document stands under its own time signature
// line, counted from its first entry: element i is what the i-th Add
// returned.
std::vector<BarPosition> BarPositions(const ScoreDocument& document);

}  // namespace melira

#endif  // MELIRA_MUSIC_BARS_H_
