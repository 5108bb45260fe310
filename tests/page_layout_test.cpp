/*
 * Lays out small and large scores and checks the resulting picture as numbers, without painting
 * anything. A picture is a flat list of symbols, lines and texts for each page plus a box for each
 * entry, and lines do not say what they are. The helpers therefore sort lines by direction and
 * thickness, rebuild the staves from the staff lines and find the staff each entry stands on. The
 * tests then compare these with the score's entries, with the page's margins or with a second
 * layout.
 */
#include "display/page_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "display/symbols.h"
#include "score/vocabulary.h"
#include "tests/test_scores.h"

namespace melira {
namespace {

using testing::ScoreOf;

// The distance between neighbouring staff lines, so a staff is 4 * kSpace high and its middle line
// lies 2 * kSpace below the top. Measures given in spaces are multiplied by it.
constexpr double kSpace = kPageStaffSpace;
// For positions reached by different sums. Where the tests compare with == instead, both values
// are expected to come from the same calculation or to be copies.
constexpr double kTolerance = 1e-6;

// By default nothing is selected and there is no title, so the first page carries no heading among
// its texts.
PageView ViewOf(std::optional<int> selected = std::nullopt, std::string title = "") {
  PageView view;
  view.title = std::move(title);
  view.selected = selected;
  return view;
}

// ---- Melodies ----

// Bars of 4/4 with sharps, dots, rests, ledger lines and every length.
const std::vector<std::vector<Entry>> kBarsOfFour = {
    {{"C", "1"}, {"Dis", "1"}, {"E", "2"}},
    {{"fis", "1,5"}, {"g", "0,5"}, {"pomlka", "2"}},
    {{"h", "3"}, {"Cis", "1"}},
    {{"pomlka", "4"}},
    {{"ais", "0,5"}, {"Gis", "0,5"}, {"H", "0,5"}, {"c", "0,5"}, {"pomlka", "1,5"}, {"d", "0,5"}},
    {{"a", "4"}},
    {{"pomlka", "3"}, {"pomlka", "0,5"}, {"F", "0,5"}},
    {{"E", "0,5"},
     {"Fis", "0,5"},
     {"G", "0,5"},
     {"Gis", "0,5"},
     {"Cis", "0,5"},
     {"dis", "0,5"},
     {"E", "0,5"},
     {"ais", "0,5"}},
};

// Entries together with the index at which each bar begins. The indices ascend, which the binary
// search in the test of system breaks needs.
struct Melody {
  std::vector<Entry> entries;
  std::vector<int> bar_starts;
};

Melody MixedMelody(int bars) {
  Melody melody;
  for (int bar = 0; bar < bars; ++bar) {
    // Taken before the bar's entries are added, so it is the index of the first of them. The eight
    // bars hold 3, 3, 2, 1, 6, 1, 3 and 8 entries, so the starts are 0, 3, 6, 8, 9, 15, 16, 19,
    // and the pattern repeats from 27.
    melody.bar_starts.push_back(static_cast<int>(melody.entries.size()));
    const auto& notes = kBarsOfFour[static_cast<std::size_t>(bar) % kBarsOfFour.size()];
    melody.entries.insert(melody.entries.end(), notes.begin(), notes.end());
  }
  return melody;
}

std::vector<Entry> Repeated(const Entry& entry, int count) {
  return std::vector<Entry>(static_cast<std::size_t>(count), entry);
}

// ---- Reading a picture ----

bool IsHead(Symbol symbol) {
  // Each note has one head, so counting heads counts notes, whatever stems, flags, dots or sharps
  // go with them.
  return symbol == Symbol::kBlackHead || symbol == Symbol::kHalfHead ||
         symbol == Symbol::kWholeHead;
}

bool IsRest(Symbol symbol) {
  return symbol == Symbol::kWholeRest || symbol == Symbol::kHalfRest ||
         symbol == Symbol::kQuarterRest || symbol == Symbol::kEighthRest;
}

// These are the digits the meter cases below expect as symbols; the other meters' numbers are
// looked for among the page's texts.
bool IsDigit(Symbol symbol) {
  return symbol == Symbol::kDigit3 || symbol == Symbol::kDigit4 || symbol == Symbol::kDigit5;
}

// The exact comparison works because the thickness is the same product of the same constants as in
// the layout. Thickness is also all that tells a staff line from a ledger line, both being level.
bool IsStaffLine(const PageLine& line) {
  return line.y1 == line.y2 && line.thickness == kStaffLineThickness * kSpace;
}

bool IsLedgerLine(const PageLine& line) {
  return line.y1 == line.y2 && line.thickness == kLedgerLineThickness * kSpace;
}

// Upright lines are told apart by thickness alone, so a stem must not be as thick as any bar line.
bool IsStem(const PageLine& line) {
  return line.x1 == line.x2 && line.thickness == kStemThickness * kSpace;
}

// Whatever is upright and no stem, which takes in both lines of the final bar.
bool IsBarLine(const PageLine& line) { return line.x1 == line.x2 && !IsStem(line); }

// The symbol's box is relative to the point it is placed at and is scaled with it: at x 100 and
// scale 5, a left edge of 0.5 lies at 102.5. Y grows downwards, so ink above that point has a
// negative top.
SymbolBox InkOf(const PageSymbol& symbol) {
  const SymbolBox& box = BoxOf(symbol.symbol);
  return {symbol.x + box.left * symbol.scale, symbol.y + box.top * symbol.scale,
          symbol.x + box.right * symbol.scale, symbol.y + box.bottom * symbol.scale};
}

// The boxes must overlap in both directions by more than the tolerance. Boxes from 0 to 10 and
// from 10 to 20 share an edge, overlap by 0 and do not intersect.
bool Intersect(const SymbolBox& a, const SymbolBox& b) {
  return std::min(a.right, b.right) - std::max(a.left, b.left) > kTolerance &&
         std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kTolerance;
}

// Keeps the order of drawing, which callers use when they take the first digit as the upper one.
// `kind` is a plain function pointer, so a lambda passed here can capture nothing.
std::vector<PageSymbol> SymbolsOf(const Page& page, bool (*kind)(Symbol)) {
  std::vector<PageSymbol> found;
  for (const PageSymbol& symbol : page.symbols) {
    if (kind(symbol.symbol)) found.push_back(symbol);
  }
  return found;
}

std::vector<PageLine> LinesOf(const Page& page, bool (*kind)(const PageLine&)) {
  std::vector<PageLine> found;
  for (const PageLine& line : page.lines) {
    if (kind(line)) found.push_back(line);
  }
  return found;
}

// A staff in reading order: its page, its top line's y and where its lines end.
struct Staff {
  int page;
  double top;
  double right;
};

// Finds the staves from the staff lines alone, top to bottom and page by page, so the index into
// the result is the reading order of the systems.
std::vector<Staff> StavesOf(const PagePicture& picture) {
  std::vector<Staff> staves;
  for (std::size_t p = 0; p < picture.pages.size(); ++p) {
    std::vector<PageLine> lines = LinesOf(picture.pages[p], IsStaffLine);
    // The grouping below compares each line with the top of the staff before it and needs the
    // lines from top to bottom.
    std::sort(lines.begin(), lines.end(),
              [](const PageLine& a, const PageLine& b) { return a.y1 < b.y1; });
    for (const PageLine& line : lines) {
      if (staves.empty() || staves.back().page != static_cast<int>(p) ||
          line.y1 > staves.back().top + 4 * kSpace + kTolerance) {
        staves.push_back({static_cast<int>(p), line.y1, line.x2});
      }
    }
  }
  return staves;
}

// The staff whose middle line is nearest the entry's box on its page.
int StaffOf(const std::vector<Staff>& staves, const PlacedEntry& entry) {
  // Uses the middle of the entry's box, since notes above or below the staff lie outside its
  // lines. The nearest staff is the right one as long as systems stand farther apart than notes
  // reach.
  const double centre = (entry.top + entry.bottom) / 2;
  // Stays -1 when the entry's page has no staff; of two staves equally near, the upper one is
  // kept.
  int nearest = -1;
  for (int s = 0; s < static_cast<int>(staves.size()); ++s) {
    const Staff& staff = staves[static_cast<std::size_t>(s)];
    if (staff.page != entry.page) continue;
    if (nearest < 0 ||
        std::abs(staff.top + 2 * kSpace - centre) <
            std::abs(staves[static_cast<std::size_t>(nearest)].top + 2 * kSpace - centre)) {
      nearest = s;
    }
  }
  return nearest;
}

double RightMargin(const PagePicture& picture) { return picture.page_width - kPageSideMargin; }

// ---- Order, breaks and spacing ----

TEST(PageLayout, PlacesEveryEntryOnceInReadingOrder) {
  // 400 bars are 50 rounds of the pattern, 1350 entries, enough to fill a first, a middle and a
  // last page.
  const Melody melody = MixedMelody(400);
  const PagePicture picture = LayoutPages(ScoreOf("4/4", melody.entries), ViewOf());
  ASSERT_EQ(picture.entries.size(), melody.entries.size());
  ASSERT_GE(picture.pages.size(), 3u);

  // Each entry's box holds exactly one head or rest on its page.
  std::size_t drawn = 0;
  for (std::size_t p = 0; p < picture.pages.size(); ++p) {
    std::vector<PageSymbol> symbols = SymbolsOf(picture.pages[p], IsHead);
    for (const PageSymbol& rest : SymbolsOf(picture.pages[p], IsRest)) symbols.push_back(rest);
    drawn += symbols.size();
    for (std::size_t i = 0; i < picture.entries.size(); ++i) {
      const PlacedEntry& entry = picture.entries[i];
      if (entry.page != static_cast<int>(p)) continue;
      // Tests the point a symbol is placed at and not its ink, so a neighbour that merely reaches
      // into the box would not be counted.
      const auto inside = std::count_if(symbols.begin(), symbols.end(), [&](const PageSymbol& s) {
        return s.x >= entry.left && s.x <= entry.right && s.y >= entry.top && s.y <= entry.bottom;
      });
      EXPECT_EQ(inside, 1) << "entry " << i;
    }
  }
  // One symbol in each box does not rule out a stray one outside them all. The total does.
  EXPECT_EQ(drawn, melody.entries.size());

  const std::vector<Staff> staves = StavesOf(picture);
  // Follows the entries from staff to staff: an entry either stands to the right of the one before
  // or opens the very next staff, on the same page or the next one.
  int staff = StaffOf(staves, picture.entries[0]);
  EXPECT_EQ(staff, 0);
  EXPECT_EQ(picture.entries[0].page, 0);
  for (std::size_t i = 1; i < picture.entries.size(); ++i) {
    const PlacedEntry& before = picture.entries[i - 1];
    const PlacedEntry& entry = picture.entries[i];
    const int next_staff = StaffOf(staves, entry);
    if (next_staff == staff) {
      EXPECT_GT(entry.left, before.left) << "entry " << i;
    } else {
      ASSERT_EQ(next_staff, staff + 1) << "entry " << i;
      EXPECT_TRUE(entry.page == before.page || entry.page == before.page + 1) << "entry " << i;
    }
    staff = next_staff;
  }
  // The walk went up one staff at a time from 0, so ending on the last index shows that each staff
  // holds an entry.
  EXPECT_EQ(staff + 1, static_cast<int>(staves.size())) << "a staff without entries";
  EXPECT_EQ(picture.entries.back().page + 1, static_cast<int>(picture.pages.size()));
}

TEST(PageLayout, BreaksSystemsOnlyAtBarLines) {
  const Melody melody = MixedMelody(60);
  const PagePicture picture = LayoutPages(ScoreOf("4/4", melody.entries), ViewOf());
  const std::vector<Staff> staves = StavesOf(picture);
  ASSERT_GT(staves.size(), 3u);
  for (std::size_t i = 1; i < picture.entries.size(); ++i) {
    // Where neighbouring entries stand on different staves, the second has opened a system, and
    // its index must be a bar's start. In this melody 27 and 30 would do and 28 would not.
    if (StaffOf(staves, picture.entries[i]) != StaffOf(staves, picture.entries[i - 1])) {
      EXPECT_TRUE(std::binary_search(melody.bar_starts.begin(), melody.bar_starts.end(),
                                     static_cast<int>(i)))
          << "a system starts inside a bar at entry " << i;
    }
  }
}

TEST(PageLayout, BreaksABarWiderThanASystemBetweenItsEntries) {
  // Entries of no length never fill the first bar.
  std::vector<Entry> entries = Repeated({"G", "0"}, 80);
  // Entry 80 is the first with a length and fills the bar of four quarters by itself; entry 81
  // makes up the second bar.
  entries.push_back({"G", "4"});
  entries.push_back({"A", "4"});
  const PagePicture picture = LayoutPages(ScoreOf("4/4", entries), ViewOf());
  const std::vector<Staff> staves = StavesOf(picture);
  ASSERT_EQ(picture.entries.size(), entries.size());

  const int staff_of_bar_end = StaffOf(staves, picture.entries[80]);
  // Index 2 or more means that the first bar runs over at least three staves, so it was broken
  // more than once with no bar line to break at.
  EXPECT_GE(staff_of_bar_end, 2);
  // The one bar line stands after entry 80, beside "A" on its staff.
  const Staff& staff = staves[static_cast<std::size_t>(staff_of_bar_end)];
  std::vector<PageLine> bar_lines;
  for (const Page& page : picture.pages) {
    for (const PageLine& line : LinesOf(page, IsBarLine)) bar_lines.push_back(line);
  }
  ASSERT_EQ(bar_lines.size(), 3u) << "the bar line and the final one, thin and thick";
  // The lines come in page order, so the first is the inner bar line. Its upper end is the top of
  // the staff where the long bar ends.
  EXPECT_EQ(bar_lines[0].y1, staff.top);
  EXPECT_GT(bar_lines[0].x1, picture.entries[80].right);
  EXPECT_LT(bar_lines[0].x1, picture.entries[81].left);
}

TEST(PageLayout, StretchesEverySystemButTheLastToTheRightMargin) {
  const std::vector<Entry> quarters = Repeated({"G", "1"}, 4 * 40);
  const PagePicture picture = LayoutPages(ScoreOf("4/4", quarters), ViewOf());
  // One bar alone is the last system of its score and so is not stretched, which gives the natural
  // distance between two quarters.
  const PagePicture one_bar = LayoutPages(ScoreOf("4/4", Repeated({"G", "1"}, 4)), ViewOf());
  const double natural = one_bar.entries[1].left - one_bar.entries[0].left;
  const std::vector<Staff> staves = StavesOf(picture);
  ASSERT_GE(staves.size(), 3u);

  const int last = static_cast<int>(staves.size()) - 1;
  // Entries sorted by staff, so that the first two of each system can be compared. Systems hold
  // whole bars of four quarters, so there are two.
  std::vector<std::vector<PlacedEntry>> by_staff(staves.size());
  for (const PlacedEntry& entry : picture.entries) {
    by_staff[static_cast<std::size_t>(StaffOf(staves, entry))].push_back(entry);
  }
  for (int s = 0; s <= last; ++s) {
    const auto& entries = by_staff[static_cast<std::size_t>(s)];
    const double advance = entries[1].left - entries[0].left;
    if (s < last) {
      EXPECT_GT(advance, natural + kTolerance) << "staff " << s;
      EXPECT_NEAR(staves[static_cast<std::size_t>(s)].right, RightMargin(picture), kTolerance);
    } else {
      EXPECT_NEAR(advance, natural, kTolerance);
      // The last system must stop well short of the margin, or it could not show that it was left
      // unstretched. The number of bars is chosen with the spacing, and a change of either may
      // fill that system.
      EXPECT_LT(staves[static_cast<std::size_t>(s)].right, RightMargin(picture) - 10 * kSpace);
    }
  }
  // A stretched system ends with its bar line flush with the staff's end.
  int at_margin = 0;
  for (const Page& page : picture.pages) {
    for (const PageLine& line : LinesOf(page, IsBarLine)) {
      // A line's x is its middle, so half the thickness is added to get its outer edge. The
      // comparison adds 1 when it holds.
      at_margin += std::abs(line.x1 + line.thickness / 2 - RightMargin(picture)) < kTolerance;
    }
  }
  // One such line for each stretched system. The index of the last staff equals the number of
  // staves before it, and the last one ends short of the margin.
  EXPECT_EQ(at_margin, last);
}

TEST(PageLayout, LongerLengthsTakeMoreRoom) {
  for (const char* pitch : {"G", "c", "pomlka"}) {
    double previous = 0;
    // Relies on kLengths running from short to long, as each advance must exceed the one before.
    for (const auto length : kLengths) {
      const Entry entry{pitch, std::string(length)};
      // Without a meter there are no bar lines, so the distance between the two equal entries
      // comes from their length and shape alone. The pitches cover a stem up, a stem down and a
      // rest.
      const PagePicture picture = LayoutPages(ScoreOf("", {entry, entry}), ViewOf());
      const double advance = picture.entries[1].left - picture.entries[0].left;
      EXPECT_GT(advance, previous) << pitch << " " << length;
      previous = advance;
    }
  }
}

// How far each entry's ink reaches to the left and right: its box, and
// the flags and ledger lines standing over its head.
struct Reach {
  double left, right;
};

// Starts from the entries' boxes and widens each by the flags and ledger lines found over it. The
// page does not record which entry these belong to, so they are matched by position.
std::vector<Reach> ReachOf(const PagePicture& picture) {
  std::vector<Reach> reach;
  for (const PlacedEntry& entry : picture.entries) reach.push_back({entry.left, entry.right});
  // The point (x, y) belongs to an entry when it lies within the width of its box and less than 4
  // spaces from its middle. The height limit keeps out entries that stand at the same x in another
  // system.
  const auto widen = [&](int page, double x, double y, double left, double right) {
    for (std::size_t i = 0; i < picture.entries.size(); ++i) {
      const PlacedEntry& entry = picture.entries[i];
      if (entry.page == page && entry.left <= x && x <= entry.right &&
          std::abs((entry.top + entry.bottom) / 2 - y) < 4 * kSpace) {
        reach[i] = {std::min(reach[i].left, left), std::max(reach[i].right, right)};
      }
    }
  };
  for (std::size_t p = 0; p < picture.pages.size(); ++p) {
    const Page& page = picture.pages[p];
    // A flag is placed at the end of its stem, and a stem stands at the edge of its head, so this
    // point falls within the head's entry even though the flag's ink reaches beyond it.
    for (const PageSymbol& flag :
         SymbolsOf(page, [](Symbol s) { return s == Symbol::kFlagUp || s == Symbol::kFlagDown; })) {
      widen(static_cast<int>(p), flag.x, flag.y, InkOf(flag).left, InkOf(flag).right);
    }
    // Matched by its middle, because its ends stick out past the head on both sides.
    for (const PageLine& ledger : LinesOf(page, IsLedgerLine)) {
      widen(static_cast<int>(p), (ledger.x1 + ledger.x2) / 2, ledger.y1, ledger.x1, ledger.x2);
    }
  }
  return reach;
}

TEST(PageLayout, NoSymbolsTouchOneAnother) {
  const Melody melody = MixedMelody(48);
  const PagePicture picture = LayoutPages(ScoreOf("4/4", melody.entries), ViewOf());
  const std::vector<Staff> staves = StavesOf(picture);
  const std::vector<Reach> reach = ReachOf(picture);
  for (std::size_t i = 1; i < picture.entries.size(); ++i) {
    if (StaffOf(staves, picture.entries[i]) == StaffOf(staves, picture.entries[i - 1])) {
      // More than not touching: at least a quarter of a space must stay free. Entries that open a
      // staff are skipped, since the one before them stands at the end of another.
      EXPECT_GT(reach[i].left - reach[i - 1].right, kSpace / 4) << "entry " << i;
    }
  }
  for (const Page& page : picture.pages) {
    for (std::size_t a = 0; a < page.symbols.size(); ++a) {
      // Starting at a + 1 compares each pair once and no symbol with itself. Clef, digits, sharps,
      // dots and flags take part as well.
      for (std::size_t b = a + 1; b < page.symbols.size(); ++b) {
        EXPECT_FALSE(Intersect(InkOf(page.symbols[a]), InkOf(page.symbols[b])))
            << "symbols " << static_cast<int>(page.symbols[a].symbol) << " at " << page.symbols[a].x
            << "," << page.symbols[a].y << " and " << static_cast<int>(page.symbols[b].symbol)
            << " at " << page.symbols[b].x << "," << page.symbols[b].y;
      }
    }
  }
}

// ---- The time signature and bar lines ----

struct TimeSignatureCase {
  const char* text;
  // Set for a meter drawn with digit symbols, in which the lower digit is expected to be a 4. Left
  // empty otherwise, and then no digit symbol may be on the page.
  std::optional<Symbol> upper_digit;
  // A meter no digit symbols hold, as text: upper and lower number.
  std::vector<std::string> numbers;
  int bar_lines;  // of 12 quarters, the final bar's two lines included
};

// Found by the test framework through the type's namespace, so failures name the meter instead of
// printing the bytes of the struct.
void PrintTo(const TimeSignatureCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class TimeSignatureOnPage : public ::testing::TestWithParam<TimeSignatureCase> {};

// 6/8 and 2/2 once had neither their numbers nor bar lines on the pages.
TEST_P(TimeSignatureOnPage, DrawsAMetersNumbersAndItsBarLinesAndNothingForAnUnknownLine) {
  const TimeSignatureCase& c = GetParam();
  const PagePicture picture = LayoutPages(ScoreOf(c.text, Repeated({"G", "1"}, 12)), ViewOf());
  const Page& page = picture.pages.front();
  const std::vector<PageSymbol> digits = SymbolsOf(page, IsDigit);
  if (c.upper_digit) {
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_EQ(digits[0].symbol, *c.upper_digit);
    EXPECT_EQ(digits[1].symbol, Symbol::kDigit4);
    EXPECT_EQ(digits[0].x, digits[1].x);
    EXPECT_LT(digits[0].y, digits[1].y);
    // Compares the ink and not the point of placing, as the digits must end before the first note
    // begins.
    EXPECT_LT(InkOf(digits[0]).right, picture.entries[0].left);
  } else {
    EXPECT_TRUE(digits.empty());
  }
  // The last text is the page number.
  ASSERT_FALSE(page.texts.empty());
  // There is no title in this view, so what remains before the page number is the meter's numbers,
  // or nothing.
  const std::vector<PageText> numbers(page.texts.begin(), page.texts.end() - 1);
  ASSERT_EQ(numbers.size(), c.numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i].text, c.numbers[i]);
  if (numbers.size() == 2) {
    EXPECT_EQ(numbers[0].x, numbers[1].x);
    EXPECT_LT(numbers[0].y, numbers[1].y);
    EXPECT_LT(numbers[0].x, picture.entries[0].left);
    // The numbers are text without a known width, so their x alone is checked to lie between the
    // clef and the first note.
    EXPECT_GT(numbers[0].x, InkOf(SymbolsOf(page, [](Symbol s) { return s == Symbol::kTrebleClef; })[0]).right);
  }
  EXPECT_EQ(LinesOf(page, IsBarLine).size(), static_cast<std::size_t>(c.bar_lines));
}

// The 12 quarters fill 3 bars of 4/4, which have 2 lines between them, and 4 bars of 6/8, each
// worth 3 quarters, which have 3. In 5/4 lines follow quarters 5 and 10, and the unfinished bar
// still gets the final pair. "4/4 " with its trailing space is not recognised, so it draws neither
// digits nor bar lines.
INSTANTIATE_TEST_SUITE_P(Signatures, TimeSignatureOnPage,
                         ::testing::Values(TimeSignatureCase{"4/4", Symbol::kDigit4, {}, 2 + 2},
                                           TimeSignatureCase{"3/4", Symbol::kDigit3, {}, 3 + 2},
                                           TimeSignatureCase{"5/4", Symbol::kDigit5, {}, 2 + 2},
                                           TimeSignatureCase{"6/8", std::nullopt, {"6", "8"}, 3 + 2},
                                           TimeSignatureCase{"2/2", std::nullopt, {"2", "2"}, 2 + 2},
                                           TimeSignatureCase{"12/8", std::nullopt, {"12", "8"}, 1 + 2},
                                           TimeSignatureCase{"", std::nullopt, {}, 0},
                                           TimeSignatureCase{"4/4 ", std::nullopt, {}, 0}));

// ---- Notes and rests ----

// Where each pitch stands, in half spaces below the top line.
struct PitchCase {
  const char* name;
  // Even steps are lines and odd ones are spaces: 0 is the top line, 4 the middle and 8 the bottom
  // one, with negative steps above the staff.
  int step;
  // A ledger line falls on an even step outside the staff. C at 10 has one through its head, h at
  // -3 stands above the one at -2, and D at 9 needs none.
  std::vector<int> ledger_steps;
  bool stem_up;
  // An odd number in each case: a head in a space has its dot beside it, and one on a line has it
  // half a space higher, as step 10 has its dot at 9.
  int dot_step;
};

// Capital and small letters are different octaves, 7 steps apart, as C at 10 and c at 3. A name
// with "is" shares the step of its plain pitch, because the sharp is drawn beside the head and
// does not move it.
const PitchCase kPitchCases[] = {
    {"C", 10, {10}, true, 9},   {"Cis", 10, {10}, true, 9},   {"D", 9, {}, true, 9},
    {"Dis", 9, {}, true, 9},    {"E", 8, {}, true, 7},        {"F", 7, {}, true, 7},
    {"Fis", 7, {}, true, 7},    {"G", 6, {}, true, 5},        {"Gis", 6, {}, true, 5},
    {"A", 5, {}, true, 5},      {"Ais", 5, {}, true, 5},      {"H", 4, {}, false, 3},
    {"c", 3, {}, false, 3},     {"cis", 3, {}, false, 3},     {"d", 2, {}, false, 1},
    {"dis", 2, {}, false, 1},   {"e", 1, {}, false, 1},       {"f", 0, {}, false, -1},
    {"fis", 0, {}, false, -1},  {"g", -1, {}, false, -1},     {"gis", -1, {}, false, -1},
    {"a", -2, {-2}, false, -3}, {"ais", -2, {-2}, false, -3}, {"h", -3, {-2}, false, -3},
};

class PitchOnPage : public ::testing::TestWithParam<PitchCase> {
 protected:
  // A lone note of the pitch: its page, the top line's y and its head.
  struct Lone {
    // Owns the page that page() refers to, so a reference from page() must not outlive this
    // object.
    PagePicture picture;
    double top;
    PageSymbol head;
    const Page& page() const { return picture.pages.front(); }
    SymbolBox head_ink() const { return InkOf(head); }
  };

  // Lays out the parameter's pitch alone, so that any stem, dot, sharp or ledger line on the page
  // belongs to it.
  static Lone LoneNote(const char* length) {
    Lone lone{LayoutPages(ScoreOf("4/4", {{GetParam().name, length}}), ViewOf()), 0, {}};
    lone.top = StavesOf(lone.picture).front().top;
    const std::vector<PageSymbol> heads = SymbolsOf(lone.page(), IsHead);
    EXPECT_EQ(heads.size(), 1u);
    // Without a head the failure is already recorded and a default one stays in place, so that the
    // caller does not read from an empty list.
    if (!heads.empty()) lone.head = heads.front();
    return lone;
  }

  // Two steps make one space and y grows downwards: step 10 lies 5 spaces below the top line, step
  // -2 one space above it.
  static double StepY(double top, int step) { return top + step * kSpace / 2; }
};

TEST_P(PitchOnPage, HeadStandsOnTheStaffStepOfItsPitch) {
  const Lone lone = LoneNote("1");
  EXPECT_NEAR(lone.head.y, StepY(lone.top, GetParam().step), kTolerance);
}

TEST_P(PitchOnPage, LedgerLinesReachTheHeadBeyondTheStaff) {
  const Lone lone = LoneNote("1");
  const std::vector<PageSymbol> sharps =
      SymbolsOf(lone.page(), [](Symbol s) { return s == Symbol::kSharp; });
  std::vector<double> ys;
  for (const PageLine& line : LinesOf(lone.page(), IsLedgerLine)) {
    ys.push_back(line.y1);
    EXPECT_LT(line.x1, lone.head_ink().left);
    EXPECT_GT(line.x2, lone.head_ink().right);
    // The sharp stands left of the head, and the ledger line must begin after its ink although it
    // sticks out beyond the head.
    if (!sharps.empty()) {
      EXPECT_GT(line.x1, InkOf(sharps[0]).right) << "crosses the sharp";
    }
  }
  std::vector<double> expected;
  for (const int step : GetParam().ledger_steps) expected.push_back(StepY(lone.top, step));
  // Compares the number of lines as well as their heights, so a pitch within the staff must have
  // none. The heights must match exactly and not just within the tolerance.
  EXPECT_EQ(ys, expected);
}

TEST_P(PitchOnPage, StemGoesUpOnTheRightBelowTheMiddleLineAndDownOnTheLeftFromIt) {
  // Half a quarter is the length that has a stem and a flag, so both can be checked on one note.
  const Lone lone = LoneNote("0,5");
  const std::vector<PageLine> stems = LinesOf(lone.page(), IsStem);
  ASSERT_EQ(stems.size(), 1u);
  const PageLine& stem = stems.front();
  const SymbolBox head = lone.head_ink();
  EXPECT_NEAR(stem.y1, lone.head.y, kTolerance);
  // A stem's x is its middle. With half the thickness added or taken away, its outer edge must be
  // flush with the edge of the head.
  const double half = stem.thickness / 2;
  if (GetParam().stem_up) {
    EXPECT_NEAR(stem.x1 + half, head.right, kTolerance);
    EXPECT_NEAR(stem.y2, lone.head.y - kStemLength * kSpace, kTolerance);
  } else {
    EXPECT_NEAR(stem.x1 - half, head.left, kTolerance);
    EXPECT_NEAR(stem.y2, lone.head.y + kStemLength * kSpace, kTolerance);
  }
  const std::vector<PageSymbol> flags = SymbolsOf(
      lone.page(), [](Symbol s) { return s == Symbol::kFlagUp || s == Symbol::kFlagDown; });
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags[0].symbol, GetParam().stem_up ? Symbol::kFlagUp : Symbol::kFlagDown);
  // The flag takes the stem's far end as it is, so these two are compared exactly.
  EXPECT_EQ(flags[0].x, stem.x2);
  EXPECT_EQ(flags[0].y, stem.y2);
}

TEST_P(PitchOnPage, SharpStandsLeftOfItsHead) {
  const Lone lone = LoneNote("1");
  const std::vector<PageSymbol> sharps =
      SymbolsOf(lone.page(), [](Symbol s) { return s == Symbol::kSharp; });
  // Names of sharp pitches end in "is", and no plain pitch does. The others must show no sharp at
  // all.
  const bool sharp = std::string_view(GetParam().name).ends_with("is");
  ASSERT_EQ(sharps.size(), sharp ? 1u : 0u);
  if (!sharp) return;
  EXPECT_EQ(sharps[0].y, lone.head.y);
  EXPECT_LT(InkOf(sharps[0]).right, lone.head_ink().left);
  // The entry's box begins at the sharp and not at the head, so that the spacing leaves room for
  // it.
  EXPECT_NEAR(lone.picture.entries[0].left, InkOf(sharps[0]).left, kTolerance);
}

TEST_P(PitchOnPage, DotStandsInASpaceRightOfTheHead) {
  const Lone lone = LoneNote("1,5");
  const std::vector<PageSymbol> dots =
      SymbolsOf(lone.page(), [](Symbol s) { return s == Symbol::kDot; });
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_NEAR(dots[0].y, StepY(lone.top, GetParam().dot_step), kTolerance);
  EXPECT_GT(InkOf(dots[0]).left, lone.head_ink().right);
  // The dot counts as part of the entry, so the box ends with the dot's ink.
  EXPECT_NEAR(lone.picture.entries[0].right, InkOf(dots[0]).right, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(AllPitches, PitchOnPage, ::testing::ValuesIn(kPitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LengthCase {
  const char* length;
  Symbol head;
  bool stem;
  bool flag;
  bool dotted;
  Symbol rest;
  // In half spaces below the top line, as for pitches: 4 is the middle line and 2 the line above
  // it, used by the whole rest.
  int rest_step;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.length; }

class LengthOnPage : public ::testing::TestWithParam<LengthCase> {
 protected:
  static PagePicture LoneEntry(const char* pitch) {
    return LayoutPages(ScoreOf("4/4", {{pitch, GetParam().length}}), ViewOf());
  }
};

TEST_P(LengthOnPage, NoteHasTheHeadStemFlagAndDotOfItsLength) {
  // A copy, because the picture it comes from is gone at the end of this statement.
  const Page page = LoneEntry("G").pages.front();
  const std::vector<PageSymbol> heads = SymbolsOf(page, IsHead);
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0].symbol, GetParam().head);
  EXPECT_EQ(LinesOf(page, IsStem).size(), GetParam().stem ? 1u : 0u);
  // G stands below the middle line and its stem goes up, so looking for the upward flag is enough.
  EXPECT_EQ(SymbolsOf(page, [](Symbol s) { return s == Symbol::kFlagUp; }).size(),
            GetParam().flag ? 1u : 0u);
  EXPECT_EQ(SymbolsOf(page, [](Symbol s) { return s == Symbol::kDot; }).size(),
            GetParam().dotted ? 1u : 0u);
}

TEST_P(LengthOnPage, RestStandsOnItsLine) {
  const PagePicture picture = LoneEntry("pomlka");
  const Page& page = picture.pages.front();
  const double top = StavesOf(picture).front().top;
  const std::vector<PageSymbol> rests = SymbolsOf(page, IsRest);
  ASSERT_EQ(rests.size(), 1u);
  EXPECT_EQ(rests[0].symbol, GetParam().rest);
  EXPECT_NEAR(rests[0].y, top + GetParam().rest_step * kSpace / 2, kTolerance);
  EXPECT_TRUE(LinesOf(page, IsStem).empty());
  EXPECT_TRUE(LinesOf(page, IsLedgerLine).empty());
  const std::vector<PageSymbol> dots = SymbolsOf(page, [](Symbol s) { return s == Symbol::kDot; });
  ASSERT_EQ(dots.size(), GetParam().dotted ? 1u : 0u);
  if (GetParam().dotted) {
    EXPECT_GT(InkOf(dots[0]).left, InkOf(rests[0]).right);
    // 1.5 spaces are step 3, the same for each rest, since a rest's dot does not follow a pitch.
    EXPECT_NEAR(dots[0].y, top + 1.5 * kSpace, kTolerance) << "in the space above the middle line";
  }
}

// Each length the tests draw, with the shape it takes. 1,5 and 3 are 1 and 2 with half as much
// again, so they use the head and rest of the shorter length and add a dot.
INSTANTIATE_TEST_SUITE_P(
    AllLengths, LengthOnPage,
    ::testing::Values(
        LengthCase{"0,5", Symbol::kBlackHead, true, true, false, Symbol::kEighthRest, 4},
        LengthCase{"1", Symbol::kBlackHead, true, false, false, Symbol::kQuarterRest, 4},
        LengthCase{"1,5", Symbol::kBlackHead, true, false, true, Symbol::kQuarterRest, 4},
        LengthCase{"2", Symbol::kHalfHead, true, false, false, Symbol::kHalfRest, 4},
        LengthCase{"3", Symbol::kHalfHead, true, false, true, Symbol::kHalfRest, 4},
        LengthCase{"4", Symbol::kWholeHead, false, false, false, Symbol::kWholeRest, 2}));

// ---- Entries the vocabulary does not know, and the selection ----

struct UnknownCase {
  Entry entry;
  Symbol symbol;
  int step;
  bool stem;
  Entry same_room;  // a known entry taking as much room
};

void PrintTo(const UnknownCase& c, std::ostream* os) {
  *os << '"' << c.entry.pitch << "\" \"" << c.entry.length << '"';
}

class UnknownEntryOnPage : public ::testing::TestWithParam<UnknownCase> {};

TEST_P(UnknownEntryOnPage, IsDrawnAsAQuarterOrABlackHeadOnTheMiddleLine) {
  const UnknownCase& c = GetParam();
  // The same quarter follows both entries, so its distance from the first shows how much room the
  // unknown one takes beside the known one.
  const PagePicture picture = LayoutPages(ScoreOf("4/4", {c.entry, {"G", "1"}}), ViewOf());
  const PagePicture known = LayoutPages(ScoreOf("4/4", {c.same_room, {"G", "1"}}), ViewOf());
  const Page& page = picture.pages.front();
  const double top = StavesOf(picture).front().top;
  // Symbols come in drawing order, so the first head or rest belongs to the entry under test and
  // not to the quarter after it.
  const auto first =
      std::find_if(page.symbols.begin(), page.symbols.end(),
                   [](const PageSymbol& s) { return IsHead(s.symbol) || IsRest(s.symbol); });
  ASSERT_NE(first, page.symbols.end());
  EXPECT_EQ(first->symbol, c.symbol);
  EXPECT_EQ(first->tint, Tint::kWarning);
  EXPECT_NEAR(first->y, top + c.step * kSpace / 2, kTolerance);
  const auto stems = LinesOf(page, IsStem);
  // The quarter that follows has a stem of its own, so 2 means that the unknown entry has one too.
  EXPECT_EQ(stems.size(), c.stem ? 2u : 1u);
  EXPECT_NEAR(picture.entries[1].left - picture.entries[0].left,
              known.entries[1].left - known.entries[0].left, kTolerance);
}

// An unknown pitch goes to the middle line but keeps the room of its length, as "cis " with its
// trailing space takes that of 4. An unknown length keeps the step of its pitch and takes a
// quarter's room. The match is by text: "1,0" is unknown although it equals 1.
INSTANTIATE_TEST_SUITE_P(
    Unknown, UnknownEntryOnPage,
    ::testing::Values(UnknownCase{{"X", "1"}, Symbol::kBlackHead, 4, true, {"H", "1"}},
                      UnknownCase{{"cis ", "4"}, Symbol::kBlackHead, 4, true, {"H", "4"}},
                      UnknownCase{{"G", "1,25"}, Symbol::kBlackHead, 6, true, {"G", "1"}},
                      UnknownCase{{"h", "1,0"}, Symbol::kBlackHead, -3, true, {"h", "1"}},
                      UnknownCase{
                          {"pomlka", ""}, Symbol::kQuarterRest, 4, false, {"pomlka", "1"}}));

struct TintCase {
  Entry entry;
  bool selected;
  Tint tint;
  bool sounding = false;
};

void PrintTo(const TintCase& c, std::ostream* os) {
  *os << '"' << c.entry.pitch << "\" \"" << c.entry.length << '"'
      << (c.selected ? " selected" : "") << (c.sounding ? " sounding" : "");
}

class EntryTint : public ::testing::TestWithParam<TintCase> {};

TEST_P(EntryTint, ColoursEveryPartOfTheEntryAndNothingElse) {
  const TintCase& c = GetParam();
  PageView view = ViewOf(c.selected ? std::optional<int>(0) : std::nullopt);
  if (c.sounding) view.sounding = 0;
  const PagePicture picture = LayoutPages(ScoreOf("4/4", {c.entry, {"G", "1"}}), view);
  const Page& page = picture.pages.front();
  // Whatever starts left of the second entry belongs to the first, once the clef, the meter, the
  // staff and the bar lines are set aside.
  const double second = picture.entries[1].left;
  int tinted = 0;
  for (const PageSymbol& symbol : page.symbols) {
    const bool own =
        symbol.symbol != Symbol::kTrebleClef && !IsDigit(symbol.symbol) && symbol.x < second;
    // Checks every symbol on the page, so a tint that spills over to the clef or the next note
    // fails just as one that is missing does.
    EXPECT_EQ(symbol.tint, own ? c.tint : Tint::kNormal) << static_cast<int>(symbol.symbol);
    tinted += own;
  }
  for (const PageLine& line : page.lines) {
    // A ledger line and a stem belong to the entry and take its tint; staff and bar lines are
    // shared and stay normal.
    const bool own = !IsStaffLine(line) && !IsBarLine(line) && line.x1 < second;
    EXPECT_EQ(line.tint, own ? c.tint : Tint::kNormal) << line.x1 << "," << line.y1;
    tinted += own;
  }
  // Makes sure that the loops met at least one part of the entry, for otherwise they would pass
  // without testing its tint.
  EXPECT_GE(tinted, 1);
}

// Sounding goes before selected, and selected before the warning: "X" alone warns, selected it
// shows the selection, and sounding as well it shows that it sounds. Cis of length 0,5 brings a
// sharp, ledger line, stem and flag, so many parts must agree.
INSTANTIATE_TEST_SUITE_P(Tints, EntryTint,
                         ::testing::Values(TintCase{{"Cis", "0,5"}, false, Tint::kNormal},
                                           TintCase{{"Cis", "0,5"}, true, Tint::kSelected},
                                           TintCase{{"ais", "1,5"}, true, Tint::kSelected},
                                           TintCase{{"pomlka", "3"}, true, Tint::kSelected},
                                           TintCase{{"X", "1"}, false, Tint::kWarning},
                                           TintCase{{"X", "1"}, true, Tint::kSelected},
                                           TintCase{{"h", "7"}, false, Tint::kWarning},
                                           TintCase{{"pomlka", "1,50"}, false, Tint::kWarning},
                                           TintCase{{"Cis", "0,5"}, false, Tint::kSounding, true},
                                           TintCase{{"X", "1"}, true, Tint::kSounding, true}));

// ---- Pages ----

TEST(PageLayout, TitlesTheFirstPageAndNumbersEveryPage) {
  const std::string title = "Ukolébavka";
  const PagePicture picture =
      LayoutPages(ScoreOf("4/4", MixedMelody(400).entries), ViewOf(std::nullopt, title));
  const std::vector<Staff> staves = StavesOf(picture);
  const std::size_t count = picture.pages.size();
  ASSERT_GE(count, 3u);
  for (std::size_t p = 0; p < count; ++p) {
    const Page& page = picture.pages[p];
    // Start from the opposite ends of the page, so that the first staff found on it replaces both.
    double first_top = picture.page_height;
    double last_bottom = 0;
    for (const Staff& staff : staves) {
      if (staff.page != static_cast<int>(p)) continue;
      first_top = std::min(first_top, staff.top);
      last_bottom = std::max(last_bottom, staff.top + 4 * kSpace);
    }
    // The heading comes first on page one, and the page number is the last text on each page,
    // which lets the tests take it with back().
    ASSERT_EQ(page.texts.size(), p == 0 ? 2u : 1u) << "page " << p;
    const PageText& number = page.texts.back();
    EXPECT_EQ(number.text, std::to_string(p + 1) + "/" + std::to_string(count));
    EXPECT_NEAR(number.x, picture.page_width / 2, kTolerance);
    EXPECT_GT(number.y, last_bottom + 2 * kSpace);
    EXPECT_LT(number.y, picture.page_height - kPageBottomMargin + kTolerance);
    if (p == 0) {
      const PageText& heading = page.texts.front();
      EXPECT_EQ(heading.text, title);
      EXPECT_NEAR(heading.x, picture.page_width / 2, kTolerance);
      EXPECT_GT(heading.size, number.size);
      EXPECT_GT(heading.y, kPageTopMargin);
      EXPECT_LT(heading.y, first_top - 2 * kSpace);
    }
  }
}

// With no entries the staff still runs to the right margin, unlike the last system of a melody,
// and has no bar line, not even the final pair.
TEST(PageLayout, EmptyDocumentIsOnePageWithItsStaffAndNumber) {
  const PagePicture picture = LayoutPages(ScoreOf("3/4", {}), ViewOf(std::nullopt, "Nová"));
  ASSERT_EQ(picture.pages.size(), 1u);
  EXPECT_TRUE(picture.entries.empty());
  const Page& page = picture.pages.front();
  const std::vector<PageLine> staff = LinesOf(page, IsStaffLine);
  ASSERT_EQ(staff.size(), 5u);
  for (const PageLine& line : staff) {
    EXPECT_NEAR(line.x1, kPageSideMargin, kTolerance);
    EXPECT_NEAR(line.x2, RightMargin(picture), kTolerance);
  }
  EXPECT_EQ(SymbolsOf(page, [](Symbol s) { return s == Symbol::kTrebleClef; }).size(), 1u);
  EXPECT_EQ(SymbolsOf(page, IsDigit).size(), 2u);
  EXPECT_TRUE(LinesOf(page, IsBarLine).empty());
  ASSERT_EQ(page.texts.size(), 2u);
  EXPECT_EQ(page.texts[0].text, "Nová");
  EXPECT_EQ(page.texts[1].text, "1/1");
}

TEST(PageLayout, LaysOutTheLargestScore) {
  constexpr int kLargest = 32767;
  // 10922 bars of the pattern come to 36861 entries, more than are wanted, so the resize below
  // cuts the melody off and its filler entry is not used.
  std::vector<Entry> entries = MixedMelody(kLargest / 3).entries;
  entries.resize(kLargest, {"G", "1"});
  const PagePicture picture = LayoutPages(ScoreOf("4/4", entries), ViewOf(100));
  ASSERT_EQ(picture.entries.size(), entries.size());
  std::size_t drawn = 0;
  for (const Page& page : picture.pages) {
    drawn += SymbolsOf(page, IsHead).size() + SymbolsOf(page, IsRest).size();
  }
  // Heads and rests together must equal the entries, so none is dropped or drawn twice over the
  // whole length.
  EXPECT_EQ(drawn, entries.size());
  EXPECT_EQ(picture.entries.back().page + 1, static_cast<int>(picture.pages.size()));
  EXPECT_EQ(picture.pages.back().texts.back().text,
            std::to_string(picture.pages.size()) + "/" + std::to_string(picture.pages.size()));
}

}  // namespace
}  // namespace melira
