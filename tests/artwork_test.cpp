// Reads every picture file the staff shows and checks it against the
// placement rules, so that the artwork and the positions computed for it
// agree, and against the vector artwork it is made from, so that the strip
// looks the same unzoomed as at every other size.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "display/pictures.h"
#include "render/picture_artwork.h"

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

// A picture file with the place of its top-left corner: pixel (x, y)
// shows the twips from origin + 15 (x, y) relative to the element's Left
// and Top.
struct Placed {
  QImage image;
  QPointF origin;

  // The pixel column or row of a twip coordinate.
  int Column(double x) const { return static_cast<int>(std::floor((x - origin.x()) / kTwips)); }
  int Row(double y) const { return static_cast<int>(std::floor((y - origin.y()) / kTwips)); }

  bool Dark(int x, int y) const {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           qGray(image.pixel(x, y)) < 128;
  }

  // The twips the dark pixels show.
  QRectF DarkBox() const {
    QRectF box;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (Dark(x, y)) box |= QRectF(origin + QPointF(x, y) * kTwips, QSizeF(kTwips, kTwips));
      }
    }
    return box;
  }

  // Whether any pixel showing twips x0..x1, y0..y1 is dark.
  bool AnyDark(double x0, double x1, double y0, double y1) const {
    for (int y = Row(y0); y <= Row(y1); ++y) {
      for (int x = Column(x0); x <= Column(x1); ++x) {
        if (Dark(x, y)) return true;
      }
    }
    return false;
  }
};

// The centre, in twips, of the dark pixels of a note head searched around
// the expected centre, leaving out the stem columns beside the head.
std::optional<QPointF> HeadCentre(const Placed& picture, double expected_y) {
  int top = -1, bottom = -1;
  for (int y = picture.Row(expected_y) - 4; y <= picture.Row(expected_y) + 4; ++y) {
    for (int x = picture.Column(60); x < picture.Column(135); ++x) {
      if (!picture.Dark(x, y)) continue;
      if (top < 0) top = y;
      bottom = y;
    }
  }
  if (top < 0) return std::nullopt;
  const int centre_row = (top + bottom) / 2;
  int left = -1, right = -1;
  for (int x = picture.Column(0); x <= picture.Column(200); ++x) {
    for (int y = centre_row - 1; y <= centre_row + 1; ++y) {
      if (!picture.Dark(x, y)) continue;
      if (left < 0) left = x;
      right = x;
    }
  }
  return QPointF(picture.origin.x() + (left + right + 1) / 2.0 * kTwips,
                 picture.origin.y() + (top + bottom + 1) / 2.0 * kTwips);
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

  const Placed picture{image, PictureOrigin(c.id)};
  const QRectF dark = picture.DarkBox();
  switch (c.kind) {
    case Kind::kStemDown:
    case Kind::kStemUp:
    case Kind::kWhole: {
      const double head_y = c.kind == Kind::kStemUp ? 320 : 50;
      const auto head = HeadCentre(picture, head_y);
      ASSERT_TRUE(head);
      EXPECT_NEAR(head->x(), 100, kTwips) << "head column";
      EXPECT_NEAR(head->y(), head_y, kTwips) << "head row";
      // The dot, 150..225 twips right of the edge and from 50 above the head
      // centre to 25 below it, must stand clear of the head; whole notes,
      // wider, are never dotted.
      if (c.kind != Kind::kWhole) {
        EXPECT_FALSE(picture.AnyDark(150, 224, head_y - 50, head_y + 24)) << "dot covered";
      }
      // Sharps stand left of the head, in the space the previous column
      // leaves free.
      EXPECT_EQ(picture.AnyDark(-110, -16, head_y - 50, head_y + 50), c.sharp) << "sharp";
      EXPECT_FALSE(picture.AnyDark(-14, -1, head_y - 140, head_y + 140)) << "sharp on its head";
      EXPECT_GE(dark.left(), -120);
      // Left of a bar line 300 twips in.
      EXPECT_LE(dark.right(), 300);
      break;
    }
    case Kind::kRest:
      // Leaves the rest's dot, 200 twips right of the edge, clear.
      EXPECT_LE(dark.right(), 200);
      break;
    case Kind::kTimeSignature:
      // From its place at (300, 630): inside the staff, whose outer lines
      // reach half a pixel beyond 600 and 1000, right of the clef, and clear
      // of the first note's ledger line at x = 850.
      EXPECT_GE(630 + dark.top(), 600 - kTwips / 2);
      EXPECT_LE(630 + dark.bottom(), 1000 + kTwips / 2);
      EXPECT_GE(300 + dark.left(), 270);
      EXPECT_LE(300 + dark.right(), 850);
      break;
    case Kind::kClef:
      EXPECT_EQ(image.width(), 18);
      EXPECT_EQ(image.height(), 47);
      EXPECT_EQ(picture.origin, QPointF(0, 0));
      // The spiral wraps the G line, 430 twips below the clef's top.
      EXPECT_TRUE(picture.AnyDark(90, 194, 430 - 70, 430 - 41));
      EXPECT_TRUE(picture.AnyDark(90, 194, 430 + 41, 430 + 70));
      break;
  }
}

// The files are made by make_pictures from the vector artwork; one grey
// step of leeway lets another rasteriser's rounding pass, never a change of
// the artwork that was not written out.
TEST_P(Artwork, IsWhatTheVectorArtworkDrawsNow) {
  const QImage file = Load(GetParam().id);
  const QImage drawn = PictureBitmap(GetParam().id);
  ASSERT_EQ(file.size(), drawn.size()) << "run make_pictures";
  int differing = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (std::abs(file.pixelIndex(x, y) - drawn.pixelIndex(x, y)) > 17) ++differing;
    }
  }
  EXPECT_EQ(differing, 0) << "run make_pictures";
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
