#include "display/page_layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "music/bars.h"
#include "music/staff_heights.h"
#include "score/beats.h"
#include "score/vocabulary.h"

namespace melira {
namespace {

// ---- The page, in points ----

constexpr double kTitleSize = 16;
constexpr double kPageNumberSize = 9;
// The title's baseline lies a title's size below the top margin; on the
// first page the systems start this far below the margin, clear of it.
constexpr double kTitleRoom = 40;
// Kept free above the page number's baseline, which sits on the bottom
// margin.
constexpr double kPageNumberRoom = 16;

// ---- A system, in staff spaces ----

// From one staff's top line to the next one's: the staff, room for a ledger
// line above and below, and a clear gap between neighbouring systems.
constexpr double kSystemPitch = 12;
// The top line lies this far below the top of the system's room, above it
// the head of "h" and the top of the clef.
constexpr double kStaffTopInSystem = 2.5;

constexpr double kClefLeft = 0.8;
constexpr double kClefToDigits = 1.0;
constexpr double kBeforeFirstEntry = 1.5;
constexpr double kAfterBarLine = 1.0;
constexpr double kSharpGap = 0.2;
constexpr double kDotGap = 0.3;
// The least blank between the symbols of one entry and the next.
constexpr double kMinimumGap = 0.3;
constexpr double kThickBarThickness = 0.5;
constexpr double kFinalBarGap = 0.4;
// From the thin line's centre to the thick line's right edge.
constexpr double kFinalBarRoom = kBarLineThickness / 2 + kFinalBarGap + kThickBarThickness;

// Vertical positions count half spaces down from the top line: the staff
// lines are the even steps 0..8.
constexpr int kTopLineStep = 0;
constexpr int kFourthLineStep = 2;
constexpr int kMiddleLineStep = 4;
constexpr int kBottomLineStep = 8;
// The G line, which the clef curls around.
constexpr int kGLineStep = 6;
// The time signature's digits fill the upper and the lower half of the staff.
constexpr int kUpperDigitStep = 2;
constexpr int kLowerDigitStep = 6;
// The dot of a rest stands in the space above the middle line.
constexpr int kRestDotStep = 3;
// StaffHeight gives the top line ("f") 550 and 50 per step.
constexpr int kTopLineHeight = 550;
constexpr int kHeightPerStep = 50;

struct LengthLook {
  // From the left edge of the head or rest to the next entry, in staff
  // spaces: as engravers space durations, it grows by about a third with
  // each doubling of the length.
  double space;
  Symbol head;
  bool stem;
  bool flag;
  bool dotted;
  Symbol rest;
  int rest_step;  // the line the rest's origin lies on
};

// Indexed like kLengths.
constexpr std::array<LengthLook, kLengths.size()> kLengthLooks = {{
    {2.2, Symbol::kBlackHead, true, true, false, Symbol::kEighthRest, kMiddleLineStep},
    {3.0, Symbol::kBlackHead, true, false, false, Symbol::kQuarterRest, kMiddleLineStep},
    {3.5, Symbol::kBlackHead, true, false, true, Symbol::kQuarterRest, kMiddleLineStep},
    {4.0, Symbol::kHalfHead, true, false, false, Symbol::kHalfRest, kMiddleLineStep},
    {4.7, Symbol::kHalfHead, true, false, true, Symbol::kHalfRest, kMiddleLineStep},
    {5.5, Symbol::kWholeHead, false, false, false, Symbol::kWholeRest, kFourthLineStep},
}};
// A length the vocabulary does not know is drawn as this one.
constexpr std::size_t kQuarterLength = 1;

// The upper digit of each time signature, indexed like kTimeSignatures;
// the lower one is a 4 for all.
constexpr std::array<Symbol, kTimeSignatures.size()> kUpperDigits = {
    Symbol::kDigit4, Symbol::kDigit3, Symbol::kDigit5};

// How one entry is drawn.
struct EntryLook {
  Symbol symbol = Symbol::kBlackHead;  // the head or the rest
  bool rest = false;
  // The head's centre, or the line the rest's origin lies on.
  int step = kMiddleLineStep;
  bool sharp = false;
  bool stem = false;
  bool flag = false;
  bool dotted = false;
  double space = 0;
  Tint tint = Tint::kNormal;

  bool stem_up() const { return step > kMiddleLineStep; }
};

EntryLook LookOf(const Entry& entry, Tint tint) {
  const auto length = LengthIndex(entry.length);
  const LengthLook& by_length =
      kLengthLooks[length ? static_cast<std::size_t>(*length) : kQuarterLength];
  EntryLook look;
  look.dotted = by_length.dotted;
  look.space = by_length.space;
  look.tint = tint;
  if (entry.pitch == kRestWord) {
    look.rest = true;
    look.symbol = by_length.rest;
    look.step = by_length.rest_step;
    return look;
  }
  look.symbol = by_length.head;
  look.stem = by_length.stem;
  look.flag = by_length.flag;
  if (PitchStep(entry.pitch)) {
    look.step = (kTopLineHeight - StaffHeight(entry.pitch)) / kHeightPerStep;
    look.sharp = entry.pitch.ends_with("is");
  } else {
    // Whatever its length, an unknown pitch stands out the same way; it
    // keeps its length's room, dot and flag.
    look.symbol = Symbol::kBlackHead;
    look.stem = true;
  }
  return look;
}

// ---- An entry's geometry, in staff spaces from its head's or rest's
// origin ----

double SharpRoom(const EntryLook& look) {
  return look.sharp ? BoxOf(Symbol::kSharp).width() + kSharpGap : 0;
}

// The stem's centre line: its outer edge flush with the head's side.
double StemX(const EntryLook& look) {
  return look.stem_up() ? BoxOf(look.symbol).right - kStemThickness / 2 : kStemThickness / 2;
}

Symbol FlagOf(const EntryLook& look) {
  return look.stem_up() ? Symbol::kFlagUp : Symbol::kFlagDown;
}

double DotX(const EntryLook& look) {
  return BoxOf(look.symbol).right + kDotGap - BoxOf(Symbol::kDot).left;
}

// A dot belongs in a space: a note on a line has it in the space above.
int DotStep(const EntryLook& look) {
  if (look.rest) return kRestDotStep;
  return look.step % 2 == 0 ? look.step - 1 : look.step;
}

double InkRight(const EntryLook& look) {
  double right = BoxOf(look.symbol).right;
  if (look.dotted) right = DotX(look) + BoxOf(Symbol::kDot).right;
  if (look.flag) right = std::max(right, StemX(look) + BoxOf(FlagOf(look)).right);
  return right;
}

// The room the entry takes when the system is not stretched: its sharp in
// front, then its duration's space, widened where its dot or flag would
// otherwise come too close to the next entry.
double NaturalWidth(const EntryLook& look) {
  return SharpRoom(look) + std::max(look.space, InkRight(look) + kMinimumGap);
}

// ---- Drawing ----

struct Extent {
  double left, top, right, bottom;

  void Include(const Extent& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
  }
};

Extent ExtentAt(Symbol symbol, double x, double y) {
  const SymbolBox& box = BoxOf(symbol);
  return {x + box.left, y + box.top, x + box.right, y + box.bottom};
}

// Draws one system's elements on its page. Positions are in staff spaces,
// x from the left margin and y down from the staff's top line.
class StaffPen {
 public:
  StaffPen(Page& page, double top_line) : page_(page), top_line_(top_line) {}

  void Draw(Symbol symbol, double x, double y, Tint tint) {
    page_.symbols.push_back({symbol, PointX(x), PointY(y), kPageStaffSpace, tint});
  }

  void Line(double x1, double y1, double x2, double y2, double thickness, Tint tint) {
    page_.lines.push_back(
        {PointX(x1), PointY(y1), PointX(x2), PointY(y2), thickness * kPageStaffSpace, tint});
  }

  void BarLine(double x, double thickness) {
    Line(x, 0, x, kBottomLineStep / 2.0, thickness, Tint::kNormal);
  }

  PlacedEntry Placed(int page_index, const Extent& extent) const {
    return {page_index, PointX(extent.left), PointY(extent.top), PointX(extent.right),
            PointY(extent.bottom)};
  }

 private:
  static double PointX(double x) { return kPageSideMargin + x * kPageStaffSpace; }
  double PointY(double y) const { return top_line_ + y * kPageStaffSpace; }

  Page& page_;
  double top_line_;
};

double StepY(int step) { return step / 2.0; }

void DrawLedgerLine(StaffPen& pen, const EntryLook& look, double head_x, int step) {
  // Beside a sharp the line stops short, so as not to cross it.
  const double left = head_x - (look.sharp ? kSharpGap / 2 : kLedgerOverhang);
  const double right = head_x + BoxOf(look.symbol).right + kLedgerOverhang;
  pen.Line(left, StepY(step), right, StepY(step), kLedgerLineThickness, look.tint);
}

// Draws the entry whose room starts at `left`; returns the extent of its
// head or rest with its sharp and dot.
Extent DrawEntry(StaffPen& pen, const EntryLook& look, double left) {
  const double x = left + SharpRoom(look);
  const double y = StepY(look.step);
  pen.Draw(look.symbol, x, y, look.tint);
  Extent extent = ExtentAt(look.symbol, x, y);
  if (look.sharp) {
    const double sharp_x = x - kSharpGap - BoxOf(Symbol::kSharp).right;
    pen.Draw(Symbol::kSharp, sharp_x, y, look.tint);
    extent.Include(ExtentAt(Symbol::kSharp, sharp_x, y));
  }
  if (look.dotted) {
    const double dot_x = x + DotX(look);
    const double dot_y = StepY(DotStep(look));
    pen.Draw(Symbol::kDot, dot_x, dot_y, look.tint);
    extent.Include(ExtentAt(Symbol::kDot, dot_x, dot_y));
  }
  if (look.rest) return extent;

  for (int step = kBottomLineStep + 2; step <= look.step; step += 2) {
    DrawLedgerLine(pen, look, x, step);
  }
  for (int step = kTopLineStep - 2; step >= look.step; step -= 2) {
    DrawLedgerLine(pen, look, x, step);
  }
  if (look.stem) {
    const double stem_x = x + StemX(look);
    const double stem_end = y + (look.stem_up() ? -kStemLength : kStemLength);
    pen.Line(stem_x, y, stem_x, stem_end, kStemThickness, look.tint);
    if (look.flag) pen.Draw(FlagOf(look), stem_x, stem_end, look.tint);
  }
  return extent;
}

void DrawFinalBarLine(StaffPen& pen, double x) {
  pen.BarLine(x, kBarLineThickness);
  pen.BarLine(x + kFinalBarRoom - kThickBarThickness / 2, kThickBarThickness);
}

// ---- Systems ----

// The entries [first, end) of one system.
struct SystemSpan {
  int first;
  int end;
};

// Fills systems greedily with whole bars, `first_room` staff spaces wide
// for the first system and `room` for the others. A bar that does not fit
// an empty system is broken after as many entries as fit, at least one.
std::vector<SystemSpan> BreakIntoSystems(const std::vector<double>& widths,
                                         const std::vector<bool>& ends_bar, double first_room,
                                         double room) {
  const int count = static_cast<int>(widths.size());
  // Prefix sums and the end of the bar each entry is in keep the filling
  // linear even when no entry ends a bar.
  std::vector<double> before(widths.size() + 1, 0.0);
  for (int i = 0; i < count; ++i) before[i + 1] = before[i] + widths[i];
  std::vector<int> bar_end(widths.size());
  for (int i = count - 1; i >= 0; --i) {
    bar_end[i] = ends_bar[i] || i + 1 == count ? i + 1 : bar_end[i + 1];
  }
  // The piece's last entry needs room for the final bar line after it.
  const auto tail = [count](int end) { return end == count ? kFinalBarRoom : 0.0; };

  std::vector<SystemSpan> systems;
  int next = 0;
  while (next < count) {
    const int first = next;
    const double available = systems.empty() ? first_room : room;
    double used = 0;
    while (next < count) {
      const int end = bar_end[next];
      const double gap = next > first ? kAfterBarLine : 0;
      const double bar = gap + before[end] - before[next] + tail(end);
      if (used + bar <= available) {
        used += bar;
        next = end;
        continue;
      }
      if (next == first) {
        do {
          used += widths[next];
          ++next;
        } while (next < end && used + widths[next] + tail(next + 1) <= available);
      }
      break;
    }
    systems.push_back({first, next});
  }
  // An empty document still shows its staff.
  if (systems.empty()) systems.push_back({0, 0});
  return systems;
}

// Where a system stands: its page and the y of its staff's top line.
struct SystemPlace {
  int page;
  double top_line;
};

class SystemPlacer {
 public:
  explicit SystemPlacer(double page_height)
      : first_page_top_(kPageTopMargin + kTitleRoom),
        first_page_count_(CountBetween(first_page_top_, page_height)),
        count_(CountBetween(kPageTopMargin, page_height)) {}

  SystemPlace Place(int system) const {
    if (system < first_page_count_) return At(0, first_page_top_, system);
    const int later = system - first_page_count_;
    return At(1 + later / count_, kPageTopMargin, later % count_);
  }

 private:
  static constexpr double kPitch = kSystemPitch * kPageStaffSpace;

  static int CountBetween(double top, double page_height) {
    const double bottom = page_height - kPageBottomMargin - kPageNumberRoom;
    return std::max(1, static_cast<int>((bottom - top) / kPitch));
  }

  static SystemPlace At(int page, double top, int slot) {
    return {page, top + slot * kPitch + kStaffTopInSystem * kPageStaffSpace};
  }

  double first_page_top_;
  int first_page_count_;
  int count_;
};

void DrawStaff(StaffPen& pen, double right) {
  for (int step = kTopLineStep; step <= kBottomLineStep; step += 2) {
    pen.Line(0, StepY(step), right, StepY(step), kStaffLineThickness, Tint::kNormal);
  }
}

// Each entry's look, its room when not stretched and whether a bar line
// follows it.
struct Spacing {
  std::vector<EntryLook> looks;
  std::vector<double> widths;
  std::vector<bool> ends_bar;
};

Spacing SpacingOf(const ScoreDocument& document, const PageView& view, bool bar_lines) {
  Spacing spacing;
  spacing.looks.reserve(document.entries.size());
  spacing.widths.reserve(document.entries.size());
  spacing.ends_bar.reserve(document.entries.size());
  BarCounter bars(view.beats_per_bar);
  for (std::size_t i = 0; i < document.entries.size(); ++i) {
    const Entry& entry = document.entries[i];
    spacing.looks.push_back(LookOf(entry, EntryTint(IsKnownEntry(entry), static_cast<int>(i), view.selected, view.sounding)));
    spacing.widths.push_back(NaturalWidth(spacing.looks.back()));
    const bool ends_bar = bars.Add(LengthBeats(entry.length)).ends_bar;
    spacing.ends_bar.push_back(bar_lines && ends_bar);
  }
  return spacing;
}

// What stands at the start of a system, in staff spaces from the left
// margin, and where its entries may reach.
struct SystemColumns {
  double staff_right;
  // A bar line ending a stretched system stands flush with the staff's end.
  double content_right;
  double digits_x;
  double first_system_start;  // the first entry, after the time signature
  double start;               // the first entry of the other systems
};

SystemColumns ColumnsOf(double page_width, bool time_signature) {
  SystemColumns columns;
  columns.staff_right = (page_width - 2 * kPageSideMargin) / kPageStaffSpace;
  columns.content_right = columns.staff_right - kBarLineThickness / 2;
  const double clef_right = kClefLeft + BoxOf(Symbol::kTrebleClef).width();
  columns.digits_x = clef_right + kClefToDigits;
  columns.start = clef_right + kBeforeFirstEntry;
  columns.first_system_start =
      time_signature ? columns.digits_x + BoxOf(Symbol::kDigit4).width() + kBeforeFirstEntry
                     : columns.start;
  return columns;
}

// Draws system `index` with its entries `span`, and places the entries.
void DrawSystem(const Spacing& spacing, const SystemColumns& columns, std::optional<int> signature,
                std::size_t index, SystemSpan span, StaffPen& pen, int page,
                std::vector<PlacedEntry>& placed) {
  const int count = static_cast<int>(spacing.widths.size());
  const double left = index == 0 ? columns.first_system_start : columns.start;
  double natural = 0;
  int inner_bar_lines = 0;
  for (int i = span.first; i < span.end; ++i) {
    natural += spacing.widths[i];
    if (spacing.ends_bar[i] && i + 1 < span.end) ++inner_bar_lines;
  }
  const double gaps = inner_bar_lines * kAfterBarLine;
  const bool last = span.end == count;
  const double stretch = last ? 1.0 : (columns.content_right - left - gaps) / natural;
  // The last staff ends with its content, unless there is none.
  const double final_room = signature ? kFinalBarRoom : 0.0;
  DrawStaff(pen, last && count > 0 ? left + natural + gaps + final_room : columns.staff_right);

  pen.Draw(Symbol::kTrebleClef, kClefLeft, StepY(kGLineStep), Tint::kNormal);
  if (index == 0 && signature) {
    pen.Draw(kUpperDigits[static_cast<std::size_t>(*signature)], columns.digits_x,
             StepY(kUpperDigitStep), Tint::kNormal);
    pen.Draw(Symbol::kDigit4, columns.digits_x, StepY(kLowerDigitStep), Tint::kNormal);
  }

  double x = left;
  for (int i = span.first; i < span.end; ++i) {
    placed.push_back(pen.Placed(page, DrawEntry(pen, spacing.looks[i], x)));
    x += spacing.widths[i] * stretch;
    if (i + 1 == count) {
      if (signature) DrawFinalBarLine(pen, x);
    } else if (spacing.ends_bar[i]) {
      pen.BarLine(x, kBarLineThickness);
      x += kAfterBarLine;
    }
  }
}

}  // namespace

PagePicture LayoutPages(const ScoreDocument& document, const PageView& view) {
  PagePicture picture;
  const auto signature = TimeSignatureIndex(document.time_signature);
  const Spacing spacing = SpacingOf(document, view, signature.has_value());
  const SystemColumns columns = ColumnsOf(picture.page_width, signature.has_value());
  const std::vector<SystemSpan> systems = BreakIntoSystems(
      spacing.widths, spacing.ends_bar, columns.content_right - columns.first_system_start,
      columns.content_right - columns.start);

  const SystemPlacer placer(picture.page_height);
  const int last_page = placer.Place(static_cast<int>(systems.size()) - 1).page;
  picture.pages.resize(static_cast<std::size_t>(last_page) + 1);
  picture.entries.reserve(document.entries.size());
  for (std::size_t s = 0; s < systems.size(); ++s) {
    const SystemPlace place = placer.Place(static_cast<int>(s));
    StaffPen pen(picture.pages[static_cast<std::size_t>(place.page)], place.top_line);
    DrawSystem(spacing, columns, signature, s, systems[s], pen, place.page, picture.entries);
  }

  const double middle = picture.page_width / 2;
  picture.title = view.title;
  if (!view.title.empty()) {
    picture.pages.front().texts.push_back(
        {view.title, middle, kPageTopMargin + kTitleSize, kTitleSize});
  }
  const std::string pages = std::to_string(picture.pages.size());
  for (std::size_t p = 0; p < picture.pages.size(); ++p) {
    picture.pages[p].texts.push_back({std::to_string(p + 1) + "/" + pages, middle,
                                      picture.page_height - kPageBottomMargin, kPageNumberSize});
  }
  return picture;
}

}  // namespace melira
