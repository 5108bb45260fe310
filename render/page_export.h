#ifndef MELIRA_RENDER_PAGE_EXPORT_H_
#define MELIRA_RENDER_PAGE_EXPORT_H_

#include <QString>
#include <functional>
#include <optional>

#include "display/page_picture.h"
#include "score/file_status.h"

namespace melira {

enum class PageFormat { kPdf, kSvg, kPng };

// The format a file name's extension names (".pdf", ".svg", ".png", in any
// letter case); nullopt for any other.
std::optional<PageFormat> PageFormatOf(const QString& path);

// The files a PNG export of `page_count` pages writes: `path` itself for one
// page, "name-1.png", "name-2.png", ... beside it for several.
QStringList PngPagePaths(const QString& path, int page_count);

// The resolution of a PNG export unless another is chosen.
inline constexpr int kPngDotsPerInch = 150;

// What became of a page export: done, stopped by its listener, or failed
// on the file `failed_path` for `status`.
struct PageExportResult {
  FileStatus status = FileStatus::Ok();
  QString failed_path;
  bool cancelled = false;

  bool ok() const { return status.ok() && !cancelled; }
};

// Hears the share of an export done, 0..100, before each page of an SVG
// or PNG export and at its end; returns false to stop it.
using ExportProgress = std::function<bool(int percent)>;

// Writes the pages to `path`: PDF as vectors, one page each; SVG as vectors,
// the pages one under the other; PNG at `png_dpi`, a file per page (see
// PngPagePaths). All files of an export replace their old ones together
// or not at all: a failure or a stop leaves every old file as it was and
// no new one. PNG pages are drawn a few at once on threads of their own.
// Safe on any thread, for pages no one changes meanwhile.
PageExportResult ExportPages(const PagePicture& pages, const QString& path, PageFormat format,
                             int png_dpi = kPngDotsPerInch, const ExportProgress& progress = {});

}  // namespace melira

#endif  // MELIRA_RENDER_PAGE_EXPORT_H_
