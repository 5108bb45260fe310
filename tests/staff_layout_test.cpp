/*
 * Gives small scores and a StaffView to LayoutStaff and checks the StaffPicture that comes back,
 * in twips: pictures, dots, ledger lines, bar lines, texts and tints. Elements are found by slot.
 * An entry at visible position t, counted from 1, has slot t in dots and ledger_lines, t + 2 in
 * pictures and t + 5 in staff_and_bar_lines, and the expected numbers are built on that. The
 * closing tests go the other way, from a mouse x back to the index of an entry through EntryUnder.
 */
#include "display/staff_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/test_scores.h"

namespace melira {
namespace {

using testing::ScoreOf;

// In twips. Column 25 ends at 500 * 25 + 700 = 13200 and fits; column 26 would need 13700.
constexpr int kDefaultWidth = 13500;

// Every entry a "G" of the given length.
ScoreDocument ScoreOfLengths(std::string time_signature, const std::vector<std::string>& lengths) {
  std::vector<Entry> entries;
  // One pitch throughout, so that only the lengths can make a difference to the bars.
  for (const auto& length : lengths) entries.push_back({"G", length});
  return ScoreOf(std::move(time_signature), std::move(entries));
}

// first_visible is an entry index from 0: with 2, the third entry stands at visible position 1.
// The sounding entry and first_position keep the defaults of StaffView; tests that need them set
// them afterwards.
StaffView ViewOf(int first_visible, int width = kDefaultWidth,
                 std::optional<int> selected = std::nullopt) {
  StaffView view;
  view.first_visible = first_visible;
  view.width_twips = width;
  view.selected = selected;
  return view;
}

// Visible positions that have a bar line after them.
std::vector<int> BarsAfter(const StaffPicture& staff) {
  std::vector<int> positions;
  // Slots 1 to 5 are the staff lines, so bar lines begin at slot 6: the one after position 4 is
  // slot 9. A drawn entry has its slot even when no bar follows it, hence the check of Visible.
  for (int slot = 6; slot <= staff.staff_and_bar_lines.UpperBound(); ++slot) {
    if (staff.staff_and_bar_lines[slot].Visible) positions.push_back(slot - 5);
  }
  return positions;
}

// ---- The staff, the clef and the time signature ----

TEST(StaffLayout, StaffLinesSpanTheWidthAndTheClefStandsAtTheLeft) {
  for (const int width : {kDefaultWidth, 3000, 57600}) {
    const StaffPicture staff = LayoutStaff(ScoreOf("4/4", {}), ViewOf(0, width));
    // With no entries there is nothing past the five staff lines. Asserted, since the loop below
    // reads these slots.
    ASSERT_EQ(staff.staff_and_bar_lines.UpperBound(), 5) << width;
    for (int k = 1; k <= 5; ++k) {
      const LineElement& line = staff.staff_and_bar_lines[k];
      EXPECT_TRUE(line.Visible);
      EXPECT_EQ(line.X1, 0);
      EXPECT_EQ(line.X2, width);
      // The lines run from y 600 to 1000, the same span the bar lines cover.
      EXPECT_EQ(line.Y1, 500 + 100 * k);
      EXPECT_EQ(line.Y2, 500 + 100 * k);
    }
    ASSERT_EQ(staff.clef.UpperBound(), 1);
    EXPECT_TRUE(staff.clef[1].Visible);
    EXPECT_EQ(staff.clef[1].Left, 0);
    EXPECT_EQ(staff.clef[1].Top, 470);
    EXPECT_EQ(staff.clef[1].Picture, PictureId::kClef);
  }
}

struct TimeSignatureCase {
  const char* name;
  std::string text;
  // Empty when the line has no picture of its own; slot 1 must then be hidden and hold no picture
  // at all.
  std::optional<PictureId> picture;
  // Two numbers for a meter without a picture, one warning for a line that is no meter, nothing
  // for an empty line or when there is a picture.
  std::vector<TextElement> texts;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of its raw contents.
void PrintTo(const TimeSignatureCase& c, std::ostream* os) { *os << c.name; }

class TimeSignatureLook : public ::testing::TestWithParam<TimeSignatureCase> {};

// An unknown line and the empty start window once showed a second clef
// where the time signature stands: the slot's template is the clef.
TEST_P(TimeSignatureLook, IsItsPictureItsNumbersOrWarningTextNeverAClef) {
  const TimeSignatureCase& c = GetParam();
  const StaffPicture staff = LayoutStaff(ScoreOf(c.text, {{"G", "1"}}), ViewOf(0));
  // The slot is loaded even when it is hidden, and must be before it can be read.
  ASSERT_TRUE(staff.pictures.IsLoaded(1));
  const ImageElement& signature = staff.pictures[1];
  EXPECT_EQ(signature.Visible, c.picture.has_value());
  // Compared for hidden slots too: a clef left in an invisible slot fails here.
  EXPECT_EQ(signature.Picture, c.picture);
  if (c.picture) {
    EXPECT_EQ(signature.Left, 300);
    EXPECT_EQ(signature.Top, 630);
  }
  EXPECT_EQ(staff.texts, c.texts);
}

// Tops of 600 and 800 put one number into each half of the staff, so 6/8 has its 6 above the
// middle line and its 8 below.
TextElement Number(const char* digits, float top) {
  return {245, top, 310, 200, digits, Tint::kNormal};
}
// The text must come through whole: the space at the end of "4/4 " is what makes that line
// unknown, and it is expected here as well.
TextElement Warning(const char* text) { return {300, 725, 480, 150, text, Tint::kWarning, false}; }

INSTANTIATE_TEST_SUITE_P(
    StaffLayout, TimeSignatureLook,
    ::testing::Values(
        TimeSignatureCase{"FourFour", "4/4", PictureId::kTakt4, {}},
        TimeSignatureCase{"ThreeFour", "3/4", PictureId::kTakt3, {}},
        TimeSignatureCase{"FiveFour", "5/4", PictureId::kTakt5, {}},
        TimeSignatureCase{"SixEight", "6/8", std::nullopt, {Number("6", 600), Number("8", 800)}},
        TimeSignatureCase{"TwoTwo", "2/2", std::nullopt, {Number("2", 600), Number("2", 800)}},
        TimeSignatureCase{"TwelveEight", "12/8", std::nullopt, {Number("12", 600), Number("8", 800)}},
        TimeSignatureCase{"TrailingSpace", "4/4 ", std::nullopt, {Warning("4/4 ")}},
        TimeSignatureCase{"Letter", "C", std::nullopt, {Warning("C")}},
        // The score's windows-1250 bytes are shown as the letters they are.
        TimeSignatureCase{"CzechWord", "\x9At\xECp\xE1n", std::nullopt, {Warning("štěpán")}},
        TimeSignatureCase{"Empty", "", std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Which slots a layout loads ----

struct SlotCase {
  const char* name;
  int entries;
  int first_visible;
  // The entries from first_visible to the end, and 0 when the view starts at or past it: 5 entries
  // seen from index 2 leave 3.
  int drawn;
};

class SlotPlan : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotPlan, LoadsOneSlotOfEachArrayPerDrawnEntryAndNothingPastTheDocument) {
  const SlotCase& c = GetParam();
  const StaffPicture staff = LayoutStaff(
      ScoreOfLengths("4/4", std::vector<std::string>(c.entries, "1")), ViewOf(c.first_visible));
  EXPECT_EQ(DrawnColumns(staff), c.drawn);
  // Slot 1 is the time signature and position t has slot t + 2, so three entries end at slot 5.
  // With none drawn, the array stops at the signature.
  EXPECT_EQ(staff.pictures.UpperBound(), c.drawn == 0 ? 1 : 2 + c.drawn);
  EXPECT_EQ(staff.staff_and_bar_lines.UpperBound(), 5 + c.drawn);
  EXPECT_EQ(staff.ledger_lines.UpperBound(), c.drawn);
  EXPECT_EQ(staff.dots.UpperBound(), c.drawn);
  // Slot 2 lies between the signature and the first entry and stays unloaded, even when the upper
  // bound is beyond it. Code that walks the pictures has to ask IsLoaded first.
  EXPECT_FALSE(staff.pictures.IsLoaded(2));
}

INSTANTIATE_TEST_SUITE_P(StaffLayout, SlotPlan,
                         ::testing::Values(SlotCase{"Empty", 0, 0, 0}, SlotCase{"One", 1, 0, 1},
                                           SlotCase{"Five", 5, 0, 5},
                                           SlotCase{"ScrolledToTheThird", 5, 2, 3},
                                           SlotCase{"ScrolledJustPastTheEnd", 2, 2, 0},
                                           SlotCase{"ScrolledFarPastTheEnd", 2, 5, 0},
                                           SlotCase{"EmptyScrolledAway", 0, 200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- One entry at visible position t = 2 ----

struct PlacementCase {
  const char* name;
  Entry entry;
  std::optional<PictureId> picture;
  // Follows from the heights of StaffHeight and RestOffset. A stem-up picture stands at 830 less
  // the height, C at 830 - 50 = 780; stem-down and whole notes at 1100 less it, cis at 1100 - 400
  // = 700. A rest stands at 830 less its offset, so the half rest with -20 is at 850.
  float top;
  // The dot's Left relative to the picture's, and its Top; no dot if top<0.
  float dot_left_offset;
  // For a note 1100 less its height, whichever way the stem points: C at 1050, h at 1100 - 700 =
  // 400. Both dotted rests have it at 830, whatever their own top.
  float dot_top;
  // y of the ledger line; none if 0.
  float ledger_y;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PutsPictureDotAndLedgerLineWhereTheyBelong) {
  const PlacementCase& c = GetParam();
  // The E in front gives the tested entry index 1 but position 2, and its column 500 twips more
  // than the first.
  const StaffPicture staff = LayoutStaff(ScoreOf("4/4", {{"E", "1"}, c.entry}), ViewOf(0));
  constexpr int t = 2;
  const ImageElement& picture = staff.pictures[t + 2];
  EXPECT_TRUE(picture.Visible);
  EXPECT_EQ(picture.Left, 500 * t + 400);
  EXPECT_EQ(picture.Top, c.top);
  EXPECT_EQ(picture.Picture, c.picture);

  const DotElement& dot = staff.dots[t];
  EXPECT_EQ(dot.Visible, c.dot_top >= 0);
  // Where a hidden dot lies is left open; the same goes for a hidden ledger line below.
  if (dot.Visible) {
    EXPECT_EQ(dot.Left, 500 * t + 400 + c.dot_left_offset);
    EXPECT_EQ(dot.Top, c.dot_top);
  }

  // C and Cis have their line at 1100, one line's distance below the staff; a, ais and h have it
  // at 500, the same distance above. It reaches from 50 left of the picture's Left to 250 right of
  // it.
  const LineElement& ledger = staff.ledger_lines[t];
  EXPECT_EQ(ledger.Visible, c.ledger_y != 0);
  if (ledger.Visible) {
    EXPECT_EQ(ledger.X1, 500 * t + 350);
    EXPECT_EQ(ledger.X2, 500 * t + 650);
    EXPECT_EQ(ledger.Y1, c.ledger_y);
    EXPECT_EQ(ledger.Y2, c.ledger_y);
  }
}

// An entry outside the vocabulary is still placed. An unknown length leaves the clef as the
// picture, but the pitch goes on deciding the place: G with length 8 stands at 830 - 250 = 580. An
// unknown pitch has height 0 and so stands at the bare base, 830 or 1100.
INSTANTIATE_TEST_SUITE_P(
    StaffLayout, Placement,
    ::testing::Values(
        PlacementCase{"DottedLowC", {"C", "1,5"}, PictureId::kNotaNahoru1, 780, 150, 1050, 1100},
        PlacementCase{"HighWholeA", {"a", "4"}, PictureId::kNota4, 450, 0, -1, 500},
        PlacementCase{"LowHalfCis", {"Cis", "2"}, PictureId::kNotaKrizekNahoru2, 780, 0, -1, 1100},
        PlacementCase{"HighHalfCis", {"cis", "2"}, PictureId::kNotaKrizekDolu2, 700, 0, -1, 0},
        PlacementCase{"EighthH", {"H", "0,5"}, PictureId::kNotaNahoru0, 480, 0, -1, 0},
        PlacementCase{"EighthD", {"D", "0,5"}, PictureId::kNotaNahoru0, 730, 0, -1, 0},
        PlacementCase{"DottedHighH", {"h", "3"}, PictureId::kNotaDolu2, 400, 150, 400, 500},
        PlacementCase{"HighEighthAis", {"ais", "0,5"}, PictureId::kNotaKrizekDolu0, 450, 0, -1, 500},
        PlacementCase{"DottedHalfRest", {"pomlka", "3"}, PictureId::kPomlka2, 850, 200, 830, 0},
        PlacementCase{"DottedQuarterRest", {"pomlka", "1,5"}, PictureId::kPomlka1, 730, 200, 830, 0},
        PlacementCase{"WholeRest", {"pomlka", "4"}, PictureId::kPomlka4, 800, 0, -1, 0},
        PlacementCase{"EighthRest", {"pomlka", "0,5"}, PictureId::kPomlka0, 730, 0, -1, 0},
        // Whole notes of the lower octave stand where their head belongs, at
        // the base they share with the stem-down pictures.
        PlacementCase{"LowWholeC", {"C", "4"}, PictureId::kNota4, 1050, 0, -1, 1100},
        PlacementCase{"LowWholeFis", {"Fis", "4"}, PictureId::kNotaKrizek4, 900, 0, -1, 0},
        // Texts outside the vocabulary follow the general rules.
        PlacementCase{"CapitalPomlkaIsASharpNote", {"Pomlka", "1"}, PictureId::kNotaKrizekNahoru1,
                      830, 0, -1, 0},
        PlacementCase{"EmptyPitchIsNaturalStemDown", {"", "1"}, PictureId::kNotaDolu1, 1100, 0, -1, 0},
        PlacementCase{"CzechCapitalPointsStemUp", {"\xC8", "2"}, PictureId::kNotaNahoru2, 830, 0, -1, 0},
        PlacementCase{"UnknownLengthKeepsClef", {"G", "8"}, PictureId::kClef, 580, 0, -1, 0},
        PlacementCase{"TextLengthKeepsClef", {"a", "x"}, PictureId::kClef, 450, 0, -1, 500},
        PlacementCase{"RestOfUnknownLength", {"pomlka", "1.5"}, PictureId::kClef, 830, 0, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Tints ----

struct TintCase {
  const char* name;
  Entry entry;
  bool selected;
  Tint tint;
  // Last and with a default, so that only the cases with a playing melody have to give it.
  bool sounding = false;
};

class EntryTint : public ::testing::TestWithParam<TintCase> {};

TEST_P(EntryTint, ColoursTheEntrysPictureDotAndLedgerLineAndNothingElse) {
  const TintCase& c = GetParam();
  // The entry is index 1 at visible position 2, so that an index taken for
  // a position shows.
  StaffView view = ViewOf(0, kDefaultWidth, c.selected ? std::optional<int>(1) : std::nullopt);
  if (c.sounding) view.sounding = 1;
  // The neighbours are plain known notes, and the F has a dot of its own, so a tint that spills
  // over to either side is seen.
  const StaffPicture staff = LayoutStaff(ScoreOf("4/4", {{"E", "1"}, c.entry, {"F", "1,5"}}), view);
  ASSERT_EQ(DrawnColumns(staff), 3);
  EXPECT_EQ(staff.pictures[4].tint, c.tint);
  // Guards the two checks below: a case with neither dot nor ledger line would pass them without
  // comparing anything.
  ASSERT_TRUE(staff.dots[2].Visible || staff.ledger_lines[2].Visible);
  if (staff.dots[2].Visible) {
    EXPECT_EQ(staff.dots[2].tint, c.tint);
  }
  if (staff.ledger_lines[2].Visible) {
    EXPECT_EQ(staff.ledger_lines[2].tint, c.tint);
  }

  // Of the pictures, slot 1 is the time signature, 3 the E before the tested entry and 5 the F
  // after it.
  EXPECT_EQ(staff.pictures[1].tint, Tint::kNormal);
  EXPECT_EQ(staff.clef[1].tint, Tint::kNormal);
  EXPECT_EQ(staff.pictures[3].tint, Tint::kNormal);
  EXPECT_EQ(staff.pictures[5].tint, Tint::kNormal);
  EXPECT_EQ(staff.dots[3].tint, Tint::kNormal);
  // Takes in the slots of the bar lines, 6 to 8, along with the staff lines.
  for (int slot = 1; slot <= staff.staff_and_bar_lines.UpperBound(); ++slot) {
    EXPECT_EQ(staff.staff_and_bar_lines[slot].tint, Tint::kNormal) << slot;
  }
}

// One unknown half is enough for a warning: X with a good length, or a with length 8. Where
// several tints apply, sounding wins over selected, and selected over the warning.
INSTANTIATE_TEST_SUITE_P(
    StaffLayout, EntryTint,
    ::testing::Values(TintCase{"KnownNote", {"C", "1,5"}, false, Tint::kNormal},
                      TintCase{"KnownRest", {"pomlka", "1,5"}, false, Tint::kNormal},
                      TintCase{"SelectedNote", {"C", "1,5"}, true, Tint::kSelected},
                      TintCase{"SelectedRest", {"pomlka", "3"}, true, Tint::kSelected},
                      TintCase{"UnknownPitch", {"X", "1,5"}, false, Tint::kWarning},
                      TintCase{"CapitalRestWord", {"Pomlka", "3"}, false, Tint::kWarning},
                      TintCase{"UnknownLength", {"a", "8"}, false, Tint::kWarning},
                      TintCase{"LengthWithDecimalPoint", {"C", "1.5"}, false, Tint::kWarning},
                      // The selection must show even on an entry that warns.
                      TintCase{"SelectedUnknownEntry", {"a", "8"}, true, Tint::kSelected},
                      // While the melody plays, the sounding entry shows over both.
                      TintCase{"SoundingRest", {"pomlka", "1,5"}, false, Tint::kSounding, true},
                      TintCase{"SoundingSelectedUnknownEntry", {"a", "8"}, true, Tint::kSounding, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Bar lines ----

struct BarCase {
  const char* name;
  std::string time_signature;
  // Beats as a score writes them, with a decimal comma; 1 is a quarter note.
  std::vector<std::string> lengths;
  int first_visible;
  // Visible positions, not entry indexes, so scrolling shifts them: the bar after the fourth entry
  // is after 4 unscrolled and after 3 when scrolled by one.
  std::vector<int> bars_after;
};

class BarLines : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarLines, FollowTheExactBeatsCountedFromTheFirstEntry) {
  const BarCase& c = GetParam();
  const StaffPicture staff = LayoutStaff(ScoreOfLengths(c.time_signature, c.lengths),
                                         ViewOf(c.first_visible));
  EXPECT_EQ(BarsAfter(staff), c.bars_after);
  // The editor keeps the bars and says where the view starts: the same.
  const ScoreDocument document = ScoreOfLengths(c.time_signature, c.lengths);
  // Where in its bar each entry starts, counted from the start of the document. A view that is
  // given the position of its first entry must lead to the same bars as one that leaves it to the
  // layout.
  const std::vector<BarPosition> positions = BarPositions(document);
  StaffView kept = ViewOf(c.first_visible);
  // Past the last entry there is no position to hand over, and first_position stays at its
  // default.
  if (c.first_visible < static_cast<int>(positions.size())) {
    kept.first_position = positions[static_cast<std::size_t>(c.first_visible)];
  }
  EXPECT_EQ(BarsAfter(LayoutStaff(document, kept)), c.bars_after);
  for (const int t : BarsAfter(staff)) {
    const LineElement& bar = staff.staff_and_bar_lines[t + 5];
    // Right of the note and short of the next one: after position 4 the bar is at 2700, between
    // pictures whose Left is 2400 and 2900.
    EXPECT_EQ(bar.X1, 500 * t + 700);
    EXPECT_EQ(bar.X2, bar.X1);
    EXPECT_EQ(bar.Y1, 600);
    EXPECT_EQ(bar.Y2, 1000);
  }
}

// A bar holds numerator * 4 / denominator beats: 3 for 6/8, 4 for 2/2, 1.5 for 3/8. The bar line
// comes after the entry that reaches or passes this sum, and the count then starts again from 0.
// In OvershootDropped 3 + 3 = 6 closes the first bar and the 2 beats too many are lost, so 3 + 1
// closes the next after entry 4; carried over, they would have closed it after entry 3.
INSTANTIATE_TEST_SUITE_P(
    StaffLayout, BarLines,
    ::testing::Values(
        BarCase{"FourFourQuarters", "4/4", {"1", "1", "1", "1", "1"}, 0, {4}},
        // Scrolling moves the notes under the bar lines, not the bars.
        BarCase{"ScrolledByOne", "4/4", {"1", "1", "1", "1", "1"}, 1, {3}},
        BarCase{"ScrolledIntoTheSecondBar", "4/4", std::vector<std::string>(10, "1"), 5, {3}},
        BarCase{"ScrolledPastAnOvershoot", "4/4", {"3", "3", "1", "1", "1", "1"}, 2, {4}},
        BarCase{"OvershootDropped", "4/4", {"3", "3", "3", "1"}, 0, {2, 4}},
        BarCase{"EightEighths", "4/4", std::vector<std::string>(8, "0,5"), 0, {8}},
        BarCase{"ThreeFour", "3/4", {"2", "1", "1,5", "1,5", "1"}, 0, {2, 4}},
        BarCase{"FiveFour", "5/4", {"4", "1", "4", "0,5", "0,5"}, 0, {2, 5}},
        // Meters without a picture get their bars: once none, or one after
        // every entry.
        BarCase{"SixEightBarsEveryThreeBeats", "6/8", {"1,5", "1,5", "1", "0,5", "1,5"}, 0, {2, 5}},
        BarCase{"TwoTwoBarsEveryFourBeats", "2/2", {"2", "1", "1", "4"}, 0, {3, 4}},
        BarCase{"ScrolledThreeEight", "3/8", {"0,5", "1", "1,5", "0,5", "1"}, 2, {1, 3}},
        // A line with no meter once put a bar line after every entry.
        BarCase{"UnknownLineHasNoBars", "C", {"1", "0,5", "4", "4"}, 0, {}},
        BarCase{"ScrolledUnknownLineHasNoBars", "4/4 ", {"4", "4", "4", "4"}, 2, {}},
        BarCase{"EmptyLineHasNoBars", "", {"4", "4"}, 0, {}},
        BarCase{"UnknownLengthsCountTheirValue", "4/4", {"2,5", "1,5", "0,25"}, 0, {2}},
        BarCase{"TextLengthCountsNothing", "4/4", {"x", "2", "", "2"}, 0, {4}},
        BarCase{"NegativeLengthPutsTheBarOff", "4/4", {"2", "-1", "2", "1"}, 0, {4}},
        // Summed in single precision these fall short of the bar, in double
        // precision the second set does.
        BarCase{"TenthsMeetTheBarExactly", "3/4", {"0,1", "2,1", "0,8", "1"}, 0, {3}},
        BarCase{"TenthsShortInDoubleMeetTheBar", "3/4", {"0,3", "2,3", "0,4", "1"}, 0, {3}},
        // "+-1" is not -1 nor 1, "1e2" not 100.
        BarCase{"MalformedNumbersCountNothing", "4/4", {"1", "+-1", "2", "1", "1e2"}, 0, {4}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- How many columns a layout places ----

TEST(StaffLayout, PlacesSixtyFourColumnsOrAsManyAsTheStaffShows) {
  struct Case {
    int width;
    int entries;
    int first_visible;
    int placed;
  };
  // A narrow staff still gets 64 columns, and a wide one as many as begin inside it. The entries
  // that are left limit both: 100 entries seen from index 59 leave 41.
  for (const Case& c : {Case{kDefaultWidth, 100, 0, 64}, Case{kDefaultWidth, 100, 59, 41},
                        // 500 * 114 + 350 = 57350 starts inside, 57850 would not.
                        Case{3840 * 15, 200, 0, 114}, Case{3840 * 15, 20000, 18999, 114},
                        Case{100, 70, 0, 64}}) {
    const StaffPicture staff =
        LayoutStaff(ScoreOfLengths("4/4", std::vector<std::string>(c.entries, "1")),
                    ViewOf(c.first_visible, c.width));
    EXPECT_EQ(DrawnColumns(staff), c.placed) << c.width << " " << c.first_visible;
    // ColumnsPlaced knows the width only, not the score, so it answers 64 even where just 41
    // entries remain; hence the max.
    EXPECT_EQ(ColumnsPlaced(c.width), std::max(c.placed, 64)) << c.width;
    const int t = c.placed;
    EXPECT_EQ(staff.pictures[t + 2].Left, 500 * t + 400);
  }
  // Position 64 stands where it always did.
  const StaffPicture staff =
      LayoutStaff(ScoreOfLengths("4/4", std::vector<std::string>(64, "4")), ViewOf(0));
  EXPECT_EQ(staff.pictures[66].Left, 32400);
  // Each length of 4 fills a 4/4 bar, so there is a bar line after position 64 too, in slot 64 +
  // 5, at 500 * 64 + 700.
  EXPECT_EQ(staff.staff_and_bar_lines[69].X1, 32700);
}

// The right edge counts as inside: 13200 holds 25 columns, one twip less holds 24. The result
// never drops below 1, not even for a width of zero or less, so a caller can page by it and still
// move.
TEST(StaffLayout, ColumnsInViewCountsColumnsWhoseBarLineFits) {
  struct Case {
    int width;
    int columns;
  };
  // Column t ends with its bar line at 500 * t + 700.
  for (const Case& c : {Case{kDefaultWidth, 25}, Case{13200, 25}, Case{13199, 24},
                        Case{1200, 1}, Case{0, 1}, Case{-5000, 1}}) {
    EXPECT_EQ(ColumnsInView(c.width), c.columns) << c.width;
  }
}

// ---- Which entry a mouse release lands on ----

struct HitCase {
  const char* name;
  float x;
  int entries;
  int first_visible;
  // An index into the document, with the scrolling added: x 900 is position 1, which is entry 0
  // unscrolled and entry 3 when the view starts at 3. Empty when no drawn entry is there.
  std::optional<int> index;
};

class MouseColumn : public ::testing::TestWithParam<HitCase> {};

TEST_P(MouseColumn, FindsTheDrawnEntryUnderX) {
  const HitCase& c = GetParam();
  const StaffView view = ViewOf(c.first_visible);
  // The picture and the lookup get the same view; with two different ones the column found would
  // be counted from the wrong entry.
  const StaffPicture staff =
      LayoutStaff(ScoreOfLengths("4/4", std::vector<std::string>(c.entries, "1")), view);
  EXPECT_EQ(EntryUnder(c.x, view, staff), c.index) << c.x;
}

// Compares false with every number, so a check that only looks for x being too small or too large
// would let it pass.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The expected column is (x - 400) / 500 rounded to the nearest whole number, with halves going to
// the even one. So 1150 gives 1.5, column 2, index 1; 1650 gives 2.5, again column 2; and 650
// gives 0.5, column 0, which is no entry. 650.1 is just over the half and hits column 1. With ten
// entries 5650.1 rounds to column 11, one too many.
INSTANTIATE_TEST_SUITE_P(
    StaffLayout, MouseColumn,
    ::testing::Values(HitCase{"FirstColumnCentre", 900, 10, 0, 0},
                      HitCase{"HalfWayRoundsToEvenUp", 1150, 10, 0, 1},
                      HitCase{"HalfWayRoundsToEvenDown", 1650, 10, 0, 1},
                      HitCase{"JustBeforeHalfWay", 1149, 10, 0, 0},
                      HitCase{"JustPastTheFirstHalfWay", 650.1f, 10, 0, 0},
                      HitCase{"LastColumn", 5400, 10, 0, 9},
                      HitCase{"ScrolledFirstColumn", 900, 10, 3, 3},
                      HitCase{"ScrolledFourthColumn", 2400, 10, 3, 6},
                      // Left of the first drawn column: the entry before
                      // first_visible is out of view.
                      HitCase{"LeftHalfWay", 650, 10, 0, std::nullopt},
                      HitCase{"ColumnZero", 400, 10, 0, std::nullopt},
                      HitCase{"ScrolledLeftHalfWay", 650, 10, 3, std::nullopt},
                      HitCase{"FarLeft", -30000, 10, 0, std::nullopt},
                      // Right of the last drawn entry.
                      HitCase{"PastTheLastEntry", 5650.1f, 10, 0, std::nullopt},
                      HitCase{"PastTheLastScrolledEntry", 4400, 10, 7, std::nullopt},
                      HitCase{"Huge", 1e30f, 10, 0, std::nullopt},
                      HitCase{"NotANumber", kNaN, 10, 0, std::nullopt},
                      HitCase{"EmptyDocument", 900, 0, 0, std::nullopt},
                      HitCase{"ScrolledPastTheDocument", 900, 2, 2, std::nullopt},
                      // The layout draws from entry 0 when asked to start
                      // before it.
                      HitCase{"NegativeFirstVisibleHitsTheEntryDrawnFirst", 900, 10, -3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture built by default has no columns, so even the centre of the first column must find
// nothing.
TEST(StaffLayout, NoEntryIsHitOnAStaffNeverLaidOut) {
  EXPECT_EQ(EntryUnder(900, StaffView{}, StaffPicture{}), std::nullopt);
}

}  // namespace
}  // namespace melira
