/*
 * Draws the visible part of the score into the window's staff elements and maps an x position back
 * to the entry drawn there. DrawNoty clears the staff, lets DrawTakt set the beats per bar, then
 * walks the entries from FirstVisible, loading each column's slots before DrawRest or DrawNote
 * fills them. The highest loaded dot slot doubles as the record of how far the redraw got:
 * DrawnColumns reads it, and EntryUnder relies on it, so a dot slot is loaded even for an undotted
 * entry.
 */
#include "display/note_rendering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "display/staff.h"
#include "music/staff_heights.h"
#include "score/score_text.h"
#include "score/vocabulary.h"

namespace melira {
namespace {

constexpr int kPlacedAlways = 64;

// The columns of the picture table.
enum Look { kNaturalUp, kNaturalDown, kSharpUp, kSharpDown, kRest, kLookCount };

// One row per length, with its pictures in the order of Look. A dotted length reuses the pictures
// of the row before it, because the dot is a separate shape.
struct LengthLook {
  std::array<PictureId, kLookCount> pictures;
  bool dotted;
  // A whole note has no stem, so both directions share one picture; its
  // head sits where a stem-down picture has it.
  bool stemless;
};

// Indexed like kLengths.
constexpr std::array<LengthLook, kLengths.size()> kLengthLooks = {{
    {{PictureId::kNotaNahoru0, PictureId::kNotaDolu0, PictureId::kNotaKrizekNahoru0,
      PictureId::kNotaKrizekDolu0, PictureId::kPomlka0}, false, false},
    {{PictureId::kNotaNahoru1, PictureId::kNotaDolu1, PictureId::kNotaKrizekNahoru1,
      PictureId::kNotaKrizekDolu1, PictureId::kPomlka1}, false, false},
    {{PictureId::kNotaNahoru1, PictureId::kNotaDolu1, PictureId::kNotaKrizekNahoru1,
      PictureId::kNotaKrizekDolu1, PictureId::kPomlka1}, true, false},
    {{PictureId::kNotaNahoru2, PictureId::kNotaDolu2, PictureId::kNotaKrizekNahoru2,
      PictureId::kNotaKrizekDolu2, PictureId::kPomlka2}, false, false},
    {{PictureId::kNotaNahoru2, PictureId::kNotaDolu2, PictureId::kNotaKrizekNahoru2,
      PictureId::kNotaKrizekDolu2, PictureId::kPomlka2}, true, false},
    {{PictureId::kNota4, PictureId::kNota4, PictureId::kNotaKrizek4, PictureId::kNotaKrizek4,
      PictureId::kPomlka4}, false, true},
}};

struct LedgerLine {
  std::string_view pitch;
  float y;
};

// Matched by exact spelling. The two heights lie 100 twips outside the span of a bar line, 600 to
// 1000.
constexpr std::array<LedgerLine, 5> kLedgerLines = {{
    {"Cis", 1100}, {"C", 1100}, {"ais", 500}, {"a", 500}, {"h", 500}}};

// Bases of a picture's Top: the head of a stem-down note lies 50 twips
// below its picture's top, that of a stem-up note 320.
constexpr int kStemDownBase = 1100;
constexpr int kStemUpBase = 830;
constexpr int kRestBase = 830;

struct Column {
  int t;
  int left() const { return kColumnWidth * t + kFirstColumnLeft; }
};

void DrawBarLine(LineElement& bar, Column column) {
  bar.X1 = static_cast<float>(column.left() + 300);
  bar.X2 = bar.X1;
  bar.Y1 = 600;
  bar.Y2 = 1000;
  bar.Visible = true;
}

void ShowDot(StaffPicture& staff, Column column, int left_offset, int top) {
  ShapeElement& dot = staff.Shape1[column.t];
  dot.Top = static_cast<float>(top);
  dot.Left = static_cast<float>(column.left() + left_offset);
  dot.Visible = true;
}

// An entry of unknown length gets no picture and no dot here, yet its element is still placed and
// made visible.
void DrawRest(const NoteRecord& entry, Column column, StaffPicture& staff,
              PictureCatalog& catalog) {
  ImageElement& picture = staff.pictures[column.t + 2];
  picture.Left = static_cast<float>(column.left());
  picture.Top = static_cast<float>(kRestBase - VyskaNaOsnovePomlky(entry.Length));
  if (const auto length = LengthIndex(entry.Length)) {
    const LengthLook& look = kLengthLooks[static_cast<std::size_t>(*length)];
    picture.Picture = Shown(catalog, look.pictures[kRest]);
    if (look.dotted) ShowDot(staff, column, 200, 830);
  }
  picture.Visible = true;
}

void DrawNote(const NoteRecord& entry, Column column, StaffPicture& staff,
              PictureCatalog& catalog) {
  ImageElement& picture = staff.pictures[column.t + 2];
  picture.Left = static_cast<float>(column.left());
  // A pitch of one letter is natural; a longer one, such as "Cis", takes the sharp pictures.
  const bool sharp = entry.Pitch.size() > 1;
  const bool stem_down = !HasUpperCaseLetter(entry.Pitch);
  const int height = VyskaNaOsnove(entry.Pitch);
  const auto length = LengthIndex(entry.Length);
  const LengthLook* look = length ? &kLengthLooks[static_cast<std::size_t>(*length)] : nullptr;
  const bool head_on_top = stem_down || (look && look->stemless);
  // The two bases differ by 270 so that the head lands at the same y in either picture: for height
  // 300 a stem-down Top is 800 with the head at 850, and a stem-up Top is 530 with the head again
  // at 850.
  picture.Top = static_cast<float>((head_on_top ? kStemDownBase : kStemUpBase) - height);
  if (look) {
    const Look kind = sharp ? (stem_down ? kSharpDown : kSharpUp)
                            : (stem_down ? kNaturalDown : kNaturalUp);
    picture.Picture = Shown(catalog, look->pictures[kind]);
    // Dots of notes share the stem-down base whatever the stem.
    if (look->dotted) ShowDot(staff, column, 150, kStemDownBase - height);
  }
  picture.Visible = true;

  for (const LedgerLine& ledger : kLedgerLines) {
    if (entry.Pitch == ledger.pitch) {
      LineElement& line = staff.Line2[column.t];
      line.X1 = static_cast<float>(column.left() - 50);
      line.X2 = line.X1 + 300;
      line.Y1 = line.Y2 = ledger.y;
      line.Visible = true;
      break;
    }
  }
}

}  // namespace

// The division rounds up, so a column starting exactly at the window's edge is left out. For 40000
// twips, 40149 / 500 - 1 gives 79: column 79's ledger line starts at 39850, column 80's would at
// 40350.
int ColumnsPlaced(int width_twips) {
  // The leftmost element of a column is its ledger line, 50 twips left of
  // the picture.
  const int inside = (width_twips - kFirstColumnLeft + 50 + kColumnWidth - 1) / kColumnWidth - 1;
  return std::max(kPlacedAlways, inside);
}

int DrawnColumns(const StaffPicture& staff) {
  // Every placed entry loads its dot slot, in order of visible position.
  return staff.Shape1.UpperBound();
}

std::optional<int> EntryUnder(float x_twips, const ScoreModel& score, const StaffPicture& staff) {
  // Computed in double and narrowed once. Ties go to the even column: x = 1150 gives 1.5 and x =
  // 1650 gives 2.5, and both mean column 2.
  const auto q = static_cast<float>((static_cast<double>(x_twips) - kFirstColumnLeft) / kColumnWidth);
  // nearbyint rounds half to even in the default rounding mode.
  const float position = std::nearbyint(q);
  // Written as a negated range so that NaN, which fails both comparisons, is rejected before the
  // cast to int.
  if (!(position >= 1 && position <= static_cast<float>(DrawnColumns(staff)))) return std::nullopt;
  const int index = static_cast<int>(position) + score.FirstVisible - 1;
  // Checked against the score as it is now, which may have fewer entries than were drawn. Column 1
  // also maps to element 0 when FirstVisible is 0.
  if (index < 1 || index > LastEntryIndex(score)) return std::nullopt;
  return index;
}

void DrawNoty(ScoreModel& score, StaffPicture& staff, PictureCatalog& catalog, int width_twips) {
  Clrscrn(staff);
  DrawTakt(score, staff, catalog);

  const int first = score.FirstVisible;
  const int last = std::min(LastEntryIndex(score), first - 1 + ColumnsPlaced(width_twips));
  // Read only after DrawTakt, which writes it.
  const float beats_per_bar = static_cast<float>(score.BeatsPerBar);
  float beat_sum = 0;
  for (int i = std::max(first, 1); i <= last; ++i) {
    const NoteRecord& entry = score.Notes[static_cast<std::size_t>(i)];
    const Column column{i - first + 1};
    beat_sum = beat_sum + LengthBeats(entry.Length);
    LineElement& bar = LoadSlot(staff.Line1, column.t + 5);
    // Beats beyond a full bar are dropped, not carried over: with 4 beats per bar, entries of 3
    // and 2 beats end the bar at 5 and the next one starts from 0.
    if (beat_sum >= beats_per_bar) {
      DrawBarLine(bar, column);
      beat_sum = 0;
    }
    LoadSlot(staff.pictures, column.t + 2);
    LoadSlot(staff.Shape1, column.t);
    LoadSlot(staff.Line2, column.t);
    if (entry.Pitch == kRestWord) {
      DrawRest(entry, column, staff, catalog);
    } else {
      DrawNote(entry, column, staff, catalog);
    }
  }
}

}  // namespace melira
