#ifndef MELIRA_RENDER_PDF_FONT_H_
#define MELIRA_RENDER_PDF_FONT_H_

#include <QByteArray>
#include <QRawFont>
#include <map>
#include <vector>

#include "render/page_canvas.h"

namespace melira {

// The font of a PDF's texts: DejaVu Sans, the face the pages are set in,
// embedded as a subset of the letters the texts use (cut by HarfBuzz), a
// CID font whose CIDs are the face's glyph numbers, with a map back to
// Unicode so that a reader finds and copies the words. Every letter stands
// where the page view puts it, kerning and all.
class PdfFont {
 public:
  // False when HarfBuzz's subsetter cannot be had: the writer then draws
  // the letters' outlines instead.
  static bool Available();

  // The operators that show `text` in this font, named /F0, in black, in
  // a content stream whose y runs downward; its letters are remembered.
  QByteArray Show(const PlacedText& text);

  // The font's objects, numbered from `first` on, the font itself (what
  // /F0 names) first; empty when nothing was shown. Needs Available().
  std::vector<QByteArray> Objects(int first) const;

 private:
  QRawFont design_;  // at a pixel size of its units per em, unhinted
  std::map<quint32, char16_t> letters_;  // glyph number to its character
};

}  // namespace melira

#endif  // MELIRA_RENDER_PDF_FONT_H_
