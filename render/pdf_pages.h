#ifndef MELIRA_RENDER_PDF_PAGES_H_
#define MELIRA_RENDER_PDF_PAGES_H_

#include <QByteArray>

#include "display/page_picture.h"

namespace melira {

// The engraved pages as a PDF file of vectors, one A4 page each. Every
// symbol's outline is written once, as a form, and each of its places only
// names it: a melody of thousands of notes stays small and quick to write,
// where drawing each outline anew (as a QPdfWriter must) costs seconds.
// Lines are strokes, texts the outlines of their letters; no bitmap is
// inside. Needs a QGuiApplication for the letters' outlines.
QByteArray PdfOfPages(const PagePicture& pages);

}  // namespace melira

#endif  // MELIRA_RENDER_PDF_PAGES_H_
