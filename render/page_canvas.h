#ifndef MELIRA_RENDER_PAGE_CANVAS_H_
#define MELIRA_RENDER_PAGE_CANVAS_H_

#include <string_view>

#include "display/page_picture.h"

namespace melira {

// A text whose place is settled: its first letter's left edge at `left`,
// its baseline at `baseline`, in DejaVu Sans of `size` points (pixels of
// the canvas's units), black. `utf8` lives as long as the call.
struct PlacedText {
  std::string_view utf8;
  double left, baseline;
  double size;
};

// What draws an engraved page: the screen, a printer, an image, a PDF or an
// SVG file. WalkPage calls it, in this order for every page: BeginPage,
// then every DrawLine, every DrawSymbol and every DrawText, then EndPage.
// Positions are in points from the page's top-left corner, y downward, as
// the layout gives them; a canvas turns them into its own units.
class PageCanvas {
 public:
  virtual ~PageCanvas() = default;

  // A new page of `width` by `height` points on white paper.
  virtual void BeginPage(double width, double height) = 0;
  // A straight stroke of line.thickness points with square (flat) ends.
  virtual void DrawLine(const PageLine& line) = 0;
  // SymbolPath(symbol.symbol) filled in the symbol's tint, scaled by
  // symbol.scale and moved to (symbol.x, symbol.y).
  virtual void DrawSymbol(const PageSymbol& symbol) = 0;
  virtual void DrawText(const PlacedText& text) = 0;
  // The page is whole; nothing more is drawn on it.
  virtual void EndPage() = 0;
};

// The one walk of a page over any canvas: paper, lines, symbols, then the
// texts, each centred on its x by its width in DejaVu Sans (TextWidth), so
// that every canvas places them alike. Needs a QGuiApplication for the
// letters' widths.
void WalkPage(const Page& page, double width, double height, PageCanvas& canvas);

// Every page of `pages` in order, each of the picture's size.
void WalkPages(const PagePicture& pages, PageCanvas& canvas);

// The width in points of `utf8` set in DejaVu Sans of `size` points, as
// the page view sets it.
double TextWidth(std::string_view utf8, double size);

}  // namespace melira

#endif  // MELIRA_RENDER_PAGE_CANVAS_H_
