#ifndef MELIRA_DISPLAY_PAGE_LAYOUT_H_
#define MELIRA_DISPLAY_PAGE_LAYOUT_H_

#include <optional>
#include <string>

#include "display/page_picture.h"
#include "score/score_document.h"

namespace melira {

// Points to a staff space on the engraved pages: a staff is 20 points tall.
inline constexpr double kPageStaffSpace = 5.0;
// The margins in points: 20 mm left and right, 15 mm at the top and bottom.
inline constexpr double kPageSideMargin = 20 * 72 / 25.4;
inline constexpr double kPageTopMargin = 15 * 72 / 25.4;
inline constexpr double kPageBottomMargin = kPageTopMargin;

// What the editor asks the pages to show besides the document.
struct PageView {
  // UTF-8, centred at the top of the first page; nothing when empty.
  std::string title;
  // The entry drawn in the selection's tint, if any.
  std::optional<int> selected;
  // The entry drawn in the sounding tint while the melody plays, if any.
  std::optional<int> sounding;
};

// The document engraved on A4 portrait pages. Each page holds as many
// systems as fit, evenly spaced; each system is a five-line staff between
// the side margins with a treble clef at its start, and the first system
// also has the time signature as two stacked numbers when the document's
// time signature line is a meter (MeterOf): a known one in the digit
// symbols, any other in text. The title stands at the top of the first page
// and "page/pages" centred at the bottom of every page.
//
// Bar lines follow the entries that end a bar of the document's own time
// signature (BarCounter), and the last entry gets a final bar line (thin
// and thick); a line with no meter draws no bar lines at all. Systems break
// at bar lines only, unless a single bar is wider than a system: it is
// broken between entries.
//
// Every entry takes room growing with its length, enough that the symbols
// of neighbouring entries never touch. Every system but the last is
// stretched to the right margin, its entries widened in proportion to
// their room; the last keeps its natural spacing and its staff ends with
// its content (or runs to the margin when there are no entries).
//
// Notes: the head on the staff step of its pitch, black for the lengths up
// to "1,5", open for "2" and "3", whole for "4"; a stem (not on a whole
// note) up on the right of the head below the middle line, down on the left
// from it upward; the eighth's flag at the stem's end; a sharp left of the
// head, the dot of "1,5" and "3" right of it in a space; ledger lines below
// and above the staff. Rests: the whole rest hangs from the fourth line,
// the others rest on the middle line. An entry the vocabulary does not
// know is drawn in the warning tint: an unknown pitch as a black head with
// a stem on the middle line, an unknown length as a quarter (note or rest).
// The selected entry is drawn in the selection's tint, over the warning,
// and the sounding one in the sounding tint over both (EntryTint).
//
// PagePicture::entries places every entry once, in order. An empty
// document gives one page with its title, clef, time signature and "1/1".
PagePicture LayoutPages(const ScoreDocument& document, const PageView& view);

}  // namespace melira

#endif  // MELIRA_DISPLAY_PAGE_LAYOUT_H_
