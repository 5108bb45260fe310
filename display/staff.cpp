#include "display/staff.h"

#include <array>
#include <string_view>

namespace melira {
namespace {

struct KnownTimeSignature {
  std::string_view text;
  PictureId picture;
  std::int16_t beats_per_bar;
};

// Compared in this order.
constexpr std::array<KnownTimeSignature, 3> kTimeSignatures = {{
    {"4/4", PictureId::kTakt4, 4},
    {"3/4", PictureId::kTakt3, 3},
    {"5/4", PictureId::kTakt5, 5},
}};

float StaffLineY(int k) { return static_cast<float>(500 + 100 * k); }

template <typename Element>
void UnloadFrom(ElementArray<Element>& array, int first) {
  // Read once, so the range stays fixed whatever the removals do to the bound.
  const int upper = array.UpperBound();
  // A slot that is not loaded is the ordinary case (pictures(2)); removal
  // goes on with the next one.
  for (int i = first; i <= upper; ++i) (void)array.Unload(i);
}

}  // namespace

std::optional<PictureId> Shown(PictureCatalog& catalog, PictureId id) {
  if (catalog.Available(id)) return id;
  return std::nullopt;
}

void DrawLines(StaffPicture& staff, int width_twips) {
  for (int k = 1; k <= 5; ++k) {
    (void)staff.Line1.Load(k);
    LineElement& line = staff.Line1[k];
    // Assigning a whole element also puts its tint back to the default.
    line = {0, StaffLineY(k), static_cast<float>(width_twips), StaffLineY(k), true};
  }
  (void)staff.klic.Load(1);
  ImageElement& clef = staff.klic[1];
  clef.Left = 0;
  clef.Top = 470;
  clef.Visible = true;
}

void ReSizeLines(StaffPicture& staff, int width_twips) {
  for (int k = 1; k <= 5; ++k) {
    LineElement& line = staff.Line1[k];
    line.X1 = 0;
    line.X2 = static_cast<float>(width_twips);
    line.Y1 = line.Y2 = StaffLineY(k);
  }
}

void Clrscrn(StaffPicture& staff) {
  UnloadFrom(staff.pictures, 1);
  UnloadFrom(staff.Shape1, 1);
  // Slots 1 to 5 hold the staff lines, which outlive a redraw.
  UnloadFrom(staff.Line1, 6);
  UnloadFrom(staff.Line2, 1);
}

void DrawTakt(ScoreModel& score, StaffPicture& staff, PictureCatalog& catalog) {
  ImageElement& signature = LoadSlot(staff.pictures, 1);
  for (const KnownTimeSignature& known : kTimeSignatures) {
    if (score.TimeSignature == known.text) {
      // A known signature whose picture is unavailable loses the template's picture too and shows
      // none, yet its beats still apply: "3/4" sets 3.
      signature.Picture = Shown(catalog, known.picture);
      score.BeatsPerBar = known.beats_per_bar;
      break;
    }
  }
  signature.Left = 300;
  signature.Top = 630;
  signature.Visible = true;
}

}  // namespace melira
