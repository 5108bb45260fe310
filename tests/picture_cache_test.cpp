/*
 * Looks pictures up by id in a folder and checks what comes back: the program's own files, a
 * temporary folder lacking nearly all of them, and tinted copies. Failed lookups gather file names
 * in the cache until TakeNewlyMissing hands them over, so the order of calls matters.
 */
#include "render/picture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "render/tints.h"
#include "tests/test_files.h"

namespace melira {
namespace {

using testing::TempDir;
using testing::WriteBytes;

TEST(PictureCache, ShowsEveryPictureOfTheProgram) {
  PictureCache cache(QStringLiteral(MELIRA_SOURCE_DIR));
  // The cast relies on the ids running from 0 to kPictureCount - 1 without gaps.
  for (std::size_t i = 0; i < kPictureCount; ++i) {
    const auto id = static_cast<PictureId>(i);
    EXPECT_TRUE(cache.Available(id)) << PictureFile(id);
    EXPECT_NE(cache.Image(id), nullptr) << PictureFile(id);
  }
  EXPECT_TRUE(cache.TakeNewlyMissing().isEmpty());
}

TEST(PictureCache, NamesEachUnreadableFileOnceAndStillHasTheClef) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "images");
  WriteBytes(dir / "images/nota_dolu_1.bmp", "4/4\r\nC 1\r\n");  // not a picture
  PictureCache cache(QString::fromStdString(dir.path().string()));

  EXPECT_TRUE(cache.Available(PictureId::kClef));
  EXPECT_FALSE(cache.Available(PictureId::kNotaDolu1));
  EXPECT_FALSE(cache.Available(PictureId::kTakt4));
  // Asked a second time on purpose: the list below must still hold this file once, in the order of
  // first failure.
  EXPECT_FALSE(cache.Available(PictureId::kNotaDolu1));
  EXPECT_EQ(cache.Image(PictureId::kTakt4), nullptr);
  const QString folder = QString::fromStdString(dir.path().string());
  EXPECT_EQ(cache.TakeNewlyMissing(),
            QStringList({folder + "/images/nota_dolu_1.bmp", folder + "/images/takt_4.bmp"}));
  // takt_4 fails again after its name was taken, and must not be listed anew.
  EXPECT_FALSE(cache.Available(PictureId::kTakt4));
  EXPECT_TRUE(cache.TakeNewlyMissing().isEmpty());
}

class TintedPicture : public ::testing::TestWithParam<Tint> {};

TEST_P(TintedPicture, TurnsBlackIntoTheTintsColourAndKeepsWhite) {
  PictureCache cache(QStringLiteral(MELIRA_SOURCE_DIR));
  ASSERT_TRUE(cache.Available(PictureId::kNotaDolu1));
  // A copy, kept as the reference for the tinted pixels and for the last check.
  const QImage grey = *cache.Image(PictureId::kNotaDolu1);
  const QImage* tinted = cache.Image(PictureId::kNotaDolu1, GetParam());
  ASSERT_NE(tinted, nullptr);
  ASSERT_EQ(tinted->size(), grey.size());
  const QRgb colour = TintColour(GetParam()).rgb();
  int black = 0, white = 0;
  for (int y = 0; y < grey.height(); ++y) {
    for (int x = 0; x < grey.width(); ++x) {
      // Levels 1 to 254 are left unchecked.
      const int level = qGray(grey.pixel(x, y));
      if (level == 0) {
        ++black;
        EXPECT_EQ(tinted->pixel(x, y), colour) << x << "," << y;
      } else if (level == 255) {
        ++white;
        EXPECT_EQ(tinted->pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
      }
    }
  }
  // Without both counts, a picture lacking pure black or white would pass unchecked.
  EXPECT_GT(black, 0);
  EXPECT_GT(white, 0);
  // Entries drawn in black still get the grey picture.
  EXPECT_EQ(*cache.Image(PictureId::kNotaDolu1), grey);
}

INSTANTIATE_TEST_SUITE_P(PictureCache, TintedPicture,
                         ::testing::Values(Tint::kSelected, Tint::kWarning),
                         [](const auto& info) {
                           // A third tint would also be named Warning, and gtest needs unique
                           // names.
                           return std::string(info.param == Tint::kSelected ? "Selected" : "Warning");
                         });

}  // namespace
}  // namespace melira
