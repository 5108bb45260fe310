#ifndef MELIRA_DISPLAY_STAFF_PICTURE_H_
#define MELIRA_DISPLAY_STAFF_PICTURE_H_

#include <optional>
#include <string>
#include <vector>

#include "display/element_array.h"
#include "display/pictures.h"

namespace melira {

// The three kinds of display element. Positions are twips: x to the right
// from the staff area's left edge, y downward from its top edge.

// The colour an element is drawn in: black, the selection's colour, the
// warning colour of an entry the vocabulary does not know, or the colour of
// the entry sounding while the melody plays.
enum class Tint { kNormal, kSelected, kWarning, kSounding };

// The tint of entry `index`: sounding over selected over warning.
inline Tint EntryTint(bool known, int index, std::optional<int> selected,
                      std::optional<int> sounding) {
  if (sounding == index) return Tint::kSounding;
  if (selected == index) return Tint::kSelected;
  return known ? Tint::kNormal : Tint::kWarning;
}

// A straight one-pixel line.
struct LineElement {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Visible = false;
  Tint tint = Tint::kNormal;
};

// A solid circle of kDotSize twips.
struct DotElement {
  float Left = 0, Top = 0;
  bool Visible = false;
  Tint tint = Tint::kNormal;
};
inline constexpr float kDotSize = 75;

// A picture shown unscaled with its top-left corner at (Left, Top), taking
// the picture's size. No picture (nullopt) shows nothing.
struct ImageElement {
  float Left = 0, Top = 0;
  bool Visible = false;
  std::optional<PictureId> Picture;
  Tint tint = Tint::kNormal;
};

// A line of text, UTF-8, in its box (Left, Top, Width, Height): centred in
// it or from its left edge, its digits drawn Height tall with their middle
// on the box's; text wider than Width is cut short with an ellipsis.
struct TextElement {
  float Left = 0, Top = 0, Width = 0, Height = 0;
  std::string text;
  Tint tint = Tint::kNormal;
  bool centred = true;

  bool operator==(const TextElement&) const = default;
};

// Everything on the staff, as five arrays with their templates at index 0,
// and the texts. Slots: staff_and_bar_lines 1..5 the staff lines, 5+t the
// bar line after visible position t; ledger_lines t the ledger line; dots t
// the dot; pictures 1 the time signature (hidden, with no picture, unless
// it has one), 2 never loaded, 2+t the note or rest; clef 1 the clef.
// texts: the time signature when no picture shows it.
struct StaffPicture {
  ElementArray<LineElement> staff_and_bar_lines{LineElement{240, 1920, 5040, 2160}};
  ElementArray<LineElement> ledger_lines{LineElement{600, 120, 3240, 1080}};
  ElementArray<DotElement> dots{DotElement{1080, 2160}};
  ElementArray<ImageElement> pictures{ImageElement{120, 1800, false, PictureId::kClef}};
  ElementArray<ImageElement> clef{ImageElement{0, 470, false, PictureId::kClef}};
  std::vector<TextElement> texts;
};

}  // namespace melira

#endif  // MELIRA_DISPLAY_STAFF_PICTURE_H_
