#ifndef MELIRA_DISPLAY_PAGE_PICTURE_H_
#define MELIRA_DISPLAY_PAGE_PICTURE_H_

#include <optional>
#include <string>
#include <vector>

#include "display/staff_picture.h"
#include "display/symbols.h"

namespace melira {

// The engraved pages of a melody as plain elements. Every position is in
// points (1/72 inch) from the page's top-left corner, y downward.

// One symbol at its origin (see Symbol), `scale` points to a staff space.
struct PageSymbol {
  Symbol symbol;
  double x, y;
  double scale;
  Tint tint = Tint::kNormal;
};

// A straight line of `thickness` points with square ends (staff, ledger,
// bar lines and stems).
struct PageLine {
  double x1, y1, x2, y2;
  double thickness;
  Tint tint = Tint::kNormal;
};

// Text, UTF-8, in the sans-serif face at `size` points, its baseline at y
// and centred on x.
struct PageText {
  std::string text;
  double x, y;
  double size;
};

struct Page {
  std::vector<PageSymbol> symbols;
  std::vector<PageLine> lines;
  std::vector<PageText> texts;
};

// Where an entry of the document was placed: its page and the box around
// its symbols (head, sharp, dot, rest; not stems or flags), for hitting it
// with the pointer and keeping it in view.
struct PlacedEntry {
  int page;
  double left, top, right, bottom;
};

struct PagePicture {
  // The page size in points: A4 portrait.
  double page_width = 595.276;
  double page_height = 841.89;
  // The title the first page shows (PageView::title), UTF-8; empty when
  // none: the name a document file of the pages carries.
  std::string title;
  std::vector<Page> pages;
  // Indexed like the document's entries; every entry is placed once.
  std::vector<PlacedEntry> entries;
};

}  // namespace melira

#endif  // MELIRA_DISPLAY_PAGE_PICTURE_H_
