/*
 * Builds a PDF file by hand. The drawing calls append operators to content_, EndPage packs these
 * into the current page's stream object, and Document numbers the objects and writes the file
 * around them. The thickness and colours last set are remembered, so that lines and symbols write
 * them again only on a change. An object's number is its index in Document's list plus one, so the
 * order of the pushes must agree with the references.
 */
#include "render/pdf_canvas.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <cmath>

#include "render/pdf_syntax.h"
#include "render/symbol_paths.h"
#include "render/tints.h"

namespace melira {
namespace {

// Writes the outline and fills it in whatever colour is current; each subpath is closed before the
// next begins.
void AppendPath(QByteArray& out, const QPainterPath& path) {
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    switch (element.type) {
      case QPainterPath::MoveToElement:
        if (i > 0) out.append("h\n");
        AppendNumber(out, element.x);
        AppendNumber(out, element.y);
        out.append("m\n");
        break;
      case QPainterPath::LineToElement:
        AppendNumber(out, element.x);
        AppendNumber(out, element.y);
        out.append("l\n");
        break;
      // Qt keeps a cubic curve as three elements: this control point, the second one and the end.
      // All three are written here and the other two skipped: from i = 5 the loop goes on at 8.
      case QPainterPath::CurveToElement: {
        const QPainterPath::Element second = path.elementAt(i + 1);
        const QPainterPath::Element end = path.elementAt(i + 2);
        for (const auto& point : {element, second, end}) {
          AppendNumber(out, point.x);
          AppendNumber(out, point.y);
        }
        out.append("c\n");
        i += 2;
        break;
      }
      case QPainterPath::CurveToDataElement:
        break;
    }
  }
  // The fill rule follows the path's own, since it decides which inner contours stay open as
  // holes.
  out.append(path.fillRule() == Qt::OddEvenFill ? "h f*\n" : "h f\n");
}

// Components go out as fractions 0..1; "RG" sets the colour of strokes, "rg" that of fills.
void AppendColour(QByteArray& out, Tint tint, const char* operation) {
  const QColor colour = TintColour(tint);
  AppendNumber(out, colour.redF());
  AppendNumber(out, colour.greenF());
  AppendNumber(out, colour.blueF());
  out.append(operation).append('\n');
}

QByteArray Reference(int object) { return QByteArray::number(object) + " 0 R"; }

// Objects: 1 the catalogue, 2 the page tree, 3 the document information,
// then one form per symbol, then each page followed by its content, then
// the font's.
constexpr int kFirstSymbol = 4;

}  // namespace

void PdfCanvas::BeginPage(double width, double height) {
  content_.clear();
  content_.reserve(64 * 1024);
  // A PDF page starts from the default graphics state, so nothing remembered from the page before
  // holds; -1 makes the first line write its thickness.
  thickness_ = -1;
  stroke_.reset();
  fill_.reset();
  // Points from the top-left corner, y downward, as the layout gives them;
  // the paper is white by itself.
  content_.append("1 0 0 -1 0 ");
  // PDF counts y from the bottom: on a page 842 high, y = 100 from the top becomes 842 - 100 =
  // 742.
  AppendNumber(content_, height);
  content_.append("cm\n0 J\n");
  pages_.push_back({width, height, {}});
}

void PdfCanvas::DrawLine(const PageLine& line) {
  if (line.thickness != thickness_) {
    thickness_ = line.thickness;
    AppendNumber(content_, thickness_);
    content_.append("w\n");
  }
  if (stroke_ != line.tint) {
    stroke_ = line.tint;
    AppendColour(content_, line.tint, "RG");
  }
  AppendNumber(content_, line.x1);
  AppendNumber(content_, line.y1);
  content_.append("m ");
  AppendNumber(content_, line.x2);
  AppendNumber(content_, line.y2);
  content_.append("l S\n");
}

void PdfCanvas::DrawSymbol(const PageSymbol& symbol) {
  if (fill_ != symbol.tint) {
    fill_ = symbol.tint;
    AppendColour(content_, symbol.tint, "rg");
  }
  // q and Q keep this matrix from the drawing that follows. The form sets no colour itself, so it
  // takes the fill colour set above and one outline serves every tint.
  content_.append("q ");
  AppendNumber(content_, symbol.scale);
  content_.append("0 0 ");
  AppendNumber(content_, symbol.scale);
  AppendNumber(content_, symbol.x);
  AppendNumber(content_, symbol.y);
  content_.append("cm /S").append(QByteArray::number(static_cast<int>(symbol.symbol)));
  content_.append(" Do Q\n");
}

void PdfCanvas::DrawText(const PlacedText& text) {
  // Both ways of writing text set the fill colour themselves, so the next symbol must write its
  // own again.
  fill_.reset();
  if (real_text_) {
    content_.append(font_.Show(text));
    return;
  }
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(static_cast<int>(std::lround(text.size)));
  QPainterPath letters;
  letters.addText(text.left, text.baseline, font,
                  QString::fromUtf8(text.utf8.data(), static_cast<qsizetype>(text.utf8.size())));
  // A text of spaces alone has no outline, and so nothing to fill.
  if (letters.isEmpty()) return;
  AppendColour(content_, Tint::kNormal, "rg");
  AppendPath(content_, letters);
}

void PdfCanvas::EndPage() { pages_.back().content = Stream({}, content_); }

QByteArray PdfCanvas::Document(std::string_view title, std::time_t created) const {
  // Objects 1 to 3 get their places now and their contents at the end, when the page references
  // are known.
  std::vector<QByteArray> objects(kFirstSymbol - 1);
  QByteArray resources = "<< /XObject << ";
  for (std::size_t i = 0; i < kSymbolCount; ++i) {
    const auto symbol = static_cast<Symbol>(i);
    const SymbolBox& box = BoxOf(symbol);
    QByteArray outline;
    AppendPath(outline, SymbolPath(symbol));
    QByteArray dictionary = "/Type /XObject /Subtype /Form /BBox [";
    // A form is clipped to its box, so a margin of 0.1 keeps the outline's edges whole.
    for (const double edge : {box.left - 0.1, box.top - 0.1, box.right + 0.1, box.bottom + 0.1}) {
      AppendNumber(dictionary, edge);
    }
    dictionary.append("]");
    resources.append("/S" + QByteArray::number(static_cast<int>(i)) + ' ' +
                     Reference(static_cast<int>(objects.size()) + 1) + ' ');
    objects.push_back(Stream(dictionary, outline));
  }
  // Each page takes two objects, so the font's numbers are known before the pages are added: 13
  // objects so far and 3 pages give 13 + 6 + 1 = 20.
  const int first_font = static_cast<int>(objects.size() + 2 * pages_.size()) + 1;
  const std::vector<QByteArray> font = font_.Objects(first_font);
  resources.append(">> ");
  if (!font.empty()) resources.append("/Font << /F0 " + Reference(first_font) + " >> ");
  resources.append(">>");

  QByteArray kids;
  for (const PdfPage& page : pages_) {
    const int page_object = static_cast<int>(objects.size()) + 1;
    kids.append(Reference(page_object)).append(' ');
    QByteArray media_box = "[0 0 ";
    AppendNumber(media_box, page.width);
    AppendNumber(media_box, page.height);
    media_box.append("]");
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox " + media_box + " /Resources " +
                      resources + " /Contents " + Reference(page_object + 1) + " >>");
    // Must directly follow its page, which names it as page_object + 1.
    objects.push_back(page.content);
  }
  objects.insert(objects.end(), font.begin(), font.end());
  objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " +
               QByteArray::number(static_cast<int>(pages_.size())) + " >>";
  objects[2] = "<< ";
  if (!title.empty()) objects[2].append("/Title " + TextString(title) + ' ');
  objects[2].append("/Creator (Melira) /Producer (Melira) /CreationDate " + DateString(created) +
                    " >>");

  // The four bytes above 127 in the second line mark the file as binary.
  QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<qsizetype> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf.append(QByteArray::number(static_cast<int>(i) + 1)).append(" 0 obj\n");
    pdf.append(objects[i]).append("\nendobj\n");
  }
  const qsizetype xref = pdf.size();
  pdf.append("xref\n0 ").append(QByteArray::number(static_cast<int>(objects.size()) + 1));
  // Entry 0 heads the list of free objects, which is why the counts are one more than the objects.
  pdf.append("\n0000000000 65535 f \n");
  for (const qsizetype offset : offsets) {
    // Readers find an entry by its position, so each must be exactly 20 bytes, the space before
    // the line end included. The first object, behind the 15 bytes of header, gets 0000000015.
    pdf.append(QByteArray::number(offset).rightJustified(10, '0')).append(" 00000 n \n");
  }
  pdf.append("trailer\n<< /Size ").append(QByteArray::number(static_cast<int>(objects.size()) + 1));
  pdf.append(" /Root 1 0 R /Info 3 0 R >>\nstartxref\n");
  pdf.append(QByteArray::number(xref)).append("\n%%EOF\n");
  return pdf;
}

}  // namespace melira
