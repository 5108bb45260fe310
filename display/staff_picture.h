#ifndef MELIRA_DISPLAY_STAFF_PICTURE_H_
#define MELIRA_DISPLAY_STAFF_PICTURE_H_

#include <optional>

#include "display/element_array.h"
#include "display/pictures.h"

namespace melira {

// The three kinds of display element. Positions are twips: x to the right
// from the client area's left edge, y downward from its top edge.

// A straight one-pixel line in the text colour.
struct LineElement {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Visible = false;
};

// A solid black circle of kDotSize twips.
struct ShapeElement {
  float Left = 0, Top = 0;
  bool Visible = false;
};
inline constexpr float kDotSize = 75;

// A picture shown unscaled with its top-left corner at (Left, Top), taking
// the picture's size. No picture (nullopt) shows nothing.
struct ImageElement {
  float Left = 0, Top = 0;
  bool Visible = false;
  std::optional<PictureId> Picture;
};

// Everything on the staff, as five arrays with their templates at index 0.
// Slots: Line1 1..5 the staff lines, 5+t the bar line after visible
// position t; Line2 t the ledger line; Shape1 t the dot; pictures 1 the
// time signature, 2 never loaded, 2+t the note or rest; klic 1 the clef.
struct StaffPicture {
  ElementArray<LineElement> Line1{LineElement{240, 1920, 5040, 2160}};
  ElementArray<LineElement> Line2{LineElement{600, 120, 3240, 1080}};
  ElementArray<ShapeElement> Shape1{ShapeElement{1080, 2160}};
  ElementArray<ImageElement> pictures{ImageElement{120, 1800, false, PictureId::kClef}};
  ElementArray<ImageElement> klic{ImageElement{0, 470, false, PictureId::kClef}};
};

}  // namespace melira

#endif  // MELIRA_DISPLAY_STAFF_PICTURE_H_
