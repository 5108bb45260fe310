#ifndef MELIRA_DISPLAY_NOTE_RENDERING_H_
#define MELIRA_DISPLAY_NOTE_RENDERING_H_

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

}  // namespace melira

#endif  // MELIRA_DISPLAY_NOTE_RENDERING_H_
