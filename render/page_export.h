#ifndef MELIRA_RENDER_PAGE_EXPORT_H_
#define MELIRA_RENDER_PAGE_EXPORT_H_

#include <QString>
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

// Writes the pages to `path`: PDF as vectors, one page each; SVG as vectors,
// the pages one under the other; PNG at `png_dpi`, a file per page (see
// PngPagePaths). Every file is written atomically (WriteFileAtomically), so
// a failed export leaves the old file whole or none; the fault is returned.
// Of several PNG pages, those written before a failure stay.
FileStatus ExportPages(const PagePicture& pages, const QString& path, PageFormat format,
                       int png_dpi = 150);

}  // namespace melira

#endif  // MELIRA_RENDER_PAGE_EXPORT_H_
