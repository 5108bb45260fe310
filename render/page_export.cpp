#include "render/page_export.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <deque>
#include <future>
#include <string_view>
#include <thread>

#include "render/page_painter.h"
#include "render/pdf_pages.h"
#include "render/svg_canvas.h"
#include "score/atomic_file_set.h"
#include "score/native_path.h"
#include "score/score_file.h"

namespace melira {
namespace {

constexpr double kPointsPerInch = 72;

// The most PNG pages drawn at the same time: a 600 dpi page in greys is
// 35 MB, in colour 139 MB.
constexpr unsigned kPagesAtOnce = 4;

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
  // The page ends within the last row of pixels, which the paper only
  // partly covers: that row would blend with whatever the memory held.
  image.fill(Qt::white);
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

std::string NativePath(const QString& path) { return NativeOfPath(path); }

std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

PageExportResult Failed(const std::string& path, FileStatus status) {
  return {status, PathFromNative(path), false};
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
  const FileStatus status = WriteFileAtomically(NativePath(path), View(bytes));
  return status.ok() ? PageExportResult{} : Failed(NativePath(path), status);
}

// A file per page, each written aside as soon as it is drawn; all replace
// their targets at the end. A few pages are drawn at once on threads of
// their own, since drawing and packing a page (seconds at 600 dpi) is
// nearly all the time; the pages beyond them wait, so that only that
// many images are held.
PageExportResult WritePngs(const PagePicture& pages, const QString& path, int dpi,
                           const ExportProgress& progress) {
  const int count = static_cast<int>(pages.pages.size());
  const QStringList paths = PngPagePaths(path, count);
  const std::size_t at_once = std::clamp(std::thread::hardware_concurrency(), 1u, kPagesAtOnce);
  std::deque<std::future<QByteArray>> drawing;
  int next = 0;
  const auto draw_ahead = [&] {
    while (next < count && drawing.size() < at_once) {
      const Page& page = pages.pages[static_cast<std::size_t>(next++)];
      drawing.push_back(std::async(std::launch::async,
                                   [&pages, &page, dpi] { return PngBytes(pages, page, dpi); }));
    }
  };
  AtomicFileSet files;
  // Pages still being drawn are waited for when `drawing` goes.
  for (int i = 0; i < count; ++i) {
    if (progress && !progress(100 * i / count)) return {FileStatus::Ok(), {}, true};
    draw_ahead();
    const QByteArray image = drawing.front().get();
    drawing.pop_front();
    if (const FileStatus written = files.Write(NativePath(paths[i]), View(image)); !written.ok()) {
      return Failed(files.failed_path(), written);
    }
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
  // The name as the user gave it, folder and all ("m.png" gives
  // "m-2.png", never "./m-2.png").
  const QString suffix = QFileInfo(path).suffix();
  const QString stem = suffix.isEmpty() ? path : path.chopped(suffix.size() + 1);
  QStringList paths;
  for (int i = 1; i <= page_count; ++i) {
    paths.append(QStringLiteral("%1-%2.%3").arg(stem).arg(i).arg(suffix));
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
