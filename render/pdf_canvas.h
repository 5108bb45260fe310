#ifndef MELIRA_RENDER_PDF_CANVAS_H_
#define MELIRA_RENDER_PDF_CANVAS_H_

#include <QByteArray>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

#include "render/page_canvas.h"
#include "render/pdf_font.h"

namespace melira {

// A canvas that makes a PDF file of vectors, a PDF page for each page
// walked. Every symbol's outline is written once, as a form, and each of
// its places only names it, so that a melody of thousands of notes stays
// small and quick to write. Lines are strokes; texts are real text in
// DejaVu Sans, embedded as a subset (PdfFont), or the letters' outlines
// when HarfBuzz's subsetter is missing. No bitmap is inside. Needs a
// QGuiApplication for the letters.
class PdfCanvas : public PageCanvas {
 public:
  void BeginPage(double width, double height) override;
  void DrawLine(const PageLine& line) override;
  void DrawSymbol(const PageSymbol& symbol) override;
  void DrawText(const PlacedText& text) override;
  void EndPage() override;

  // The file of every page drawn, its document information naming it
  // `title` (UTF-8; none when empty), made by Melira at `created`.
  QByteArray Document(std::string_view title, std::time_t created) const;

 private:
  struct PdfPage {
    double width, height;
    QByteArray content;  // its stream object
  };

  std::vector<PdfPage> pages_;
  QByteArray content_;
  double thickness_ = -1;
  std::optional<Tint> stroke_, fill_;
  PdfFont font_;
  bool real_text_ = PdfFont::Available();
};

}  // namespace melira

#endif  // MELIRA_RENDER_PDF_CANVAS_H_
