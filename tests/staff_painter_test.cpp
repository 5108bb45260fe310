#include "render/staff_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "display/staff_layout.h"
#include "display/twips.h"
#include "render/tints.h"
#include "score/score_file.h"
#include "score/vocabulary.h"
#include "tests/test_files.h"

namespace melira {
namespace {

using testing::TempDir;

const QString kProgramFolder = QStringLiteral(MELIRA_SOURCE_DIR);
constexpr int kHeight = 118;

// The staff of a score file's text as the editor lays it out for a fresh
// document, `width` pixels wide.
StaffPicture LaidOut(std::string_view score_text, int width = 900) {
  ScoreDocument document;
  EXPECT_TRUE(ParseScore(score_text, document).ok());
  StaffView view;
  view.beats_per_bar = BeatsPerBarOf(document.time_signature).value_or(0);
  view.width_twips = width * kTwipsPerPixel;
  return LayoutStaff(document, view);
}

QImage Render(const StaffPicture& staff, PictureCache& pictures, int width = 900) {
  return RenderStaff(staff, pictures, QSize(width, kHeight));
}

QImage Render(std::string_view score_text, const QString& program_folder) {
  PictureCache pictures(program_folder);
  return Render(LaidOut(score_text), pictures);
}

bool Black(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 64; }

// Whether the two images agree on every pixel of the columns x0..x1-1.
bool SameColumns(const QImage& a, const QImage& b, int x0, int x1) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = x0; x < x1; ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
    }
  }
  return true;
}

// A copy of the program's pictures without `missing`.
void CopyPicturesBut(const std::filesystem::path& folder, std::string_view missing) {
  std::filesystem::copy(MELIRA_SOURCE_DIR "/images", folder / "images");
  std::filesystem::remove(folder / missing);
}

TEST(StaffPainter, MatchesTheReferencePicture) {
  constexpr char kTune[] =
      "4/4\r\nC 1,5\r\nCis 0,5\r\nG 2\r\nh 0,5\r\nais 1,5\r\nfis 4\r\npomlka 1\r\n"
      "pomlka 3\r\nE 4\r\nd 1\r\npomlka 0,5\r\nA 0,5\r\n";
  const QImage painted = Render(kTune, kProgramFolder);
  const QString golden_path = QStringLiteral(MELIRA_SOURCE_DIR "/tests/golden/staff.png");
  if (qEnvironmentVariableIsSet("MELIRA_UPDATE_GOLDEN")) {
    ASSERT_TRUE(painted.save(golden_path));
  }
  const QImage golden = QImage(golden_path).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(painted.size(), golden.size());
  int differing = 0;
  for (int y = 0; y < golden.height(); ++y) {
    for (int x = 0; x < golden.width(); ++x) {
      if (qAbs(qGray(painted.pixel(x, y)) - qGray(golden.pixel(x, y))) > 48) ++differing;
    }
  }
  EXPECT_LE(differing, 20) << differing << " pixels differ";
}

// The stem-up G at visible position 1 covers x 60.., y 39..; its white
// must let the top staff line (y 40) through, and its head lie on the
// second line (y 60).
TEST(StaffPainter, LinesShowThroughPictures) {
  const QImage painted = Render("4/4\r\nG 1\r\n", kProgramFolder);
  EXPECT_TRUE(Black(painted, 60, 40));
  EXPECT_TRUE(Black(painted, 61, 40));
  EXPECT_TRUE(Black(painted, 66, 60));
  EXPECT_FALSE(Black(painted, 62, 50));
}

TEST(StaffPainter, WithoutThePictureFilesOnlyTheStaffAndClefRemain) {
  const QImage painted = Render("4/4\r\nG 1\r\n", QStringLiteral("/nonexistent"));
  // The clef is stored with the program; the note and time signature are
  // gone, the lines remain.
  EXPECT_TRUE(Black(painted, 60, 40));
  EXPECT_FALSE(Black(painted, 66, 60 - 2));
  EXPECT_FALSE(Black(painted, 66, 61));
  bool clef = false;
  for (int y = 31; y < 78; ++y) clef = clef || Black(painted, 9, y);
  EXPECT_TRUE(clef);
}

TEST(StaffPainter, MissingPictureFileLeavesItsPlaceEmptyAndTheRestIsDrawn) {
  TempDir dir;
  CopyPicturesBut(dir.path(), "images/nota_nahoru_1.bmp");
  const QString folder = QString::fromStdString(dir.path().string());
  // The stem-up E at visible position 1 (x 60..79) needs the missing file;
  // the dotted c at position 2 (x 93..) does not.
  const StaffPicture staff = LaidOut("4/4\r\nE 1\r\nc 1,5\r\n");
  PictureCache all(kProgramFolder);
  PictureCache missing_one(folder);
  const QImage full = Render(staff, all);
  const QImage without = Render(staff, missing_one);
  const QImage staff_only = Render("4/4\r\n", kProgramFolder);

  EXPECT_FALSE(SameColumns(full, staff_only, 60, 80));
  EXPECT_TRUE(SameColumns(without, staff_only, 60, 80));
  EXPECT_TRUE(SameColumns(without, full, 80, 900));
  EXPECT_EQ(missing_one.TakeNewlyMissing(), QStringList{folder + "/images/nota_nahoru_1.bmp"});
}

// A dotted low C at visible position 1 has all three kinds of element: its
// stem passes (69, 58), its dot is centred on (72, 72), its ledger line
// runs through (58, 73).
class TintedEntry : public ::testing::TestWithParam<Tint> {};

TEST_P(TintedEntry, IsDrawnInTheTintsColourAndNothingElseChanges) {
  const Tint tint = GetParam();
  const StaffPicture normal = LaidOut("4/4\r\nC 1,5\r\nC 1,5\r\n");
  // Which entries get a tint is the layout's business; here the first
  // entry's elements are given one.
  StaffPicture tinted = normal;
  tinted.pictures[3].tint = tint;
  tinted.dots[1].tint = tint;
  tinted.ledger_lines[1].tint = tint;
  PictureCache pictures(kProgramFolder);
  const QImage before = Render(normal, pictures);
  const QImage after = Render(tinted, pictures);

  const QRgb colour = TintColour(tint).rgb();
  for (const QPoint point : {QPoint(69, 58), QPoint(72, 72), QPoint(58, 73)}) {
    EXPECT_TRUE(Black(before, point.x(), point.y())) << point.x() << "," << point.y();
    EXPECT_EQ(after.pixel(point), colour) << point.x() << "," << point.y();
  }
  EXPECT_TRUE(SameColumns(before, after, 0, 55));
  EXPECT_TRUE(SameColumns(before, after, 80, 900));
}

INSTANTIATE_TEST_SUITE_P(StaffPainter, TintedEntry,
                         ::testing::Values(Tint::kSelected, Tint::kWarning),
                         [](const auto& info) {
                           return std::string(info.param == Tint::kSelected ? "Selected" : "Warning");
                         });

TEST(StaffPainter, SelectedEntryIsDrawnInTheSelectionColour) {
  ScoreDocument document;
  ASSERT_TRUE(ParseScore("4/4\r\nC 1,5\r\nC 1,5\r\n", document).ok());
  StaffView view;
  view.beats_per_bar = 4;
  view.width_twips = 900 * kTwipsPerPixel;
  view.selected = 0;
  PictureCache pictures(kProgramFolder);
  const QImage painted = Render(LayoutStaff(document, view), pictures);
  const QRgb selection = TintColour(Tint::kSelected).rgb();
  EXPECT_EQ(painted.pixel(69, 58), selection);
  EXPECT_EQ(painted.pixel(72, 72), selection);
  EXPECT_EQ(painted.pixel(58, 73), selection);
  // The second C, at position 2, stays black.
  EXPECT_TRUE(Black(painted, 69 + 33, 58));
}

}  // namespace
}  // namespace melira
