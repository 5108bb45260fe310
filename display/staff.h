#ifndef MELIRA_DISPLAY_STAFF_H_
#define MELIRA_DISPLAY_STAFF_H_

#include <cstdint>

#include "display/pictures.h"
#include "display/staff_picture.h"
#include "score/score_model.h"

namespace melira {

// Loads the five staff lines, Line1(1..5) at y = 600, 700, .., 1000 from
// x = 0 to `width_twips`, and the clef klic(1) at (0, 470), all visible.
// Meant to run once per window; a second run only sets the lines again.
void DrawLines(StaffPicture& staff, int width_twips);

// Stretches the five staff lines to `width_twips`; nothing else changes.
void ReSizeLines(StaffPicture& staff, int width_twips);

// Removes every element of one redraw: pictures from 1, Shape1 from 1,
// Line1 from 6, Line2 from 1. Missing slots (pictures(2)) are passed over.
void Clrscrn(StaffPicture& staff);

// Loads pictures(1) at (300, 630), visible. For the time signature "4/4",
// "3/4" or "5/4" (exact text) it shows that picture, if available, and sets
// score.BeatsPerBar to 4, 3 or 5; any other text keeps the template's clef
// picture and leaves BeatsPerBar as it was. Expects Clrscrn just before.
void DrawTakt(ScoreModel& score, StaffPicture& staff, PictureCatalog& catalog);

// `id` when the catalog can show it, otherwise no picture.
std::optional<PictureId> Shown(PictureCatalog& catalog, PictureId id);

// Loads element `slot` when the array's upper bound is below it, as every
// slot of a redraw is loaded right after Clrscrn.
template <typename Element>
Element& LoadSlot(ElementArray<Element>& array, int slot) {
  if (array.UpperBound() < slot) (void)array.Load(slot);
  return array[slot];
}

}  // namespace melira

#endif  // MELIRA_DISPLAY_STAFF_H_
