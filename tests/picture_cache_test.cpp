#include "window/picture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/test_files.h"

namespace melira {
namespace {

using testing::TempDir;
using testing::WriteBytes;

TEST(PictureCache, ShowsEveryPictureOfTheProgram) {
  PictureCache cache(QStringLiteral(MELIRA_SOURCE_DIR));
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
  EXPECT_FALSE(cache.Available(PictureId::kNotaDolu1));
  EXPECT_EQ(cache.Image(PictureId::kTakt4), nullptr);
  const QString folder = QString::fromStdString(dir.path().string());
  EXPECT_EQ(cache.TakeNewlyMissing(),
            QStringList({folder + "/images/nota_dolu_1.bmp", folder + "/images/takt_4.bmp"}));
  EXPECT_FALSE(cache.Available(PictureId::kTakt4));
  EXPECT_TRUE(cache.TakeNewlyMissing().isEmpty());
}

}  // namespace
}  // namespace melira
