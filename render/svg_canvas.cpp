/*
 * Writes pages of lines, symbols and texts as one SVG document, the pages stacked from top to
 * bottom. Markup gathers in out_ and goes to the sink in pieces, so the parts must be called in
 * document order: the constructor writes the head, BeginPage and EndPage open and close a group
 * around each page's elements, and Finish closes the document and sends the rest. A sink failure
 * is remembered and reported only by Finish.
 */
#include "render/svg_canvas.h"

#include <QColor>
#include <QPainterPath>
#include <utility>

#include "render/symbol_paths.h"
#include "render/tints.h"
#include "score/file_text.h"

namespace melira {
namespace {

// Sent on once this much has gathered: a few system calls for a large
// file, little memory.
constexpr std::size_t kPieceBytes = 64 * 1024;

// The colour every element is drawn in unless its tint says otherwise.
constexpr Tint kPlainTint = Tint::kNormal;

std::string_view SymbolId(Symbol symbol) {
  // Indexed by the symbol's value, so the names must stand in Symbol's order; the assert below
  // checks only their number.
  static constexpr const char* kIds[] = {"clef",  "black",  "half",     "whole", "sharp",
                                         "dot",   "flagup", "flagdown", "rest1", "rest2",
                                         "rest4", "rest8",  "three",    "four",  "five"};
  static_assert(std::size(kIds) == kSymbolCount);
  return kIds[static_cast<std::size_t>(symbol)];
}

}  // namespace

// A thousandth of a point, far finer than any screen or printer.
void SvgCanvas::Number(double value) {
  char text[kLongestDecimal];
  out_.append(text, static_cast<std::size_t>(WriteDecimal(value, 3, text) - text));
}

void SvgCanvas::Escaped(std::string_view utf8) { out_.append(XmlText(utf8)); }

// Writes nothing for the plain tint, because the element then inherits the fill and stroke that
// BeginPage set on the page's group.
void SvgCanvas::Colour(const char* attribute, Tint tint) {
  if (tint == kPlainTint) return;
  out_.append(" ").append(attribute).append("=\"");
  out_.append(TintColour(tint).name(QColor::HexRgb).toStdString()).append("\"");
}

// Called after a whole element, so a piece can run somewhat past kPieceBytes. Once the sink has
// failed it is not called again, but the text is still cleared, which keeps memory bounded.
void SvgCanvas::SendWhenFull() {
  if (out_.size() < kPieceBytes) return;
  sent_ = sent_ && sink_(out_);
  out_.clear();
}

SvgCanvas::SvgCanvas(Sink sink, double width, double height, int page_count, std::string_view title)
    : sink_(std::move(sink)) {
  out_.reserve(kPieceBytes + 4096);
  // Three pages of 800 points make a drawing 2400 high. The viewBox repeats the size in points, so
  // one unit in the file is one point.
  const double all_height = height * page_count;
  out_.append(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "version=\"1.1\" width=\"");
  Number(width);
  out_.append("pt\" height=\"");
  Number(all_height);
  out_.append("pt\" viewBox=\"0 0 ");
  Number(width);
  out_.append(" ");
  Number(all_height);
  out_.append("\">\n<title>");
  Escaped(title.empty() ? std::string_view("Melira") : title);
  out_.append("</title>\n");
}

void SvgCanvas::BeginPage(double width, double height) {
  // Black strokes and fills unless a tint says otherwise; the lines' ends
  // are flat, SVG's default.
  out_.append("<g transform=\"translate(0 ");
  Number(page_top_);
  out_.append(")\" fill=\"");
  out_.append(TintColour(kPlainTint).name(QColor::HexRgb).toStdString());
  out_.append("\" stroke=\"");
  out_.append(TintColour(kPlainTint).name(QColor::HexRgb).toStdString());
  out_.append("\">\n<rect width=\"");
  Number(width);
  out_.append("\" height=\"");
  Number(height);
  out_.append("\" fill=\"#ffffff\" stroke=\"none\"/>\n");
  // The next page's group starts where this one ends.
  page_top_ += height;
}

void SvgCanvas::DrawLine(const PageLine& line) {
  out_.append("<line x1=\"");
  Number(line.x1);
  out_.append("\" y1=\"");
  Number(line.y1);
  out_.append("\" x2=\"");
  Number(line.x2);
  out_.append("\" y2=\"");
  Number(line.y2);
  out_.append("\" stroke-width=\"");
  Number(line.thickness);
  out_.append("\"");
  Colour("stroke", line.tint);
  out_.append("/>\n");
  SendWhenFull();
}

void SvgCanvas::DrawSymbol(const PageSymbol& symbol) {
  const auto index = static_cast<std::size_t>(symbol.symbol);
  const std::string_view id = SymbolId(symbol.symbol);
  // The outline is written at the symbol's first use in the document, and later pages refer to it
  // by id. It has no fill of its own, so each use brings its colour.
  if (!defined_[index]) {
    defined_[index] = true;
    const QPainterPath& path = SymbolPath(symbol.symbol);
    out_.append("<defs><path id=\"").append(id).append("\" stroke=\"none\"");
    if (path.fillRule() == Qt::OddEvenFill) out_.append(" fill-rule=\"evenodd\"");
    out_.append(" d=\"");
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element element = path.elementAt(i);
      switch (element.type) {
        case QPainterPath::MoveToElement:
          // A new subpath first closes the one before it; the last is closed after the loop. A
          // curve is one CurveTo element and two data elements, which together give C its three
          // points.
          out_.append(i > 0 ? "Z M" : "M");
          break;
        case QPainterPath::LineToElement:
          out_.append("L");
          break;
        case QPainterPath::CurveToElement:
          out_.append("C");
          break;
        case QPainterPath::CurveToDataElement:
          out_.append(" ");
          break;
      }
      Number(element.x);
      out_.append(" ");
      Number(element.y);
    }
    out_.append("Z\"/></defs>\n");
  }
  // The scale acts before the translation, so x and y are not scaled: at scale 5 and position
  // (100, 200), the outline's point (1, 0) lands on (105, 200).
  out_.append("<use xlink:href=\"#").append(id).append("\" transform=\"translate(");
  Number(symbol.x);
  out_.append(" ");
  Number(symbol.y);
  out_.append(") scale(");
  Number(symbol.scale);
  out_.append(")\"");
  Colour("fill", symbol.tint);
  out_.append("/>\n");
  SendWhenFull();
}

void SvgCanvas::DrawText(const PlacedText& text) {
  out_.append("<text x=\"");
  Number(text.left);
  out_.append("\" y=\"");
  Number(text.baseline);
  out_.append("\" font-family=\"DejaVu Sans\" font-size=\"");
  Number(text.size);
  out_.append("\" stroke=\"none\">");
  Escaped(text.utf8);
  out_.append("</text>\n");
  SendWhenFull();
}

void SvgCanvas::EndPage() { out_.append("</g>\n"); }

// Sends what is left, however little, and returns true only if every piece was accepted.
bool SvgCanvas::Finish() {
  out_.append("</svg>\n");
  sent_ = sent_ && sink_(out_);
  out_.clear();
  return sent_;
}

}  // namespace melira
