// Reads every picture the staff shows and checks it against the placement
// rules, so that the artwork and the positions computed for it agree.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <optional>

#include "display/pictures.h"

namespace melira {
namespace {

constexpr double kTwips = 15;  // per pixel

enum class Kind { kStemDown, kStemUp, kWhole, kRest, kTimeSignature, kClef };

struct ArtCase {
  PictureId id;
  Kind kind;
  bool sharp;
};

QImage Load(PictureId id) {
  const QString path = id == PictureId::kClef
                           ? QStringLiteral(MELIRA_SOURCE_DIR "/render/clef.bmp")
                           : QStringLiteral(MELIRA_SOURCE_DIR "/") +
                                 QString::fromUtf8(PictureFile(id).data(),
                                                   static_cast<qsizetype>(PictureFile(id).size()));
  return QImage(path);
}

bool Dark(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
         qGray(image.pixel(x, y)) < 128;
}

bool AnyDark(const QImage& image, int x0, int x1, int y0, int y1) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (Dark(image, x, y)) return true;
    }
  }
  return false;
}

// The centre, in twips, of the dark pixels of a note head searched around
// the expected centre, leaving out the stem columns beside the head.
std::optional<QPointF> HeadCentre(const QImage& image, double expected_y) {
  const int row = static_cast<int>(expected_y / kTwips);
  int top = -1, bottom = -1;
  for (int y = row - 4; y <= row + 4; ++y) {
    if (AnyDark(image, 4, 8, y, y)) {
      if (top < 0) top = y;
      bottom = y;
    }
  }
  if (top < 0) return std::nullopt;
  const int centre_row = (top + bottom) / 2;
  int left = -1, right = -1;
  for (int x = 2; x <= 10; ++x) {
    if (AnyDark(image, x, x, centre_row - 1, centre_row + 1)) {
      if (left < 0) left = x;
      right = x;
    }
  }
  return QPointF((left + right + 1) / 2.0 * kTwips, (top + bottom + 1) / 2.0 * kTwips);
}

class Artwork : public ::testing::TestWithParam<ArtCase> {};

TEST_P(Artwork, IsAGreyBitmapThatFitsItsPlaceOnTheStaff) {
  const ArtCase& c = GetParam();
  const QImage image = Load(c.id);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.format(), QImage::Format_Indexed8);
  ASSERT_EQ(image.colorCount(), 256);
  for (int n = 0; n < 256; ++n) ASSERT_EQ(image.color(n), qRgb(n, n, n)) << n;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixelIndex(x, y) % 17, 0);
  }

  const double width = image.width() * kTwips;
  const double height = image.height() * kTwips;
  switch (c.kind) {
    case Kind::kStemDown:
    case Kind::kStemUp:
    case Kind::kWhole: {
      const double head_y = c.kind == Kind::kStemUp ? 320 : 50;
      const auto head = HeadCentre(image, head_y);
      ASSERT_TRUE(head);
      EXPECT_NEAR(head->x(), 100, kTwips) << "head column";
      EXPECT_NEAR(head->y(), head_y, kTwips) << "head row";
      // The dot, 150..225 twips right of the edge and from 50 above the head
      // centre to 25 below it, must stand clear of the head.
      const int dot_top = static_cast<int>((head_y - 50) / kTwips);
      const int dot_bottom = static_cast<int>((head_y + 25) / kTwips);
      EXPECT_FALSE(AnyDark(image, 10, 14, dot_top, dot_bottom)) << "dot covered";
      // Sharps stand right of the dot and left of a bar line 300 twips in.
      EXPECT_EQ(AnyDark(image, 15, 19, dot_top, dot_bottom + 2), c.sharp) << "sharp";
      EXPECT_LE(width, 300);
      break;
    }
    case Kind::kRest:
      // Leaves the rest's dot, 200 twips right of the edge, clear.
      EXPECT_LE(width, 200);
      break;
    case Kind::kTimeSignature:
      // From its place at (300, 630): inside the staff, and clear of the
      // first note's ledger line at x = 850.
      EXPECT_LE(630 + height, 1000);
      EXPECT_LE(300 + width, 850);
      break;
    case Kind::kClef:
      EXPECT_EQ(image.width(), 18);
      EXPECT_EQ(image.height(), 47);
      // The spiral wraps the G line, 430 twips below the clef's top.
      EXPECT_TRUE(AnyDark(image, 6, 12, 430 / 15 - 4, 430 / 15 - 3));
      EXPECT_TRUE(AnyDark(image, 6, 12, 430 / 15 + 3, 430 / 15 + 4));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Artwork,
    ::testing::Values(ArtCase{PictureId::kClef, Kind::kClef, false},
                      ArtCase{PictureId::kTakt4, Kind::kTimeSignature, false},
                      ArtCase{PictureId::kTakt3, Kind::kTimeSignature, false},
                      ArtCase{PictureId::kTakt5, Kind::kTimeSignature, false},
                      ArtCase{PictureId::kNotaDolu0, Kind::kStemDown, false},
                      ArtCase{PictureId::kNotaDolu1, Kind::kStemDown, false},
                      ArtCase{PictureId::kNotaDolu2, Kind::kStemDown, false},
                      ArtCase{PictureId::kNotaNahoru0, Kind::kStemUp, false},
                      ArtCase{PictureId::kNotaNahoru1, Kind::kStemUp, false},
                      ArtCase{PictureId::kNotaNahoru2, Kind::kStemUp, false},
                      ArtCase{PictureId::kNota4, Kind::kWhole, false},
                      ArtCase{PictureId::kNotaKrizekDolu0, Kind::kStemDown, true},
                      ArtCase{PictureId::kNotaKrizekDolu1, Kind::kStemDown, true},
                      ArtCase{PictureId::kNotaKrizekDolu2, Kind::kStemDown, true},
                      ArtCase{PictureId::kNotaKrizekNahoru0, Kind::kStemUp, true},
                      ArtCase{PictureId::kNotaKrizekNahoru1, Kind::kStemUp, true},
                      ArtCase{PictureId::kNotaKrizekNahoru2, Kind::kStemUp, true},
                      ArtCase{PictureId::kNotaKrizek4, Kind::kWhole, true},
                      ArtCase{PictureId::kPomlka0, Kind::kRest, false},
                      ArtCase{PictureId::kPomlka1, Kind::kRest, false},
                      ArtCase{PictureId::kPomlka2, Kind::kRest, false},
                      ArtCase{PictureId::kPomlka4, Kind::kRest, false}),
    [](const auto& info) {
      std::string name(PictureFile(info.param.id));
      if (name.empty()) return std::string("clef");
      name = name.substr(name.find('/') + 1);
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace melira
