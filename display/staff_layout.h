#ifndef MELIRA_DISPLAY_STAFF_LAYOUT_H_
#define MELIRA_DISPLAY_STAFF_LAYOUT_H_

#include <optional>

#include "display/staff_picture.h"
#include "music/bars.h"
#include "score/score_document.h"

namespace melira {

// Every entry gets a column this wide; the one at visible position t has its
// picture's Left at kColumnWidth * t + kFirstColumnLeft.
inline constexpr int kColumnWidth = 500;
inline constexpr int kFirstColumnLeft = 400;

// What the editor asks the staff to show besides the document.
struct StaffView {
  // Index of the entry drawn at visible position 1.
  int first_visible = 0;
  // Where the first visible entry stands in its bar, when the caller keeps
  // the bars of the document (BarPositions); without it the layout counts
  // them from the first entry, which costs a walk over the entries before.
  std::optional<BarPosition> first_position;
  // The entry drawn in the selection's colour, if any.
  std::optional<int> selected;
  // The entry drawn in the sounding colour while the melody plays, if any.
  std::optional<int> sounding;
  // Width of the staff area in twips.
  int width_twips = 13500;
};

// The staff picture of `document` as `view` asks for it, laid out afresh:
// the five staff lines across the width, the clef, the time signature, then
// each entry from view.first_visible at visible position t = index -
// first_visible + 1 for t up to ColumnsPlaced(width): its note or rest
// picture, the dot of "1,5" and "3", the ledger line of "C", "Cis", "a",
// "ais" and "h", and a bar line after each entry that ends a bar of the
// document's own time signature (BarCounter; a line with no meter has no
// bar lines). Entries outside the vocabulary are drawn by the same rules in
// the warning tint; the selected entry in the selection's tint, and the
// sounding one in the sounding tint over both (EntryTint).
//
// The time signature: a known one (kTimeSignatures) as its picture; any
// other meter as its two numbers stacked in texts, one in each half of the
// staff; a line with no meter as its text in the warning tint, in the
// middle of the staff; an empty line as nothing. Only the clef slot ever
// shows the clef.
StaffPicture LayoutStaff(const ScoreDocument& document, const StaffView& view);

// How many visible positions a layout places in a staff `width_twips`
// wide: always the first 64, and beyond them every column whose leftmost
// element still starts inside it.
int ColumnsPlaced(int width_twips);

// How many columns a staff `width_twips` wide shows whole (at least 1).
int ColumnsInView(int width_twips);

// The visible positions 1..n that the layout placed entries at.
int DrawnColumns(const StaffPicture& staff);

// The index of the entry drawn in the column under x (twips), inverting the
// column geometry: q = (x - 400) / 500 in single precision, rounded half to
// even, is the visible position. nullopt where no entry was drawn: left of
// the first column, right of the last, or any x that is not a number.
std::optional<int> EntryUnder(float x_twips, const StaffView& view, const StaffPicture& staff);

}  // namespace melira

#endif  // MELIRA_DISPLAY_STAFF_LAYOUT_H_
