/*
 * Draws small scores onto a StaffPicture with a fake picture catalog and reads the elements back,
 * then checks how a mouse x leads back to an entry. Visible position t counts from 1 at
 * FirstVisible and ties the arrays together: its picture is pictures[t + 2], its bar line Line1[t
 * + 5], its ledger line Line2[t] and its dot Shape1[t]. Columns are 500 units apart, with the
 * picture at 500 * t + 400. Drawn does the first draw in its constructor; tests that need a redraw
 * change its score or catalog and call DrawNoty again on the same staff.
 */
#include "display/note_rendering.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "display/staff.h"
#include "tests/fake_catalog.h"
#include "tests/test_scores.h"

namespace melira {
namespace {

using testing::FakeCatalog;
using testing::ScoreOf;

// Columns starting inside this width end at t = 26 (500 * 26 + 350 = 13350), so the minimum of 64
// columns decides how many are placed.
constexpr int kDefaultWidth = 13500;

// Gives every entry the same pitch, so that only lengths, signature and scrolling can change the
// result.
ScoreModel ScoreOfLengths(std::string time_signature, const std::vector<std::string>& lengths,
                          int first_visible = 1) {
  std::vector<NoteRecord> entries;
  for (const auto& length : lengths) entries.push_back({"G", length});
  return ScoreOf(std::move(time_signature), entries, first_visible);
}

// Owns the staff, catalog and score together, so a test can alter one and redraw over what the
// first draw left behind. The score is kept because EntryUnder needs it along with the staff.
struct Drawn {
  StaffPicture staff;
  FakeCatalog catalog;
  ScoreModel score;

  explicit Drawn(ScoreModel drawn_score, int width = kDefaultWidth)
      : score(std::move(drawn_score)) {
    DrawLines(staff, width);
    DrawNoty(score, staff, catalog, width);
  }

  // Visible positions that have a bar line after them.
  std::vector<int> BarsAfter() const {
    std::vector<int> positions;
    // Bar slots start at 6, so slot 9 means a bar after position 4. Entries without a bar still
    // have a slot, which is why Visible decides and not the upper bound.
    for (int slot = 6; slot <= staff.Line1.UpperBound(); ++slot) {
      if (staff.Line1[slot].Visible) positions.push_back(slot - 5);
    }
    return positions;
  }
};

TEST(NoteRendering, UpperBoundsFollowTheSlotPlan) {
  // Picture slot 2 is skipped, hence the jump from 1 with no notes to 2 + n: five notes give
  // pictures up to 7, Line1 up to 10 and the other two up to 5.
  for (const int n : {0, 1, 5}) {
    Drawn drawn(ScoreOfLengths("4/4", std::vector<std::string>(n, "1")));
    EXPECT_EQ(drawn.staff.pictures.UpperBound(), n == 0 ? 1 : 2 + n) << n;
    EXPECT_EQ(drawn.staff.Line1.UpperBound(), 5 + n) << n;
    EXPECT_EQ(drawn.staff.Line2.UpperBound(), n) << n;
    EXPECT_EQ(drawn.staff.Shape1.UpperBound(), n) << n;
    EXPECT_FALSE(drawn.staff.pictures.IsLoaded(2)) << n;
  }
}

TEST(NoteRendering, NothingPastTheScoreAndNeverElementZero) {
  // FirstVisible beyond NoteCount, and FirstVisible 0 with no notes (a file
  // without note lines opened first): only the time signature.
  ScoreModel beyond = ScoreOfLengths("4/4", {"1", "1"}, 3);
  // With FirstVisible and NoteCount both 0, a loop from one through the other would reach element
  // 0. The real note put there would then show up as raised upper bounds.
  ScoreModel empty = ScoreOf("4/4", {}, 0);
  empty.Notes[0] = {"C", "1"};
  ScoreModel never_read;
  never_read.FirstVisible = 200;
  never_read.NoteCount = 0;
  for (const ScoreModel& score : {beyond, empty, never_read}) {
    Drawn drawn(score);
    EXPECT_EQ(drawn.staff.pictures.UpperBound(), 1);
    EXPECT_EQ(drawn.staff.Line1.UpperBound(), 5);
    EXPECT_EQ(drawn.staff.Shape1.UpperBound(), 0);
    EXPECT_EQ(drawn.staff.Line2.UpperBound(), 0);
  }
}

// ---- One entry at visible position t = 2 ----

struct PlacementCase {
  // Becomes part of the test's name, so it must be unique in the suite and free of spaces and
  // punctuation.
  const char* name;
  NoteRecord entry;
  std::optional<PictureId> picture;
  float top;
  // The dot's Left relative to the picture's, and its Top; no dot if top<0.
  float dot_left_offset;
  // Any negative value means no dot; the rows use -1.
  float dot_top;
  // y of the ledger line; none if 0.
  float ledger_y;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PutsPictureDotAndLedgerLineWhereTheyBelong) {
  const PlacementCase& c = GetParam();
  // The plain E fills position 1, so the entry under test lands at t = 2 and a mix-up between slot
  // offsets and positions would show.
  Drawn drawn(ScoreOf("4/4", {{"E", "1"}, c.entry}, 1));
  constexpr int t = 2;
  const ImageElement& picture = drawn.staff.pictures[t + 2];
  EXPECT_TRUE(picture.Visible);
  EXPECT_EQ(picture.Left, 500 * t + 400);
  EXPECT_EQ(picture.Top, c.top);
  EXPECT_EQ(picture.Picture, c.picture);

  const ShapeElement& dot = drawn.staff.Shape1[t];
  // Visibility is compared in both directions, but coordinates only for a shown element, since
  // those of a hidden one carry no meaning here.
  EXPECT_EQ(dot.Visible, c.dot_top >= 0);
  if (dot.Visible) {
    EXPECT_EQ(dot.Left, 500 * t + 400 + c.dot_left_offset);
    EXPECT_EQ(dot.Top, c.dot_top);
  }

  const LineElement& ledger = drawn.staff.Line2[t];
  EXPECT_EQ(ledger.Visible, c.ledger_y != 0);
  if (ledger.Visible) {
    EXPECT_EQ(ledger.X1, 500 * t + 350);
    EXPECT_EQ(ledger.X2, 500 * t + 650);
    EXPECT_EQ(ledger.Y1, c.ledger_y);
    EXPECT_EQ(ledger.Y2, c.ledger_y);
  }
}

// One staff step is 50 units. Stem-up pictures count from C at 780, so H, six steps up, is at 480.
// Stem-down and whole notes count from low C at 1050, so c is at 700 and a at 450. A capital first
// letter selects stem up, and a pitch without a place on the staff stands one step below C: 830
// stem up, 1100 stem down. A note's dot follows the head and not the picture's top, so dotted low
// C has its dot at 1050 though the picture starts at 780. An unknown length changes the picture,
// not the position.
INSTANTIATE_TEST_SUITE_P(
    NoteRendering, Placement,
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

TEST(NoteRendering, MissingPictureFileShowsNothingAndTheRedrawGoesOn) {
  Drawn drawn(ScoreOf("4/4", {{"E", "1"}, {"c", "1,5"}}, 1), kDefaultWidth);
  drawn.catalog.missing = {PictureId::kNotaNahoru1};
  // The first draw had already put kNotaNahoru1 in slot 3, so this redraw must clear the old
  // picture as well as survive the missing one. The second entry proves that drawing continues
  // after the failure, dot included.
  DrawNoty(drawn.score, drawn.staff, drawn.catalog, kDefaultWidth);
  EXPECT_EQ(drawn.staff.pictures[3].Picture, std::nullopt);
  EXPECT_TRUE(drawn.staff.pictures[3].Visible);
  EXPECT_EQ(drawn.staff.pictures[4].Picture, PictureId::kNotaDolu1);
  EXPECT_TRUE(drawn.staff.Shape1[2].Visible);
}

// ---- Bar lines ----

struct BarCase {
  const char* name;
  std::string time_signature;
  std::vector<std::string> lengths;
  int first_visible;
  // Visible positions, not score indexes: ScrolledByOne expects 4 although that entry is the fifth
  // of the score.
  std::vector<int> bars_after;
};

class BarLines : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarLines, FollowTheBeatsCountedFromTheFirstVisibleEntry) {
  const BarCase& c = GetParam();
  Drawn drawn(ScoreOfLengths(c.time_signature, c.lengths, c.first_visible));
  EXPECT_EQ(drawn.BarsAfter(), c.bars_after);
  // The bar stands between columns: at t = 4 it is at 2700, past the ledger line's end at 2650 and
  // before the next picture at 2900.
  for (const int t : drawn.BarsAfter()) {
    const LineElement& bar = drawn.staff.Line1[t + 5];
    EXPECT_EQ(bar.X1, 500 * t + 700);
    EXPECT_EQ(bar.X2, bar.X1);
    EXPECT_EQ(bar.Y1, 600);
    EXPECT_EQ(bar.Y2, 1000);
  }
}

// Beats add up until they reach the bar's count, then start again from zero. In OvershootDropped 3
// + 3 = 6 passes 4 and closes a bar after position 2; the extra 2 is dropped, so 3 + 1 closes the
// next after 4. Carrying the 2 over would put that bar after 3. A numeric length outside the usual
// set counts at its value (2,5 + 1,5 = 4), and a text that is no number counts as 0.
INSTANTIATE_TEST_SUITE_P(
    NoteRendering, BarLines,
    ::testing::Values(
        BarCase{"FourFourQuarters", "4/4", {"1", "1", "1", "1", "1"}, 1, {4}},
        BarCase{"ScrolledByOne", "4/4", {"1", "1", "1", "1", "1"}, 2, {4}},
        BarCase{"OvershootDropped", "4/4", {"3", "3", "3", "1"}, 1, {2, 4}},
        BarCase{"EightEighths", "4/4", std::vector<std::string>(8, "0,5"), 1, {8}},
        BarCase{"ThreeFour", "3/4", {"2", "1", "1,5", "1,5", "1"}, 1, {2, 4}},
        BarCase{"FiveFour", "5/4", {"4", "1", "4", "0,5", "0,5"}, 1, {2, 5}},
        BarCase{"UnknownSignatureBarsEveryEntry", "6/8", {"1", "0,5", "2"}, 1, {1, 2, 3}},
        BarCase{"UnknownLengthsCountTheirValue", "4/4", {"2,5", "1,5", "0,25"}, 1, {2}},
        BarCase{"TextLengthCountsNothing", "4/4", {"x", "2", "", "2"}, 1, {4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NoteRendering, UnknownSignatureKeepsTheBeatOfTheScoreBefore) {
  Drawn drawn(ScoreOfLengths("3/4", {"1"}));
  drawn.score = ScoreOfLengths("2/2", {"1", "1", "1", "1"});
  // Replacing the score also replaced its beat count, so the earlier 3 is put back by hand.
  // DrawNoty must use it for the unknown "2/2": the bar falls after the third quarter. The 6/8
  // case in BarLines sets no such value and gets a bar after every entry.
  drawn.score.BeatsPerBar = 3;
  DrawNoty(drawn.score, drawn.staff, drawn.catalog, kDefaultWidth);
  EXPECT_EQ(drawn.BarsAfter(), (std::vector<int>{3}));
}

// ---- How many columns a redraw places ----

TEST(NoteRendering, PlacesSixtyFourColumnsOrAsManyAsTheWindowShows) {
  struct Case {
    int width;
    int notes;
    int first_visible;
    int placed;
  };
  // The notes left in the score limit the count too: from entry 60 of 100 only 41 remain. The row
  // starting at 19000 checks that a far scroll places no more than an early one, and the width of
  // 100 that a tiny window still gets 64.
  for (const Case& c : {Case{kDefaultWidth, 100, 1, 64}, Case{kDefaultWidth, 100, 60, 41},
                        // 500 * 114 + 350 = 57350 starts inside, 57850 would not.
                        Case{3840 * 15, 200, 1, 114}, Case{3840 * 15, 20000, 19000, 114},
                        Case{100, 70, 1, 64}}) {
    Drawn drawn(ScoreOfLengths("4/4", std::vector<std::string>(c.notes, "1"), c.first_visible),
                c.width);
    EXPECT_EQ(drawn.staff.Shape1.UpperBound(), c.placed) << c.width << " " << c.first_visible;
    const int t = c.placed;
    EXPECT_EQ(drawn.staff.pictures[t + 2].Left, 500 * t + 400);
  }
  // Position 64 stands where it always did.
  Drawn drawn(ScoreOfLengths("4/4", std::vector<std::string>(64, "4")));
  // 500 * 64 + 400 = 32400 for the picture, and 300 further right for the bar line.
  EXPECT_EQ(drawn.staff.pictures[66].Left, 32400);
  EXPECT_EQ(drawn.staff.Line1[69].X1, 32700);
}

// ---- Which entry a mouse release lands on ----

struct HitCase {
  // The index is the entry's place in the score, so position t gives first_visible + t - 1: x =
  // 2400 is position 4, and with first_visible 4 that is entry 7.
  float x;
  int first_visible;
  std::optional<int> index;
};

class MouseColumn : public ::testing::TestWithParam<HitCase> {};

TEST_P(MouseColumn, FindsTheDrawnEntryUnderX) {
  // Ten entries; the window shows all of them from FirstVisible on.
  Drawn drawn(ScoreOfLengths("4/4", std::vector<std::string>(10, "1"), GetParam().first_visible));
  EXPECT_EQ(EntryUnder(GetParam().x, drawn.score, drawn.staff), GetParam().index) << GetParam().x;
}

// The column is the one whose picture Left is nearest, as if (x - 400) / 500 were rounded, with
// ties going to the even number. So 1149 gives 1.498 and column 1, while 1150 (1.5) and 1650 (2.5)
// both give 2. A plain round half up would turn 650 (0.5) into column 1 and 1650 into 3. The 1e30
// and NaN rows need a check before any conversion to int, which is undefined for values an int
// cannot hold.
INSTANTIATE_TEST_SUITE_P(
    NoteRendering, MouseColumn,
    ::testing::Values(HitCase{900, 1, 1}, HitCase{1150, 1, 2}, HitCase{1650, 1, 2},
                      HitCase{1149, 1, 1}, HitCase{650.1f, 1, 1},
                      HitCase{5400, 1, 10}, HitCase{900, 4, 4}, HitCase{2400, 4, 7},
                      // Left of the first drawn column: element 0, or the entry
                      // before FirstVisible, which is out of view.
                      HitCase{650, 1, std::nullopt}, HitCase{400, 1, std::nullopt},
                      HitCase{650, 4, std::nullopt}, HitCase{-30000, 1, std::nullopt},
                      // Right of the last drawn entry.
                      HitCase{5650.1f, 1, std::nullopt}, HitCase{4400, 8, std::nullopt},
                      HitCase{1e30f, 1, std::nullopt},
                      HitCase{std::numeric_limits<float>::quiet_NaN(), 1, std::nullopt}));

TEST(NoteRendering, NoEntryIsHitBeforeAnyScoreOrPastTheScore) {
  // Nothing has been drawn on this staff, so EntryUnder has no columns to look at. The second half
  // differs: a draw took place, but FirstVisible 3 lies past the two entries, so x = 900, the
  // first column's place, must still hit nothing.
  StaffPicture staff;
  ScoreModel never_read;
  EXPECT_EQ(EntryUnder(900, never_read, staff), std::nullopt);
  Drawn beyond(ScoreOfLengths("4/4", {"1", "1"}, 3));
  EXPECT_EQ(EntryUnder(900, beyond.score, beyond.staff), std::nullopt);
}

}  // namespace
}  // namespace melira
