#include "display/staff_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "music/bars.h"
#include "music/staff_heights.h"
#include "score/beats.h"
#include "score/score_file.h"
#include "score/score_text.h"
#include "score/vocabulary.h"

namespace melira {
namespace {

constexpr int kPlacedAlways = 64;

// Indexed like kTimeSignatures.
constexpr std::array<PictureId, kTimeSignatures.size()> kTimeSignaturePictures = {
    PictureId::kTakt4, PictureId::kTakt3, PictureId::kTakt5};

// The columns of the picture table.
enum Look { kNaturalUp, kNaturalDown, kSharpUp, kSharpDown, kRest, kLookCount };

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

constexpr std::array<LedgerLine, 5> kLedgerLines = {{
    {"Cis", 1100}, {"C", 1100}, {"ais", 500}, {"a", 500}, {"h", 500}}};

// Bases of a picture's Top: the head of a stem-down note lies 50 twips
// below its picture's top, that of a stem-up note 320.
constexpr int kStemDownBase = 1100;
constexpr int kStemUpBase = 830;
constexpr int kRestBase = 830;

float StaffLineY(int k) { return static_cast<float>(500 + 100 * k); }

// Loads element `slot` when the array's upper bound is below it, as every
// slot of a layout is loaded in increasing order.
template <typename Element>
Element& LoadSlot(ElementArray<Element>& array, int slot) {
  if (array.UpperBound() < slot) (void)array.Load(slot);
  return array[slot];
}

void DrawStaffAndClef(StaffPicture& staff, int width_twips) {
  for (int k = 1; k <= 5; ++k) {
    LoadSlot(staff.staff_and_bar_lines, k) = {0, StaffLineY(k), static_cast<float>(width_twips),
                                              StaffLineY(k), true};
  }
  ImageElement& clef = LoadSlot(staff.clef, 1);
  clef.Left = 0;
  clef.Top = 470;
  clef.Visible = true;
}

// The time signature's picture stands from the clef's right edge on.
constexpr float kSignatureLeft = 300;
// Each number of a meter fills one half of the staff, as the pictures'
// digits do, centred a little right of theirs so that two digits clear
// the clef.
constexpr float kMeterNumberLeft = 245;
constexpr float kMeterNumberWidth = 310;
constexpr float kHalfStaff = 200;
// An unknown line is written smaller on the middle line, from the clef on,
// and cut short where a sharp of the first column begins.
constexpr float kUnknownLineHeight = 150;
constexpr float kUnknownLineTop = 800 - kUnknownLineHeight / 2;
constexpr float kUnknownLineWidth = 480;
// More characters than that box shows: only these are converted at each
// layout, however long the line.
constexpr std::size_t kUnknownLineBytesShown = 64;

void DrawTimeSignature(const ScoreDocument& document, StaffPicture& staff) {
  ImageElement& signature = LoadSlot(staff.pictures, 1);
  signature.Picture.reset();
  if (const auto known = TimeSignatureIndex(document.time_signature)) {
    signature.Picture = kTimeSignaturePictures[static_cast<std::size_t>(*known)];
    signature.Left = kSignatureLeft;
    signature.Top = 630;
    signature.Visible = true;
  } else if (const auto meter = MeterOf(document.time_signature)) {
    for (const auto& [number, top] : {std::pair{meter->beats, StaffLineY(1)},
                                      std::pair{meter->beat_type, StaffLineY(3)}}) {
      staff.texts.push_back({kMeterNumberLeft, top, kMeterNumberWidth, kHalfStaff,
                             std::to_string(number), Tint::kNormal});
    }
  } else if (!document.time_signature.empty()) {
    staff.texts.push_back({kSignatureLeft, kUnknownLineTop, kUnknownLineWidth, kUnknownLineHeight,
                           ToDisplayText(std::string_view(document.time_signature)
                                             .substr(0, kUnknownLineBytesShown)),
                           Tint::kWarning, false});
  }
}

struct Column {
  int t;
  Tint tint;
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
  DotElement& dot = staff.dots[column.t];
  dot.Top = static_cast<float>(top);
  dot.Left = static_cast<float>(column.left() + left_offset);
  dot.Visible = true;
  dot.tint = column.tint;
}

void DrawRest(const Entry& entry, Column column, StaffPicture& staff) {
  ImageElement& picture = staff.pictures[column.t + 2];
  picture.Left = static_cast<float>(column.left());
  picture.Top = static_cast<float>(kRestBase - RestOffset(entry.length));
  if (const auto length = LengthIndex(entry.length)) {
    const LengthLook& look = kLengthLooks[static_cast<std::size_t>(*length)];
    picture.Picture = look.pictures[kRest];
    if (look.dotted) ShowDot(staff, column, 200, 830);
  }
  picture.Visible = true;
  picture.tint = column.tint;
}

void DrawNote(const Entry& entry, Column column, StaffPicture& staff) {
  ImageElement& picture = staff.pictures[column.t + 2];
  picture.Left = static_cast<float>(column.left());
  const bool sharp = entry.pitch.size() > 1;
  const bool stem_down = !HasUpperCaseLetter(entry.pitch);
  const int height = StaffHeight(entry.pitch);
  const auto length = LengthIndex(entry.length);
  const LengthLook* look = length ? &kLengthLooks[static_cast<std::size_t>(*length)] : nullptr;
  const bool head_on_top = stem_down || (look && look->stemless);
  picture.Top = static_cast<float>((head_on_top ? kStemDownBase : kStemUpBase) - height);
  if (look) {
    const Look kind = sharp ? (stem_down ? kSharpDown : kSharpUp)
                            : (stem_down ? kNaturalDown : kNaturalUp);
    picture.Picture = look->pictures[kind];
    // Dots of notes share the stem-down base whatever the stem.
    if (look->dotted) ShowDot(staff, column, 150, kStemDownBase - height);
  }
  picture.Visible = true;
  picture.tint = column.tint;

  for (const LedgerLine& ledger : kLedgerLines) {
    if (entry.pitch == ledger.pitch) {
      LineElement& line = staff.ledger_lines[column.t];
      line.X1 = static_cast<float>(column.left() - 50);
      line.X2 = line.X1 + 300;
      line.Y1 = line.Y2 = ledger.y;
      line.Visible = true;
      line.tint = column.tint;
      break;
    }
  }
}

// The entry drawn at visible position 1: a view before the first entry
// starts at the first.
int FirstDrawn(const StaffView& view) { return std::max(view.first_visible, 0); }

// A width as the arithmetic of columns can take it: no staff is wider than
// the largest score, and a negative one shows nothing.
std::int64_t UsableWidth(int width_twips) {
  constexpr std::int64_t kWidest = std::int64_t{kColumnWidth} * (kMaxEntries + 2);
  return std::clamp<std::int64_t>(width_twips, 0, kWidest);
}

}  // namespace

int ColumnsPlaced(int width_twips) {
  // The leftmost element of a column is its ledger line, 50 twips left of
  // the picture.
  const std::int64_t inside =
      (UsableWidth(width_twips) - kFirstColumnLeft + 50 + kColumnWidth - 1) / kColumnWidth - 1;
  return static_cast<int>(std::max<std::int64_t>(kPlacedAlways, inside));
}

int ColumnsInView(int width_twips) {
  // A column ends with its bar line, 300 twips right of its picture.
  const std::int64_t whole = (UsableWidth(width_twips) - kFirstColumnLeft - 300) / kColumnWidth;
  return static_cast<int>(std::max<std::int64_t>(1, whole));
}

int DrawnColumns(const StaffPicture& staff) {
  // Every placed entry loads its dot slot, in order of visible position.
  return staff.dots.UpperBound();
}

std::optional<int> EntryUnder(float x_twips, const StaffView& view, const StaffPicture& staff) {
  const auto q = static_cast<float>((static_cast<double>(x_twips) - kFirstColumnLeft) / kColumnWidth);
  // nearbyint rounds half to even in the default rounding mode.
  const float position = std::nearbyint(q);
  if (!(position >= 1 && position <= static_cast<float>(DrawnColumns(staff)))) return std::nullopt;
  return static_cast<int>(position) + FirstDrawn(view) - 1;
}

StaffPicture LayoutStaff(const ScoreDocument& document, const StaffView& view) {
  StaffPicture staff;
  DrawStaffAndClef(staff, view.width_twips);
  DrawTimeSignature(document, staff);

  const int first = FirstDrawn(view);
  const int count = static_cast<int>(document.entries.size());
  const int last = static_cast<int>(
      std::min<std::int64_t>(count - 1, std::int64_t{first} - 1 + ColumnsPlaced(view.width_twips)));
  // Bars belong to the piece: they are counted from its first entry, so
  // that scrolling moves the notes under the bar lines.
  BarCounter bars(document.time_signature);
  if (view.first_position) {
    bars = BarCounter(document.time_signature, *view.first_position);
  } else {
    for (int i = 0; i < std::min(first, count); ++i) {
      (void)bars.Add(LengthBeats(document.entries[static_cast<std::size_t>(i)].length));
    }
  }
  for (int i = first; i <= last; ++i) {
    const Entry& entry = document.entries[static_cast<std::size_t>(i)];
    const Tint tint = EntryTint(IsKnownEntry(entry), i, view.selected, view.sounding);
    const Column column{i - first + 1, tint};
    LineElement& bar = LoadSlot(staff.staff_and_bar_lines, column.t + 5);
    if (bars.Add(LengthBeats(entry.length)).ends_bar) DrawBarLine(bar, column);
    LoadSlot(staff.pictures, column.t + 2);
    LoadSlot(staff.dots, column.t);
    LoadSlot(staff.ledger_lines, column.t);
    if (entry.pitch == kRestWord) {
      DrawRest(entry, column, staff);
    } else {
      DrawNote(entry, column, staff);
    }
  }
  return staff;
}

}  // namespace melira
