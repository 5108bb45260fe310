#include "render/page_export.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string_view>

#include "render/page_painter.h"
#include "render/pdf_pages.h"
#include "render/svg_canvas.h"
#include "score/atomic_file_set.h"
#include "score/score_file.h"

namespace melira {
namespace {

constexpr double kPointsPerInch = 72;

bool AllInBlack(const Page& page) {
  const auto plain = [](const auto& element) { return element.tint == Tint::kNormal; };
  return std::all_of(page.lines.begin(), page.lines.end(), plain) &&
         std::all_of(page.symbols.begin(), page.symbols.end(), plain);
}

QByteArray PngBytes(const PagePicture& pages, const Page& page, int dpi) {
  const double device_per_point = dpi / kPointsPerInch;
  // A page without colour is drawn in greys: a byte a pixel instead of
  // four to hold, and a third of the bytes for PNG to filter and pack,
  // where most of an export's time goes.
  QImage image(qRound(pages.page_width * device_per_point),
               qRound(pages.page_height * device_per_point),
               AllInBlack(page) ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  const int dots_per_metre = qRound(dpi / 0.0254);
  image.setDotsPerMeterX(dots_per_metre);
  image.setDotsPerMeterY(dots_per_metre);
  {
    QPainter painter(&image);
    PaintPage(painter, page, pages.page_width, pages.page_height, device_per_point);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

PageExportResult Failed(const std::string& path, FileStatus status) {
  return {status, QFile::decodeName(QByteArray::fromStdString(path)), false};
}

// Streamed to the file as the canvas makes it, so the text is never held
// whole.
PageExportResult WriteSvg(const PagePicture& pages, const QString& path,
                          const ExportProgress& progress) {
  AtomicFileWriter file;
  FileStatus status = file.Open(NativePath(path));
  if (!status.ok()) return Failed(NativePath(path), status);
  const int count = static_cast<int>(pages.pages.size());
  SvgCanvas canvas(
      [&](std::string_view piece) {
        status = file.Write(piece);
        return status.ok();
      },
      pages.page_width, pages.page_height, count, pages.title);
  for (int i = 0; i < count && status.ok(); ++i) {
    if (progress && !progress(100 * i / count)) return {FileStatus::Ok(), {}, true};
    WalkPage(pages.pages[static_cast<std::size_t>(i)], pages.page_width, pages.page_height, canvas);
  }
  if (canvas.Finish()) status = file.Commit();
  if (!status.ok()) return Failed(NativePath(path), status);
  if (progress) progress(100);
  return {};
}

// One file made whole in memory, written when it is done.
PageExportResult WriteOne(const QString& path, const QByteArray& bytes) {
  AtomicFileSet file;
  FileStatus status = file.Write(NativePath(path), View(bytes));
  if (status.ok()) status = file.Commit();
  return status.ok() ? PageExportResult{} : Failed(file.failed_path(), status);
}

// A file per page, each written aside as soon as it is drawn, so that only
// one page's image is held at a time; all replace their targets at the end.
PageExportResult WritePngs(const PagePicture& pages, const QString& path, int dpi,
                           const ExportProgress& progress) {
  const int count = static_cast<int>(pages.pages.size());
  const QStringList paths = PngPagePaths(path, count);
  AtomicFileSet files;
  for (int i = 0; i < count; ++i) {
    if (progress && !progress(100 * i / count)) return {FileStatus::Ok(), {}, true};
    const FileStatus written =
        files.Write(NativePath(paths[i]), View(PngBytes(pages, pages.pages[static_cast<std::size_t>(i)], dpi)));
    if (!written.ok()) return Failed(files.failed_path(), written);
  }
  if (progress && !progress(100)) return {FileStatus::Ok(), {}, true};
  const FileStatus committed = files.Commit();
  return committed.ok() ? PageExportResult{} : Failed(files.failed_path(), committed);
}

}  // namespace

std::optional<PageFormat> PageFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("pdf")) return PageFormat::kPdf;
  if (suffix == QLatin1String("svg")) return PageFormat::kSvg;
  if (suffix == QLatin1String("png")) return PageFormat::kPng;
  return std::nullopt;
}

QStringList PngPagePaths(const QString& path, int page_count) {
  if (page_count == 1) return {path};
  const QFileInfo info(path);
  const QString stem = info.path() + u'/' + info.completeBaseName();
  QStringList paths;
  for (int i = 1; i <= page_count; ++i) {
    paths.append(QStringLiteral("%1-%2.%3").arg(stem).arg(i).arg(info.suffix()));
  }
  return paths;
}

PageExportResult ExportPages(const PagePicture& pages, const QString& path, PageFormat format,
                             int png_dpi, const ExportProgress& progress) {
  switch (format) {
    case PageFormat::kPdf:
      return WriteOne(path, PdfOfPages(pages));
    case PageFormat::kSvg:
      return WriteSvg(pages, path, progress);
    case PageFormat::kPng:
      break;
  }
  return WritePngs(pages, path, png_dpi, progress);
}

}  // namespace melira
