// Every file the program writes is the same bytes whatever the locale it
// runs in: each export is made once in the "C" locale and once in the Czech
// one, whose decimal separator is a comma, and the two must not differ.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLocale>
#include <clocale>
#include <string>

#include "cli/command_line.h"
#include "tests/test_files.h"

namespace melira {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

constexpr char kTune[] =
    "3/4\r\nG 1,5\r\nA 0,5\r\nG 1\r\nE 3\r\nfis 0,5\r\npomlka 1,5\r\nais 1\r\nC 2\r\nh 1\r\n";

// The bytes of `output` exported from `score` with the C library and Qt in
// `locale` ("C" or a Czech one); empty when the export failed.
std::string Exported(const std::string& score, const std::string& output, const char* locale) {
  if (std::setlocale(LC_ALL, locale) == nullptr) {
    ADD_FAILURE() << "the locale " << locale << " is not installed";
    return {};
  }
  QLocale::setDefault(std::string(locale) == "C" ? QLocale::c() : QLocale(QLocale::Czech));
  Invocation invocation;
  invocation.action = Invocation::Action::kExport;
  invocation.score = QString::fromStdString(score);
  invocation.output = QString::fromStdString(output);
  QString error;
  QString warning;
  EXPECT_EQ(RunExport(invocation, error, warning), 0) << error.toStdString();
  return ReadBytes(output);
}

// Exports with Qt started (which sets the environment's locale), leaving
// the "C" locale behind.
class InCzechLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "export_locale_test";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The PDF carries the time it was made, to the second: both exports of
    // a pair must be made at the same one.
    qputenv("SOURCE_DATE_EPOCH", "1766620800");
    static QGuiApplication app(argc, argv);
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
  }
};

class ExportInCzechLocale : public InCzechLocale, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExportInCzechLocale, WritesTheBytesOfTheCLocale) {
  TempDir dir;
  const std::string score = dir / "score.txt";
  WriteBytes(score, kTune);
  const std::string output = dir / (std::string("song.") + GetParam());
  const std::string in_c = Exported(score, output, "C");
  ASSERT_FALSE(in_c.empty());
  const std::string in_czech = Exported(score, output, "cs_CZ.UTF-8");
  EXPECT_TRUE(in_czech == in_c) << GetParam() << " differs: " << in_c.size() << " bytes in C, "
                                << in_czech.size() << " in cs_CZ";
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportInCzechLocale,
                         ::testing::Values("pdf", "svg", "png", "mid", "musicxml", "wav", "txt"),
                         [](const auto& info) { return std::string(info.param); });

// A MusicXML file read back in the Czech locale gives the score read in "C".
TEST_F(InCzechLocale, MusicXmlReadGivesTheScoreOfTheCLocale) {
  TempDir dir;
  const std::string score = dir / "score.txt";
  WriteBytes(score, kTune);
  const std::string musicxml = dir / "song.musicxml";
  ASSERT_FALSE(Exported(score, musicxml, "C").empty());
  const std::string in_c = Exported(musicxml, dir / "back.txt", "C");
  const std::string in_czech = Exported(musicxml, dir / "back.txt", "cs_CZ.UTF-8");
  EXPECT_EQ(in_czech, in_c);
}

}  // namespace
}  // namespace melira
