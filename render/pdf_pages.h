#ifndef MELIRA_RENDER_PDF_PAGES_H_
#define MELIRA_RENDER_PDF_PAGES_H_

#include <QByteArray>

#include "display/page_picture.h"

namespace melira {

// The engraved pages as a PDF file of vectors, one A4 page each, walked
// over a PdfCanvas: its document information names the pages' title,
// Melira as its maker and the time it was made (SOURCE_DATE_EPOCH's
// seconds when that is set, for builds that must give the same bytes).
// Needs a QGuiApplication for the letters.
QByteArray PdfOfPages(const PagePicture& pages);

}  // namespace melira

#endif  // MELIRA_RENDER_PDF_PAGES_H_
