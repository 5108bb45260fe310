#include "render/staff_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "display/staff_layout.h"
#include "display/twips.h"
#include "render/tints.h"
#include "score/score_file.h"
#include "score/vocabulary.h"
#include "tests/offscreen_app.h"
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
  view.width_twips = width * kTwipsPerPixel;
  return LayoutStaff(document, view);
}

// The staff as the editor shows it `width` pixels wide, painted at `zoom`.
QImage Render(const StaffPicture& staff, PictureCache& pictures, int width = 900,
              double zoom = 1.0) {
  return RenderStaff(staff, pictures, QSize(width, kHeight) * zoom, zoom);
}

QImage Render(std::string_view score_text, const QString& program_folder, double zoom = 1.0) {
  PictureCache pictures(program_folder);
  return Render(LaidOut(score_text), pictures, 900, zoom);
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

// Every kind of picture, dots, ledger lines above and below the staff and
// bar lines.
constexpr char kTune[] =
    "4/4\r\nC 1,5\r\nCis 0,5\r\nG 2\r\nh 0,5\r\nais 1,5\r\nfis 4\r\npomlka 1\r\n"
    "pomlka 3\r\nE 4\r\nd 1\r\npomlka 0,5\r\nA 0,5\r\npomlka 4\r\npomlka 2\r\n"
    "Fis 3\r\ng 0,5\r\nF 0,5\r\nDis 1\r\ndis 1,5\r\n";

// The number of pixels whose grey differs by more than `step`.
int Differing(const QImage& a, const QImage& b, int step = 48) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > step) ++differing;
    }
  }
  return differing;
}

struct Reference {
  double zoom;
  const char* file;
};

class ReferencePicture : public ::testing::TestWithParam<Reference> {};

// The reference pictures were looked at: sharps left of their heads, dots
// clear, rests on their lines; unzoomed from the bitmaps, otherwise from
// the vectors.
TEST_P(ReferencePicture, MatchesWhatWasLookedAt) {
  const QImage painted = Render(kTune, kProgramFolder, GetParam().zoom);
  const QString golden_path =
      QStringLiteral(MELIRA_SOURCE_DIR "/tests/golden/") + QString::fromLatin1(GetParam().file);
  if (qEnvironmentVariableIsSet("MELIRA_UPDATE_GOLDEN")) {
    ASSERT_TRUE(painted.save(golden_path));
  }
  const QImage golden = QImage(golden_path).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(painted.size(), golden.size());
  const double area = GetParam().zoom * GetParam().zoom;
  const int differing = Differing(painted, golden);
  EXPECT_LE(differing, std::max(20.0, 20 * area)) << differing << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(StaffPainter, ReferencePicture,
                         ::testing::Values(Reference{1.0, "staff.png"},
                                           Reference{0.5, "staff_50.png"},
                                           Reference{2.0, "staff_200.png"}),
                         [](const auto& info) {
                           return "Zoom" + std::to_string(static_cast<int>(info.param.zoom * 100));
                         });

// Whether `region` of `image`, in one of the four ways to tile it, is made
// of two-by-two blocks of one colour each, as a picture scaled up twice
// without smoothing is.
bool MadeOfTwoByTwoBlocks(const QImage& image, const QRect& region) {
  for (const int phase_x : {0, 1}) {
    for (const int phase_y : {0, 1}) {
      bool blocks = true;
      for (int y = region.top() + phase_y; y < region.bottom(); y += 2) {
        for (int x = region.left() + phase_x; x < region.right(); x += 2) {
          const QRgb corner = image.pixel(x, y);
          blocks = blocks && image.pixel(x + 1, y) == corner && image.pixel(x, y + 1) == corner &&
                   image.pixel(x + 1, y + 1) == corner;
        }
      }
      if (blocks) return true;
    }
  }
  return false;
}

// A stem-up G half note at visible position 1: at 200 % its stem, one
// unzoomed pixel at twips 1035..1050, fills device columns 138 and 139
// exactly; row 86 lies between the staff lines.
TEST(StaffPainter, ZoomedStaffIsDrawnFromVectorsNotScaledUpBitmaps) {
  const QImage unzoomed = Render("4/4\r\nG 2\r\n", kProgramFolder);
  const QImage zoomed = Render("4/4\r\nG 2\r\n", kProgramFolder, 2.0);
  EXPECT_TRUE(Black(zoomed, 138, 86));
  EXPECT_TRUE(Black(zoomed, 139, 86));
  EXPECT_EQ(zoomed.pixel(137, 86), qRgb(255, 255, 255));
  EXPECT_EQ(zoomed.pixel(140, 86), qRgb(255, 255, 255));
  // Around the head (twips 930..1050, 850..950) the edge is smoothed in
  // greys, and not in the blocks a picture scaled up twice would show.
  const QRect head(124, 113, 16, 14);
  bool grey = false;
  for (int y = head.top(); y <= head.bottom(); ++y) {
    for (int x = head.left(); x <= head.right(); ++x) {
      grey = grey || (qGray(zoomed.pixel(x, y)) > 32 && qGray(zoomed.pixel(x, y)) < 223);
    }
  }
  EXPECT_TRUE(grey);
  EXPECT_FALSE(MadeOfTwoByTwoBlocks(zoomed, head));
  const QImage scaled_up = unzoomed.scaled(unzoomed.size() * 2, Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation);
  EXPECT_TRUE(MadeOfTwoByTwoBlocks(scaled_up, head));
}

// A HiDPI screen gives the painter two device pixels to each of its own:
// the staff is drawn as at 200 %, not as the bitmaps scaled up.
TEST(StaffPainter, DevicePixelRatioTwoDrawsAsZoomTwo) {
  PictureCache pictures(kProgramFolder);
  const StaffPicture staff = LaidOut(kTune);
  pictures.Prepare(staff);
  QImage hidpi(QSize(900, kHeight) * 2, QImage::Format_RGB32);
  hidpi.setDevicePixelRatio(2);
  {
    QPainter painter(&hidpi);
    PaintStaff(painter, QRect(0, 0, 900, kHeight), staff, pictures);
  }
  hidpi.setDevicePixelRatio(1);
  EXPECT_EQ(Differing(hidpi, Render(staff, pictures, 900, 2.0), 0), 0);
}

struct DotSize {
  double zoom;
  int across;  // device pixels: 45 twips
};

class Dot : public ::testing::TestWithParam<DotSize> {};

// The dotted A at visible position 1 sits in a space; its dot's box starts
// at twips (1050, 800), 75 twips square.
TEST_P(Dot, IsSmallerThanItsBoxAndCentredInIt) {
  const double zoom = GetParam().zoom;
  const QImage painted = Render("4/4\r\nA 1,5\r\n", kProgramFolder, zoom);
  const int box = PixelsFromTwips(kDotSize, zoom);
  const int left = PixelsFromTwips(1050, zoom);
  const int top = PixelsFromTwips(800, zoom);
  const int middle_x = left + box / 2;
  const int middle_y = top + box / 2;
  // Leaving out the box's edges, where the head and the line above reach.
  const int margin = std::max(1, box / 8);
  int first = -1, last = -1, high = -1, low = -1;
  for (int i = margin; i < box - margin; ++i) {
    if (Black(painted, left + i, middle_y)) {
      if (first < 0) first = left + i;
      last = left + i;
    }
    if (Black(painted, middle_x, top + i)) {
      if (high < 0) high = top + i;
      low = top + i;
    }
  }
  ASSERT_GE(first, 0);
  ASSERT_GE(high, 0);
  EXPECT_NEAR(last - first + 1, GetParam().across, 1);
  EXPECT_NEAR(low - high + 1, GetParam().across, 1);
  EXPECT_NEAR((first + last + 1) / 2.0, left + box / 2.0, 1);
  EXPECT_NEAR((high + low + 1) / 2.0, top + box / 2.0, 1);
}

INSTANTIATE_TEST_SUITE_P(StaffPainter, Dot,
                         ::testing::Values(DotSize{1.0, 3}, DotSize{2.0, 6}, DotSize{4.0, 12}),
                         [](const auto& info) {
                           return "Zoom" + std::to_string(static_cast<int>(info.param.zoom * 100));
                         });

// The stem-up G at visible position 1 covers x 62.., y 37..; its white
// must let the top staff line (y 40) through, and its head lie on the
// second line (y 60).
TEST(StaffPainter, LinesShowThroughPictures) {
  const QImage painted = Render("4/4\r\nG 1\r\n", kProgramFolder);
  EXPECT_TRUE(Black(painted, 62, 40));
  EXPECT_TRUE(Black(painted, 64, 40));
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

struct SignatureTextCase {
  const char* name;
  const char* line;
  double zoom;
  Tint tint;
};

void PrintTo(const SignatureTextCase& c, std::ostream* os) { *os << c.name; }

class SignatureText : public ::testing::TestWithParam<SignatureTextCase> {};

// A time signature with no picture is painted as its text, in its tint,
// in both halves of the staff for a meter, between the clef and the first
// column, and nowhere else.
TEST_P(SignatureText, IsPaintedInItsTintBetweenTheClefAndTheFirstColumn) {
  const SignatureTextCase& c = GetParam();
  testing::OffscreenApp();
  PictureCache pictures(kProgramFolder);
  const std::string notes = "\r\nG 1\r\nA 1\r\n";
  const QImage painted = Render(LaidOut(c.line + notes), pictures, 900, c.zoom);
  const QImage without = Render(LaidOut(notes), pictures, 900, c.zoom);
  const auto px = [&](int twips) { return PixelsFromTwips(twips, c.zoom); };
  EXPECT_TRUE(SameColumns(painted, without, 0, px(220)));
  EXPECT_TRUE(SameColumns(painted, without, px(800), painted.width()));

  const QColor colour = TintColour(c.tint);
  const auto near = [&](QRgb pixel) {
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
               std::abs(qBlue(pixel) - colour.blue()) < 90;
  };
  int upper = 0, lower = 0, foreign = 0;
  for (int y = 0; y < painted.height(); ++y) {
    for (int x = px(220); x < px(800); ++x) {
      if (painted.pixel(x, y) == without.pixel(x, y)) continue;
      const QColor pixel = painted.pixelColor(x, y);
      // Smoothed edges blend the tint with white: a grey in the normal
      // tint, the warning's hue in the other.
      const bool blend = c.tint == Tint::kNormal
                             ? pixel.hsvSaturation() < 40
                             : pixel.hsvSaturation() >= 40 && std::abs(pixel.hsvHue() - colour.hsvHue()) < 20;
      foreign += !blend && qGray(pixel.rgb()) < 200;
      if (near(pixel.rgb())) ++(y < px(800) ? upper : lower);
    }
  }
  EXPECT_EQ(foreign, 0);
  EXPECT_GT(upper, 0);
  EXPECT_GT(lower, 0);
}

INSTANTIATE_TEST_SUITE_P(
    StaffPainter, SignatureText,
    ::testing::Values(SignatureTextCase{"SixEight", "6/8", 1.0, Tint::kNormal},
                      SignatureTextCase{"TwelveEightZoomed", "12/8", 2.0, Tint::kNormal},
                      SignatureTextCase{"UnknownLine", "alla breve", 1.0, Tint::kWarning},
                      SignatureTextCase{"UnknownLineZoomed", "C", 2.0, Tint::kWarning}),
    [](const auto& info) { return std::string(info.param.name); });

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
