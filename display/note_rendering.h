#ifndef MELIRA_DISPLAY_NOTE_RENDERING_H_
#define MELIRA_DISPLAY_NOTE_RENDERING_H_

#include <optional>

#include "display/pictures.h"
#include "display/staff_picture.h"
#include "score/score_model.h"

namespace melira {

// Every entry gets a column this wide; the one at visible position t has its
// picture's Left at kColumnWidth * t + kFirstColumnLeft.
inline constexpr int kColumnWidth = 500;
inline constexpr int kFirstColumnLeft = 400;

// How many visible positions a redraw places in a window `width_twips`
// wide: always the first 64, and beyond them every column whose leftmost
// element still starts inside the window.
int ColumnsPlaced(int width_twips);

// Redraws the score from scratch: Clrscrn, DrawTakt, then each entry from
// FirstVisible (but never element 0) to NoteCount at visible position
// t = index - FirstVisible + 1, for t up to ColumnsPlaced(width_twips): its
// note or rest picture, the dot of "1,5" and "3", the ledger line of "C",
// "Cis", "a", "ais" and "h", and a bar line once the beats counted from
// FirstVisible reach BeatsPerBar. Writes score.BeatsPerBar (through
// DrawTakt) and nothing else of the score. A picture that the catalog
// cannot show leaves its element without a picture.
void DrawNoty(ScoreModel& score, StaffPicture& staff, PictureCatalog& catalog, int width_twips);

// The visible positions 1..n that the last redraw placed entries at (0
// before any redraw, or when it placed none).
int DrawnColumns(const StaffPicture& staff);

// The index of the entry drawn in the column under x (twips), inverting the
// column geometry of the last redraw: q = (x - 400) / 500 in single
// precision, rounded half to even, is the visible position. nullopt when no
// entry was drawn there: left of the first column, right of the last, or
// any x that is not a number.
std::optional<int> EntryUnder(float x_twips, const ScoreModel& score, const StaffPicture& staff);

}  // namespace melira

#endif  // MELIRA_DISPLAY_NOTE_RENDERING_H_
