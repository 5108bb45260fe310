// The PDF as a document that readers understand: numbers they can parse in
// any locale, its title, maker and date, and its texts as real, searchable
// text in an embedded font subset, as poppler's tools see them.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <clocale>
#include <cstdlib>
#include <regex>
#include <string>

#include "display/page_layout.h"
#include "render/page_export.h"
#include "score/score_file.h"
#include "tests/test_files.h"

namespace melira {
namespace {

using testing::ReadBytes;
using testing::TempDir;

void StartApp() {
  static int argc = 1;
  static char name[] = "pdf_document_test";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
}

// A melody of two pages, the first titled "Tichá noc".
PagePicture TwoPages() {
  std::string score = "3/4\r\n";
  for (int i = 0; i < 70; ++i) score += "G 1,5\r\nA 0,5\r\nG 1\r\nE 3\r\nFis 1\r\n";
  ScoreDocument document;
  EXPECT_TRUE(ParseScore(score, document).ok());
  PageView view;
  view.title = "Tichá noc";
  PagePicture pages = LayoutPages(document, view);
  EXPECT_EQ(pages.pages.size(), 2u);
  return pages;
}

// The PDF of `pages` written to `dir`, its path.
std::string Exported(const TempDir& dir, const PagePicture& pages, const char* name = "noc.pdf") {
  StartApp();
  const std::string path = dir / name;
  EXPECT_TRUE(ExportPages(pages, QString::fromStdString(path), PageFormat::kPdf).ok());
  return path;
}

std::string OutputOf(const char* program, const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromLatin1(program), arguments);
  process.waitForFinished(60000);
  EXPECT_EQ(process.exitCode(), 0) << program << ": " << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput().toStdString();
}

// The program's locale for one test, back to "C" after it.
class LocaleScope {
 public:
  explicit LocaleScope(const char* name) : set_(std::setlocale(LC_ALL, name) != nullptr) {}
  ~LocaleScope() { std::setlocale(LC_ALL, "C"); }
  bool set() const { return set_; }

 private:
  bool set_;
};

TEST(PdfDocument, NumbersKeepTheirPointUnderTheCzechLocale) {
  StartApp();  // which sets the locale of the environment
  const LocaleScope czech("cs_CZ.UTF-8");
  ASSERT_TRUE(czech.set()) << "the cs_CZ.UTF-8 locale is not generated (locale-gen)";
  TempDir dir;
  const std::string path = Exported(dir, TwoPages());
  const std::string bytes = ReadBytes(path);
  EXPECT_NE(bytes.find("/MediaBox [0 0 595.276 841.89 ]"), std::string::npos);
  EXPECT_FALSE(std::regex_search(bytes, std::regex("[0-9],[0-9]"))) << "a decimal comma";
  const std::string info = OutputOf("pdfinfo", {QString::fromStdString(path)});
  EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(OutputOf("pdftotext", {QString::fromStdString(path), QStringLiteral("-")}).find("1/2"),
            std::string::npos);
}

TEST(PdfDocument, InformationNamesTheTitleMakerAndSourceDate) {
  TempDir dir;
  ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  const PagePicture pages = TwoPages();
  const std::string first = Exported(dir, pages, "first.pdf");
  const std::string second = Exported(dir, pages, "second.pdf");
  ::unsetenv("SOURCE_DATE_EPOCH");
  const std::string info =
      OutputOf("pdfinfo", {QStringLiteral("-isodates"), QString::fromStdString(first)});
  EXPECT_NE(info.find("Title:           Tichá noc\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         Melira\n"), std::string::npos) << info;
  EXPECT_NE(info.find("CreationDate:    2023-11-14T22:13:20Z\n"), std::string::npos) << info;
  // The same pages at the same source date give the very same file.
  EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

TEST(PdfDocument, TextsAreSearchableInAnEmbeddedSubsetAndNoImage) {
  TempDir dir;
  const QString path = QString::fromStdString(Exported(dir, TwoPages()));
  const std::string text = OutputOf("pdftotext", {path, QStringLiteral("-")});
  EXPECT_NE(text.find("Tichá noc"), std::string::npos) << text;
  EXPECT_NE(text.find("1/2"), std::string::npos) << text;
  EXPECT_NE(text.find("2/2"), std::string::npos) << text;
  // One font, DejaVu Sans, embedded as a tagged subset with a Unicode map.
  const std::string fonts = OutputOf("pdffonts", {path});
  EXPECT_TRUE(std::regex_search(
      fonts, std::regex("\n[A-Z]{6}\\+DejaVuSans +CID TrueType +Identity-H +yes +yes +yes ")))
      << fonts;
  EXPECT_EQ(std::count(fonts.begin(), fonts.end(), '\n'), 3) << fonts;
  const std::string images = OutputOf("pdfimages", {QStringLiteral("-list"), path});
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
}

}  // namespace
}  // namespace melira
