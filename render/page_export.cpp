#include "render/page_export.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <string_view>

#include "render/page_painter.h"
#include "render/pdf_pages.h"
#include "score/score_file.h"

namespace melira {
namespace {

constexpr double kPointsPerInch = 72;

QByteArray SvgBytes(const PagePicture& pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  const double height = pages.page_height * static_cast<double>(pages.pages.size());
  svg.setSize(QSize(qRound(pages.page_width), qRound(height)));
  svg.setViewBox(QRectF(0, 0, pages.page_width, height));
  svg.setResolution(qRound(kPointsPerInch));
  svg.setTitle(QStringLiteral("Melira"));
  QPainter painter(&svg);
  for (const Page& page : pages.pages) {
    PaintPage(painter, page, pages.page_width, pages.page_height, 1.0);
    painter.translate(0, pages.page_height);
  }
  painter.end();
  return bytes;
}

QByteArray PngBytes(const PagePicture& pages, const Page& page, int dpi) {
  const double device_per_point = dpi / kPointsPerInch;
  QImage image(qRound(pages.page_width * device_per_point),
               qRound(pages.page_height * device_per_point), QImage::Format_RGB32);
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

FileStatus Write(const QString& path, const QByteArray& bytes) {
  return WriteFileAtomically(QFile::encodeName(path).toStdString(),
                             std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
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

FileStatus ExportPages(const PagePicture& pages, const QString& path, PageFormat format,
                       int png_dpi) {
  switch (format) {
    case PageFormat::kPdf:
      return Write(path, PdfOfPages(pages));
    case PageFormat::kSvg:
      return Write(path, SvgBytes(pages));
    case PageFormat::kPng:
      break;
  }
  // Every page is drawn before the first file is written, so that only the
  // file system can stop the export half way.
  const QStringList paths = PngPagePaths(path, static_cast<int>(pages.pages.size()));
  std::vector<QByteArray> images;
  for (const Page& page : pages.pages) images.push_back(PngBytes(pages, page, png_dpi));
  for (int i = 0; i < paths.size(); ++i) {
    if (const FileStatus written = Write(paths[i], images[static_cast<std::size_t>(i)]);
        !written.ok()) {
      return written;
    }
  }
  return FileStatus::Ok();
}

}  // namespace melira
