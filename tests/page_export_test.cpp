// The engraved pages as they leave the program: a page painted to an
// image against its reference picture, the PDF as poppler draws it against
// the same image, the SVG as XML, and files written whole or not at all.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <clocale>
#include <csignal>
#include <filesystem>
#include <locale>
#include <map>

#include "display/page_layout.h"
#include "render/page_export.h"
#include "render/page_painter.h"
#include "render/tints.h"
#include "score/score_file.h"
#include "tests/offscreen_app.h"
#include "tests/test_files.h"
#include "tests/test_scores.h"

namespace melira {
namespace {

using testing::AsUnprivilegedUser;
using testing::ReadBytes;
using testing::FileNamesIn;
using testing::MakeReadOnly;
using testing::TempDir;
using testing::WriteBytes;

// The score as text: the meter on the first line, then a pitch and a length on each line, with a
// decimal comma. It mixes dots, sharps, rests and a note below the staff. Other tests tint symbols
// and lines of its page by index, and the reference picture shows it, so a change here reaches
// both.
constexpr char kHymn[] =
    "3/4\r\nG 1,5\r\nA 0,5\r\nG 1\r\nE 3\r\nG 1,5\r\nA 0,5\r\nG 1\r\nE 3\r\nd 2\r\nd 1\r\n"
    "H 3\r\nc 2\r\nc 1\r\nG 3\r\nFis 1\r\ngis 0,5\r\npomlka 0,5\r\nais 1\r\npomlka 4\r\n"
    "C 2\r\nh 1\r\n";

// Tests that lay out pages call this first: measuring and drawing text needs the application, and
// later calls return the same one.
QGuiApplication& App() { return testing::OffscreenApp(); }

// Lays the hymn out afresh for each caller, so a test may tint its copy without touching
// another's. The checks here are EXPECT because ASSERT returns without a value and so does not
// compile in a function that returns one.
PagePicture HymnPages() {
  ScoreDocument document;
  EXPECT_TRUE(ParseScore(kHymn, document).ok());
  PageView view;
  view.title = "Píseň";
  return LayoutPages(document, view);
}

// Pages are measured in points, 72 to the inch, so a length turns into pixels as points * 100 /
// 72.
constexpr int kDpi = 100;

// Paints the first page alone, so `pages` must hold at least one. This picture is the measure for
// the PDF, SVG and PNG tests, which draw or compare at its exact size.
QImage PageImage(const PagePicture& pages) {
  // Rounded to the nearest pixel: a page 595.276 points wide gives 826.8 and so 827 pixels.
  QImage image(qRound(pages.page_width * kDpi / 72), qRound(pages.page_height * kDpi / 72),
               QImage::Format_RGB32);
  // A new QImage holds uninitialised memory. Without the fill, whatever the page leaves unpainted
  // would differ from run to run.
  image.fill(Qt::white);
  QPainter painter(&image);
  // 72.0 and not 72: both being integers, 100 / 72 would be 1 and the page would be drawn too
  // small for its image.
  PaintPage(painter, pages.pages[0], pages.page_width, pages.page_height, kDpi / 72.0);
  return image;
}

// Pixels whose grey differs by more than `threshold`, after blurring both
// images a pixel's width so that antialiasing of two renderers agrees.
int DifferingPixels(const QImage& a, const QImage& b, int threshold) {
  // Images of different sizes count as wholly different, which also fails a picture that could not
  // be loaded. The area is that of `a`, and a null image has none, so callers pass a painted page
  // first or check the sizes beforehand.
  if (a.size() != b.size()) return a.width() * a.height();
  const auto grey = [](const QImage& image, int x, int y) {
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        // Past an edge the border pixel is read again, so there are nine samples everywhere. In
        // the corner (0, 0) that pixel counts four times.
        const int px = std::clamp(x + dx, 0, image.width() - 1);
        const int py = std::clamp(y + dy, 0, image.height() - 1);
        sum += qGray(image.pixel(px, py));
      }
    }
    // One black pixel on white gives 8 * 255 / 9 = 226, a change of 29, which thresholds of 48 and
    // 64 let pass. A black line one pixel wide gives 170, a change of 85, and is counted.
    return sum / 9;
  };
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (std::abs(grey(a, x, y) - grey(b, x, y)) > threshold) ++differing;
    }
  }
  return differing;
}

// Runs a tool to its end and returns what it wrote to standard output. A non-zero exit code is
// noted without ending the test, so callers that want a file from the tool check the picture they
// load afterwards.
std::string OutputOf(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // Starting a process does not wait for it. The files and output are complete once it has
  // finished, for which it gets 60000 ms, a minute.
  process.waitForFinished(60000);
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
  return process.readAllStandardOutput().toStdString();
}

TEST(PageExport, PageMatchesItsReferencePicture) {
  App();
  const QImage painted = PageImage(HymnPages()).convertToFormat(QImage::Format_RGB32);
  const QString golden_path = QStringLiteral(MELIRA_SOURCE_DIR "/tests/golden/page.png");
  // With the variable set, the reference in the source tree is overwritten first and then compared
  // with the page it was made from. Such a run renews the picture and tests nothing about it.
  if (qEnvironmentVariableIsSet("MELIRA_UPDATE_GOLDEN")) {
    ASSERT_TRUE(painted.save(golden_path));
  }
  const QImage golden = QImage(golden_path).convertToFormat(QImage::Format_RGB32);
  // A missing or unreadable reference loads as a null image, whose size differs, so the count is
  // the whole page and far above 40.
  EXPECT_LE(DifferingPixels(painted, golden, 48), 40);
}

TEST(PageExport, PdfIsVectorsThatDrawThePage) {
  App();
  TempDir dir;
  const PagePicture pages = HymnPages();
  const QString pdf = QString::fromStdString(dir / "hymn.pdf");
  ASSERT_TRUE(ExportPages(pages, pdf, PageFormat::kPdf).ok());
  // Vectors only: poppler lists no image in the file.
  const std::string images = OutputOf(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  // The listing opens with two header lines, the column names and a rule, and adds a line for each
  // image. Two line ends therefore mean no image at all.
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
  const QImage painted = PageImage(pages);
  // Drawn to the very pixel size of the painted page, whatever poppler's
  // rounding of 100 dpi.
  OutputOf(QStringLiteral("pdftoppm"),
           {QStringLiteral("-scale-to-x"), QString::number(painted.width()),
            QStringLiteral("-scale-to-y"), QString::number(painted.height()), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), pdf, QString::fromStdString(dir / "poppler")});
  // With -singlefile the tool adds the extension to the name it was given and no page number,
  // hence poppler.png.
  const QImage drawn = QImage(QString::fromStdString(dir / "poppler.png"));
  ASSERT_EQ(drawn.size(), painted.size());
  // Two renderers place the edges of glyphs a little differently, so the threshold is wider than
  // for the reference picture and one pixel in 500 may still differ.
  EXPECT_LE(DifferingPixels(drawn.convertToFormat(QImage::Format_RGB32), painted, 64),
            painted.width() * painted.height() / 500);
}

// Each symbol outlined once and placed by reference, the texts as text:
// a long melody's file stays small and every browser draws it.
TEST(PageExport, SvgDefinesEachSymbolOnceAndPlacesItsEveryUse) {
  App();
  TempDir dir;
  PagePicture pages = HymnPages();
  // One symbol and one line get a tint each, so the fills and strokes gathered below must come to
  // exactly one colour each.
  pages.pages[0].symbols[3].tint = Tint::kSelected;
  pages.pages[0].lines[7].tint = Tint::kWarning;
  const QString svg = QString::fromStdString(dir / "hymn.svg");
  ASSERT_TRUE(ExportPages(pages, svg, PageFormat::kSvg).ok());
  QXmlStreamReader xml(QByteArray::fromStdString(ReadBytes(dir / "hymn.svg")));
  std::map<QString, int> definitions;
  std::map<QString, int> uses;
  QStringList texts;
  QStringList fills;
  QStringList strokes;
  int images = 0;
  // The reader also counts as at its end after an error, so malformed XML leaves the loop and is
  // caught by the hasError check that follows.
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    // A path without an id would be counted under an empty name, which no use refers to, and so
    // fail the check of uses below.
    if (xml.name() == QLatin1String("path")) ++definitions[attributes.value("id").toString()];
    if (xml.name() == QLatin1String("use")) {
      // The reference reads "#id", and mid(1) drops the hash so that it matches the path's id. The
      // attribute is looked up by its namespace, whatever prefix the file gives it.
      ++uses[attributes.value("http://www.w3.org/1999/xlink", "href").toString().mid(1)];
      if (attributes.hasAttribute("fill")) fills.append(attributes.value("fill").toString());
    }
    // Lines without a stroke of their own are passed over; what is gathered is the colours set on
    // single lines.
    if (xml.name() == QLatin1String("line") && attributes.hasAttribute("stroke")) {
      strokes.append(attributes.value("stroke").toString());
    }
    // This moves the reader on to the closing tag, so the attributes were taken before it. By
    // default a nested element is an error here, so each text must be plain characters.
    if (xml.name() == QLatin1String("text")) texts.append(xml.readElementText());
    images += xml.name() == QLatin1String("image");
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  std::map<Symbol, int> placed;
  for (const PageSymbol& symbol : pages.pages[0].symbols) ++placed[symbol.symbol];
  // As many outlines as there are different symbols on the page: a second outline of one symbol
  // under another id would raise the number.
  EXPECT_EQ(definitions.size(), placed.size());
  int use_count = 0;
  for (const auto& [id, count] : definitions) {
    EXPECT_EQ(count, 1) << id.toStdString();
    EXPECT_GT(uses[id], 0) << id.toStdString();
  }
  // Looking up an id in `uses` above may have added it with a count of zero, which leaves this sum
  // unchanged.
  for (const auto& [id, count] : uses) use_count += count;
  EXPECT_EQ(use_count, static_cast<int>(pages.pages[0].symbols.size()));
  EXPECT_TRUE(texts.contains(QStringLiteral("Píseň"))) << texts.join(u'|').toStdString();
  // Tints as colours, on the tinted elements alone.
  EXPECT_EQ(fills, QStringList{TintColour(Tint::kSelected).name()});
  EXPECT_EQ(strokes, QStringList{TintColour(Tint::kWarning).name()});
  EXPECT_EQ(images, 0);
}

// Qt's SVG renderer and librsvg (the engine of GNOME's viewers, close to the
// browsers') both draw the file as the page is painted.
TEST(PageExport, SvgDrawsThePage) {
  App();
  TempDir dir;
  const PagePicture pages = HymnPages();
  const QString svg = QString::fromStdString(dir / "hymn.svg");
  ASSERT_TRUE(ExportPages(pages, svg, PageFormat::kSvg).ok());
  const QImage painted = PageImage(pages);
  QImage drawn(painted.size(), QImage::Format_RGB32);
  // Red has a grey of 87 against 255 for white, so paper that the SVG fails to paint shows up as
  // differing pixels. The second renderer below is given a white background and cannot reveal
  // this.
  drawn.fill(Qt::red);
  {
    // The inner block ends the painter before the image is read for the comparison.
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QPainter painter(&drawn);
    renderer.render(&painter, QRectF(0, 0, drawn.width(), drawn.height()));
  }
  EXPECT_LE(DifferingPixels(drawn, painted, 64), painted.width() * painted.height() / 500);
  OutputOf(QStringLiteral("rsvg-convert"),
           {QStringLiteral("-w"), QString::number(painted.width()), QStringLiteral("-h"),
            QString::number(painted.height()), QStringLiteral("-b"), QStringLiteral("white"),
            QStringLiteral("-o"), QString::fromStdString(dir / "rsvg.png"), svg});
  const QImage librsvg = QImage(QString::fromStdString(dir / "rsvg.png"));
  ASSERT_EQ(librsvg.size(), painted.size());
  EXPECT_LE(DifferingPixels(librsvg.convertToFormat(QImage::Format_RGB32), painted, 64),
            painted.width() * painted.height() / 500);
}

// The file is the same byte for byte whatever the locale: a decimal comma
// would break every number.
TEST(PageExport, SvgIsTheSameInACzechLocale) {
  App();
  TempDir dir;
  const QString plain = QString::fromStdString(dir / "c.svg");
  ASSERT_TRUE(ExportPages(HymnPages(), plain, PageFormat::kSvg).ok());
  // The returned pointer may refer to storage that the next setlocale call overwrites, so the name
  // is copied into a string at once.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "cs_CZ.UTF-8") == nullptr) GTEST_SKIP() << "no Czech locale here";
  // The C library, the C++ streams and Qt each keep a default locale of their own. All three are
  // switched, so that a number formatted through any of them would show its comma.
  std::locale::global(std::locale("cs_CZ.UTF-8"));
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  const QString czech = QString::fromStdString(dir / "cs.svg");
  // The result is kept and checked after the locales are put back: an ASSERT here would leave the
  // test at once and let later tests run in Czech.
  const bool written = ExportPages(HymnPages(), czech, PageFormat::kSvg).ok();
  QLocale::setDefault(QLocale::c());
  std::locale::global(std::locale::classic());
  // This comes last because setting the global C++ locale to the classic one also resets the C
  // locale, and would undo it.
  std::setlocale(LC_ALL, saved.c_str());
  ASSERT_TRUE(written);
  const std::string bytes = ReadBytes(dir / "cs.svg");
  EXPECT_EQ(bytes, ReadBytes(dir / "c.svg"));
  // Equal files could still share a fault, so one number is looked for with its decimal point.
  EXPECT_NE(bytes.find("stroke-width=\"0.55\""), std::string::npos);
}

struct FailureCase {
  // Becomes the end of the test's name, so it may hold letters, digits and underscores alone.
  const char* name;
  PageFormat format;
  const char* target;  // in the test's folder
  FileFault fault;
};

class FailedExport : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedExport, LeavesTheOldFileWholeAndNoNewOne) {
  App();
  const FailureCase& c = GetParam();
  TempDir dir;
  // The folder starts with exactly two entries, a file that no case aims at and an empty folder.
  // The checks below compare with this state.
  WriteBytes(dir / "old.pdf", "old");
  std::filesystem::create_directory(dir / "folder.pdf");
  const PageExportResult result =
      ExportPages(HymnPages(), QString::fromStdString(dir / c.target), c.format);
  EXPECT_EQ(result.status.fault(), c.fault);
  EXPECT_EQ(result.failed_path.toStdString(), dir / c.target);
  EXPECT_EQ(ReadBytes(dir / "old.pdf"), "old");
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder.pdf"));
  // Counts the entries of the folder itself: a temporary file left behind, or a "nowhere" folder
  // made on the way, would make it three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

INSTANTIATE_TEST_SUITE_P(
    PageExport, FailedExport,
    ::testing::Values(FailureCase{"FolderInThePlace", PageFormat::kPdf, "folder.pdf", FileFault::kNotAFile},
                      FailureCase{"MissingFolder", PageFormat::kSvg, "nowhere/x.svg", FileFault::kNotFound},
                      FailureCase{"MissingFolderPng", PageFormat::kPng, "nowhere/x.png", FileFault::kNotFound}),
    [](const auto& info) { return std::string(info.param.name); });

// Enough quarter notes for two pages.
PagePicture TwoPages() {
  // 400 quarters make 100 bars. The PNG tests rely on exactly two pages, for the file names as
  // well as for the percentages, so a change of spacing may call for another count.
  ScoreDocument document = testing::ScoreOf("4/4", std::vector<Entry>(400, Entry{"G", "1"}));
  PageView view;
  PagePicture pages = LayoutPages(document, view);
  EXPECT_EQ(pages.pages.size(), 2u);
  return pages;
}

struct PngFailure {
  const char* name;
  // Readies the folder that holds old hymn-1.png and hymn-2.png; returns
  // the page that will fail.
  std::string (*prepare)(const TempDir& dir);
  FileFault fault;
  bool as_nobody;  // root may write anywhere
};

class FailedPngPages : public ::testing::TestWithParam<PngFailure> {};

TEST_P(FailedPngPages, LeaveEveryOldPageAndNoNewFile) {
  App();
  const PngFailure& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "hymn-1.png", "old 1");
  // The export has two pages, so this file belongs to no page of it and must survive untouched.
  WriteBytes(dir / "hymn-3.png", "old 3");
  const std::string failing = c.prepare(dir);
  // Listed after the preparation, so that the folder a case creates counts as having been there
  // before.
  const std::vector<std::string> before = FileNamesIn(dir.path());
  PageExportResult result;
  {
    // Lives for this block alone, so the files are read back after it is gone. It is made in place
    // inside the optional, and cases that do not need it hold none.
    const std::optional<AsUnprivilegedUser> nobody =
        c.as_nobody ? std::make_optional<AsUnprivilegedUser>() : std::nullopt;
    // At 20 dots per inch a page is 595.276 * 20 / 72, about 165 pixels wide.
    result = ExportPages(TwoPages(), QString::fromStdString(dir / "hymn.png"), PageFormat::kPng, 20);
  }
  EXPECT_EQ(result.status.fault(), c.fault);
  EXPECT_EQ(result.failed_path.toStdString(), failing);
  EXPECT_EQ(ReadBytes(dir / "hymn-1.png"), "old 1");
  EXPECT_EQ(ReadBytes(dir / "hymn-3.png"), "old 3");
  EXPECT_EQ(FileNamesIn(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    PageExport, FailedPngPages,
    ::testing::Values(
        PngFailure{"SecondPageIsAFolder",
                   [](const TempDir& d) {
                     // The first page could be written here. hymn-1.png must keep its old bytes
                     // all the same, so no page may be put in place before every page is known to
                     // succeed.
                     std::filesystem::create_directory(d / "hymn-2.png");
                     return d / "hymn-2.png";
                   },
                   FileFault::kNotAFile, false},
        PngFailure{"ReadOnlyFolder",
                   [](const TempDir& d) {
                     MakeReadOnly(d.path());
                     return d / "hymn-1.png";
                   },
                   FileFault::kAccessDenied, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageExport, StoppedPngPagesLeaveEveryOldPageAndNoNewFile) {
  App();
  TempDir dir;
  WriteBytes(dir / "hymn-1.png", "old 1");
  std::vector<int> heard;
  const PageExportResult result =
      ExportPages(TwoPages(), QString::fromStdString(dir / "hymn.png"), PageFormat::kPng, 20,
                  [&heard](int percent) {
                    heard.push_back(percent);
                    // Goes on at 0 and stops at 50, after one of the two pages. No further call
                    // may follow a refusal, which the list of heard values checks.
                    return percent < 50;
                  });
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(heard, (std::vector<int>{0, 50}));
  EXPECT_EQ(ReadBytes(dir / "hymn-1.png"), "old 1");
  EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"hymn-1.png"});
}

TEST(PageExport, PngPagesReplaceTheOldOnesTogether) {
  App();
  TempDir dir;
  WriteBytes(dir / "hymn-2.png", "old 2");
  // Readable by its owner alone, which differs from what a new file usually gets, so that losing
  // the old permissions would show.
  std::filesystem::permissions(dir / "hymn-2.png", std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write);
  std::vector<int> heard;
  const PageExportResult result =
      ExportPages(TwoPages(), QString::fromStdString(dir / "hymn.png"), PageFormat::kPng, 20,
                  [&heard](int percent) {
                    heard.push_back(percent);
                    return true;
                  });
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(heard, (std::vector<int>{0, 50, 100}));
  EXPECT_EQ(FileNamesIn(dir.path()), (std::vector<std::string>{"hymn-1.png", "hymn-2.png"}));
  const QImage second(QString::fromStdString(dir / "hymn-2.png"));
  EXPECT_EQ(second.width(), qRound(595.276 * 20 / 72));
  // The paper covers the last row only in part: it must still be white.
  for (int x = 0; x < second.width(); ++x) {
    ASSERT_EQ(qGray(second.pixel(x, second.height() - 1)), 255) << x;
  }
  // A replaced page keeps who may read it.
  EXPECT_EQ(std::filesystem::status(dir / "hymn-2.png").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Pages in black alone are written in greys; a tint must not be lost.
TEST(PageExport, PngOfATintedPageKeepsItsColour) {
  App();
  TempDir dir;
  PagePicture pages = HymnPages();
  // A reference into `pages`, so the tint set through it reaches both the exported file and the
  // painted picture.
  PageSymbol& head = pages.pages[0].symbols[1];
  head.tint = Tint::kWarning;
  const QString path = QString::fromStdString(dir / "hymn.png");
  ASSERT_TRUE(ExportPages(pages, path, PageFormat::kPng, kDpi).ok());
  const QImage tinted = QImage(path).convertToFormat(QImage::Format_RGB32);
  const QImage painted = PageImage(pages);
  ASSERT_EQ(tinted.size(), painted.size());
  // Both pictures should come out alike here, so even a lone changed pixel, worth 29 after the
  // blur, is over the threshold. This compares greys and cannot tell a lost colour, hence the
  // pixel checks below.
  EXPECT_LE(DifferingPixels(tinted, painted, 8), 0);
  const QPoint centre(qRound((head.x + 0.6 * head.scale) * kDpi / 72), qRound(head.y * kDpi / 72));
  EXPECT_EQ(tinted.pixel(centre), painted.pixel(centre));
  // Grey has equal red and blue. This makes sure that the point lies on the tinted head, for on
  // black or white the check before it would prove nothing.
  EXPECT_NE(qRed(painted.pixel(centre)), qBlue(painted.pixel(centre)));
}

// The SVG goes to the disk while it is made: a write refused half way (a
// full disk, or here the file size limit) must fail the export and leave
// the old file whole.
TEST(PageExport, SvgCutShortOnTheDiskFailsAndLeavesTheOldFile) {
  App();
  TempDir dir;
  WriteBytes(dir / "hymn.svg", "old");
  // Laid out before the limit is set, so that the limit bears on the export alone.
  const PagePicture pages = TwoPages();
  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // The soft limit is lowered and the hard one kept, since a process without privileges may raise
  // the soft limit again up to the hard one.
  rlimit limited = saved;
  limited.rlim_cur = 80 * 1024;  // the first piece fits, the second not
  // Passing the limit raises SIGXFSZ, which by default ends the process. Once it is ignored, the
  // write fails with an error that the export can report. No check that could leave the test
  // stands between setting the limit and restoring it.
  const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const PageExportResult result =
      ExportPages(pages, QString::fromStdString(dir / "hymn.svg"), PageFormat::kSvg);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);
  EXPECT_EQ(result.status.fault(), FileFault::kNoSpace);
  EXPECT_EQ(result.failed_path.toStdString(), dir / "hymn.svg");
  EXPECT_EQ(ReadBytes(dir / "hymn.svg"), "old");
  EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"hymn.svg"});
}

TEST(PageExport, ReplacesAnOldExportWhole) {
  App();
  TempDir dir;
  WriteBytes(dir / "hymn.pdf", "old");
  ASSERT_TRUE(ExportPages(HymnPages(), QString::fromStdString(dir / "hymn.pdf"), PageFormat::kPdf).ok());
  EXPECT_EQ(ReadBytes(dir / "hymn.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PageExport, FormatFollowsTheExtension) {
  // The extension counts in either case and needs its dot: "pdf" alone is a name without one. A
  // single page keeps the name it was given, and numbers from 1 go in before the extension once
  // there are more.
  EXPECT_EQ(PageFormatOf(QStringLiteral("a/b.PDF")), PageFormat::kPdf);
  EXPECT_EQ(PageFormatOf(QStringLiteral("b.svg")), PageFormat::kSvg);
  EXPECT_EQ(PageFormatOf(QStringLiteral("b.png")), PageFormat::kPng);
  EXPECT_EQ(PageFormatOf(QStringLiteral("b.txt")), std::nullopt);
  EXPECT_EQ(PageFormatOf(QStringLiteral("pdf")), std::nullopt);
  EXPECT_EQ(PngPagePaths(QStringLiteral("/x/hymn.png"), 1), QStringList{"/x/hymn.png"});
  EXPECT_EQ(PngPagePaths(QStringLiteral("/x/hymn.png"), 2),
            (QStringList{"/x/hymn-1.png", "/x/hymn-2.png"}));
  // A name without a folder keeps none: a message named "./hymn-2.png".
  EXPECT_EQ(PngPagePaths(QStringLiteral("hymn.png"), 2), (QStringList{"hymn-1.png", "hymn-2.png"}));
}

}  // namespace
}  // namespace melira
