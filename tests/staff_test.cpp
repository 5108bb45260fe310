/*
 * Checks the staff drawing against plain data, with no window: each test fills a StaffPicture
 * through the drawing calls and then reads back its element arrays. DrawLines comes first where
 * lines and clef matter, since ReSizeLines and Clrscrn then work on what it loaded. The time
 * signature tests call DrawTakt alone, which writes both to the picture and to the score's
 * BeatsPerBar.
 */
#include "display/staff.h"

#include <gtest/gtest.h>

#include "display/note_rendering.h"
#include "tests/fake_catalog.h"

namespace melira {
namespace {

using testing::FakeCatalog;

TEST(Staff, LinesSpanTheWindowAndFollowItsWidth) {
  StaffPicture staff;
  DrawLines(staff, 13500);
  ASSERT_EQ(staff.Line1.UpperBound(), 5);
  for (int k = 1; k <= 5; ++k) {
    const LineElement& line = staff.Line1[k];
    EXPECT_TRUE(line.Visible);
    EXPECT_EQ(line.X1, 0);
    EXPECT_EQ(line.X2, 13500);
    // Lines are 100 apart from the top down: k = 1 gives 600 and k = 5 gives 1000.
    EXPECT_EQ(line.Y1, 500 + 100 * k);
    EXPECT_EQ(line.Y2, 500 + 100 * k);
  }
  ASSERT_EQ(staff.klic.UpperBound(), 1);
  EXPECT_TRUE(staff.klic[1].Visible);
  EXPECT_EQ(staff.klic[1].Left, 0);
  EXPECT_EQ(staff.klic[1].Top, 470);
  EXPECT_EQ(staff.klic[1].Picture, PictureId::kClef);

  // One width below the initial 13500 and one above it, so the lines must both shrink and grow.
  for (const int width : {3000, 57600}) {
    ReSizeLines(staff, width);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(staff.Line1[k].X2, width);
  }
  EXPECT_EQ(staff.Line1.UpperBound(), 5);
  EXPECT_EQ(staff.klic[1].Left, 0);
}

TEST(Staff, ClrscrnLeavesOnlyStaffLinesAndClef) {
  StaffPicture staff;
  FakeCatalog catalog;
  DrawLines(staff, 13500);
  Clrscrn(staff);  // nothing to remove yet
  ScoreModel score;
  score.TimeSignature = "4/4";
  // Entry 0 is an empty placeholder because notes count from 1, so four entries go with a
  // NoteCount of 3.
  score.Notes = {{}, {"C", "1,5"}, {"a", "1"}, {"pomlka", "3"}};
  score.NoteCount = 3;
  score.FirstVisible = 1;
  DrawNoty(score, staff, catalog, 13500);
  // The time signature takes slot 1 and the notes start at slot 3, so three notes end at 2 + 3 =
  // 5.
  ASSERT_EQ(staff.pictures.UpperBound(), 5);

  Clrscrn(staff);
  EXPECT_EQ(staff.pictures.UpperBound(), 0);
  EXPECT_EQ(staff.Shape1.UpperBound(), 0);
  EXPECT_EQ(staff.Line1.UpperBound(), 5);
  EXPECT_EQ(staff.Line2.UpperBound(), 0);
  EXPECT_EQ(staff.klic.UpperBound(), 1);
}

// The text must match exactly: "4/4 " with a trailing space counts as unknown, shows the clef
// picture and leaves the beats at 3.
struct TimeSignatureCase {
  const char* text;
  std::optional<PictureId> picture;
  int beats_per_bar;  // starting from 3 left by an earlier score
};

class TimeSignature : public ::testing::TestWithParam<TimeSignatureCase> {};

TEST_P(TimeSignature, ShowsItsPictureAndSetsBeatsPerBar) {
  StaffPicture staff;
  FakeCatalog catalog;
  ScoreModel score;
  score.BeatsPerBar = 3;
  score.TimeSignature = GetParam().text;
  DrawTakt(score, staff, catalog);
  // Stops the test here if slot 1 was not loaded, before the reference below is taken.
  ASSERT_TRUE(staff.pictures.IsLoaded(1));
  const ImageElement& signature = staff.pictures[1];
  EXPECT_TRUE(signature.Visible);
  EXPECT_EQ(signature.Left, 300);
  EXPECT_EQ(signature.Top, 630);
  EXPECT_EQ(signature.Picture, GetParam().picture);
  EXPECT_EQ(score.BeatsPerBar, GetParam().beats_per_bar);
}

INSTANTIATE_TEST_SUITE_P(
    Staff, TimeSignature,
    ::testing::Values(TimeSignatureCase{"4/4", PictureId::kTakt4, 4},
                      TimeSignatureCase{"3/4", PictureId::kTakt3, 3},
                      TimeSignatureCase{"5/4", PictureId::kTakt5, 5},
                      TimeSignatureCase{"2/2", PictureId::kClef, 3},
                      TimeSignatureCase{"6/8", PictureId::kClef, 3},
                      TimeSignatureCase{"4/4 ", PictureId::kClef, 3},
                      TimeSignatureCase{"", PictureId::kClef, 3}));

TEST(Staff, MissingTimeSignaturePictureShowsNothingButKeepsTheBeat) {
  StaffPicture staff;
  FakeCatalog catalog;
  catalog.missing = {PictureId::kTakt4};
  ScoreModel score;
  score.TimeSignature = "4/4";
  DrawTakt(score, staff, catalog);
  // The element is still loaded and visible, just without a picture; the beats come from the text,
  // so they change to 4 regardless.
  EXPECT_EQ(staff.pictures[1].Picture, std::nullopt);
  EXPECT_TRUE(staff.pictures[1].Visible);
  EXPECT_EQ(score.BeatsPerBar, 4);
}

}  // namespace
}  // namespace melira
