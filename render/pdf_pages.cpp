#include "render/pdf_pages.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <array>
#include <cstdio>
#include <vector>

#include "render/symbol_paths.h"
#include "render/tints.h"

namespace melira {
namespace {

// Enough for a thousandth of a point, far finer than any printer.
void AppendNumber(QByteArray& out, double value) {
  char text[32];
  int length = std::snprintf(text, sizeof text, "%.3f", value);
  while (length > 1 && text[length - 1] == '0') --length;
  if (length > 1 && text[length - 1] == '.') --length;
  if (length == 2 && text[0] == '-' && text[1] == '0') {
    text[0] = '0';
    length = 1;
  }
  out.append(text, length).append(' ');
}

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
  out.append(path.fillRule() == Qt::OddEvenFill ? "h f*\n" : "h f\n");
}

void AppendColour(QByteArray& out, Tint tint, const char* operation) {
  const QColor colour = TintColour(tint);
  AppendNumber(out, colour.redF());
  AppendNumber(out, colour.greenF());
  AppendNumber(out, colour.blueF());
  out.append(operation).append('\n');
}

// A stream object's dictionary and data, compressed.
QByteArray Stream(const QByteArray& dictionary_entries, const QByteArray& data) {
  // qCompress gives zlib's own format behind four bytes of length.
  const QByteArray compressed = qCompress(data, 6).mid(4);
  QByteArray object = "<< " + dictionary_entries + " /Filter /FlateDecode /Length " +
                      QByteArray::number(compressed.size()) + " >>\nstream\n";
  object.append(compressed).append("\nendstream");
  return object;
}

QByteArray PageContent(const PagePicture& pages, const Page& page) {
  QByteArray out;
  out.reserve(64 * static_cast<qsizetype>(page.symbols.size() + page.lines.size()) + 256);
  // Points from the top-left corner, y downward, as the layout gives them.
  out.append("1 0 0 -1 0 ");
  AppendNumber(out, pages.page_height);
  out.append("cm\n0 J\n");

  double thickness = -1;
  std::optional<Tint> stroke;
  for (const PageLine& line : page.lines) {
    if (line.thickness != thickness) {
      thickness = line.thickness;
      AppendNumber(out, thickness);
      out.append("w\n");
    }
    if (stroke != line.tint) {
      stroke = line.tint;
      AppendColour(out, line.tint, "RG");
    }
    AppendNumber(out, line.x1);
    AppendNumber(out, line.y1);
    out.append("m ");
    AppendNumber(out, line.x2);
    AppendNumber(out, line.y2);
    out.append("l S\n");
  }

  std::optional<Tint> fill;
  for (const PageSymbol& symbol : page.symbols) {
    if (fill != symbol.tint) {
      fill = symbol.tint;
      AppendColour(out, symbol.tint, "rg");
    }
    out.append("q ");
    AppendNumber(out, symbol.scale);
    out.append("0 0 ");
    AppendNumber(out, symbol.scale);
    AppendNumber(out, symbol.x);
    AppendNumber(out, symbol.y);
    out.append("cm /S").append(QByteArray::number(static_cast<int>(symbol.symbol))).append(" Do Q\n");
  }

  if (!page.texts.empty()) AppendColour(out, Tint::kNormal, "rg");
  for (const PageText& text : page.texts) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(text.size));
    QPainterPath letters;
    const QString shown = QString::fromStdString(text.text);
    letters.addText(0, 0, font, shown);
    const double width = letters.boundingRect().width();
    const QPointF start(text.x - width / 2 - letters.boundingRect().left(), text.y);
    if (!letters.isEmpty()) AppendPath(out, letters.translated(start));
  }
  return out;
}

}  // namespace

QByteArray PdfOfPages(const PagePicture& pages) {
  // Objects: 1 the catalogue, 2 the page tree, then one form per symbol,
  // then each page followed by its content.
  std::vector<QByteArray> objects(2);
  const int first_symbol = 3;
  QByteArray forms;
  for (std::size_t i = 0; i < kSymbolCount; ++i) {
    const auto symbol = static_cast<Symbol>(i);
    const SymbolBox& box = BoxOf(symbol);
    QByteArray outline;
    AppendPath(outline, SymbolPath(symbol));
    QByteArray dictionary = "/Type /XObject /Subtype /Form /BBox [";
    for (const double edge : {box.left - 0.1, box.top - 0.1, box.right + 0.1, box.bottom + 0.1}) {
      AppendNumber(dictionary, edge);
    }
    dictionary.append("]");
    objects.push_back(Stream(dictionary, outline));
    forms.append("/S").append(QByteArray::number(static_cast<int>(i))).append(' ');
    forms.append(QByteArray::number(first_symbol + static_cast<int>(i))).append(" 0 R ");
  }
  QByteArray media_box = "[0 0 ";
  AppendNumber(media_box, pages.page_width);
  AppendNumber(media_box, pages.page_height);
  media_box.append("]");

  QByteArray kids;
  for (const Page& page : pages.pages) {
    const int page_object = static_cast<int>(objects.size()) + 1;
    kids.append(QByteArray::number(page_object)).append(" 0 R ");
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox " + media_box +
                      " /Resources << /XObject << " + forms + ">> >> /Contents " +
                      QByteArray::number(page_object + 1) + " 0 R >>");
    objects.push_back(Stream({}, PageContent(pages, page)));
  }
  objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " +
               QByteArray::number(static_cast<int>(pages.pages.size())) + " >>";

  QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<qsizetype> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf.append(QByteArray::number(static_cast<int>(i) + 1)).append(" 0 obj\n");
    pdf.append(objects[i]).append("\nendobj\n");
  }
  const qsizetype xref = pdf.size();
  pdf.append("xref\n0 ").append(QByteArray::number(static_cast<int>(objects.size()) + 1));
  pdf.append("\n0000000000 65535 f \n");
  for (const qsizetype offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
    pdf.append(entry);
  }
  pdf.append("trailer\n<< /Size ").append(QByteArray::number(static_cast<int>(objects.size()) + 1));
  pdf.append(" /Root 1 0 R /Info << /Creator (Melira) /Producer (Melira) >> >>\nstartxref\n");
  pdf.append(QByteArray::number(xref)).append("\n%%EOF\n");
  return pdf;
}

}  // namespace melira
