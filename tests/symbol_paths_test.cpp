// The outlines of the notation and the pictures composed from them, checked
// against the boxes layout spaces symbols by and against the strip's
// placement rules, in the strip's own staff coordinates where it matters.

#include "render/symbol_paths.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "display/staff_layout.h"
#include "render/picture_artwork.h"
#include "render/picture_composition.h"
#include "render/symbol_drawing.h"
#include "score/score_file.h"

namespace melira {
namespace {

std::string Name(Symbol symbol) { return "symbol " + std::to_string(static_cast<int>(symbol)); }
std::string Name(PictureId id) {
  return id == PictureId::kClef ? "clef" : std::string(PictureFile(id));
}

TEST(SymbolPaths, EveryOutlineLiesInTheBoxLayoutSpacesItBy) {
  constexpr double kTolerance = 1e-3;
  for (std::size_t i = 0; i < kSymbolCount; ++i) {
    const auto symbol = static_cast<Symbol>(i);
    const QPainterPath& path = SymbolPath(symbol);
    ASSERT_FALSE(path.isEmpty()) << Name(symbol);
    const QRectF bounds = path.boundingRect();
    const SymbolBox& box = BoxOf(symbol);
    EXPECT_GE(bounds.left(), box.left - kTolerance) << Name(symbol);
    EXPECT_GE(bounds.top(), box.top - kTolerance) << Name(symbol);
    EXPECT_LE(bounds.right(), box.right + kTolerance) << Name(symbol);
    EXPECT_LE(bounds.bottom(), box.bottom + kTolerance) << Name(symbol);
  }
}

// The path elements that differ between `compiled` and `drawn`, exactly,
// as text; empty when they are the same path.
std::string Difference(const QPainterPath& compiled, const QPainterPath& drawn) {
  if (compiled.fillRule() != drawn.fillRule()) return "fill rule";
  if (compiled.elementCount() != drawn.elementCount()) {
    return std::to_string(compiled.elementCount()) + " elements, drawn " +
           std::to_string(drawn.elementCount());
  }
  for (int i = 0; i < drawn.elementCount(); ++i) {
    const QPainterPath::Element a = compiled.elementAt(i);
    const QPainterPath::Element b = drawn.elementAt(i);
    if (a.type != b.type || a.x != b.x || a.y != b.y) return "element " + std::to_string(i);
  }
  return {};
}

// The tables compiled in are what drawing the outlines gives today: a
// stale or rounded table would draw the notation unlike the drawing code.
TEST(SymbolPaths, CompiledOutlinesAreTheDrawnOnesElementForElement) {
  std::array<QPainterPath, kSymbolCount> drawn;
  for (std::size_t i = 0; i < kSymbolCount; ++i) {
    const auto symbol = static_cast<Symbol>(i);
    drawn[i] = DrawSymbol(symbol);
    EXPECT_EQ(Difference(SymbolPath(symbol), drawn[i]), "") << Name(symbol);
  }
  for (std::size_t i = 0; i < kPictureCount; ++i) {
    const auto id = static_cast<PictureId>(i);
    EXPECT_EQ(Difference(PictureOutline(id), ComposeOutline(id, drawn)), "") << Name(id);
  }
}

struct Spot {
  Symbol symbol;
  QPointF point;  // staff spaces from the symbol's origin
  bool filled;
};

TEST(SymbolPaths, OutlinesAreSolidWhereInkedAndOpenInTheirHollows) {
  const Spot spots[] = {
      {Symbol::kBlackHead, {0.59, 0}, true},
      {Symbol::kHalfHead, {0.59, 0}, false},
      {Symbol::kHalfHead, {0.59, 0.4}, true},
      {Symbol::kWholeHead, {0.825, 0}, false},
      {Symbol::kWholeHead, {0.2, 0}, true},
      {Symbol::kDot, {0, 0}, true},
      // Between the sharp's uprights and bars, and on each of them.
      {Symbol::kSharp, {0.475, 0}, false},
      {Symbol::kSharp, {0.275, 1.2}, true},
      {Symbol::kSharp, {0.675, -1.2}, true},
      {Symbol::kSharp, {0.1, -0.33}, true},
      {Symbol::kWholeRest, {0.6, 0.25}, true},
      {Symbol::kHalfRest, {0.6, -0.25}, true},
      // The clef's curl circles the G line: ink on the line left and right
      // of its open middle, and the bowl round it.
      {Symbol::kTrebleClef, {1.85, 0}, false},
      {Symbol::kTrebleClef, {1.12, 0}, true},
      {Symbol::kTrebleClef, {2.32, 0}, true},
      {Symbol::kTrebleClef, {0.25, 0}, true},
  };
  for (const Spot& spot : spots) {
    EXPECT_EQ(SymbolPath(spot.symbol).contains(spot.point), spot.filled)
        << Name(spot.symbol) << " at " << spot.point.x() << "," << spot.point.y();
  }
}

// The pixels `outline` inks inside `window`, filled at one pixel per twip.
QImage Ink(const QPainterPath& outline, const QRect& window) {
  QImage ink(window.size(), QImage::Format_Grayscale8);
  ink.fill(Qt::white);
  QPainter painter(&ink);
  painter.translate(-window.topLeft());
  painter.fillPath(outline, Qt::black);
  return ink;
}

bool Inked(const QImage& ink, int x, int y) { return qGray(ink.pixel(x, y)) < 128; }

// The box of what a picture inks inside `window` (twips from the
// element's Left, Top); empty where it inks nothing.
QRectF PartIn(PictureId id, const QRect& window) {
  const QImage ink = Ink(PictureOutline(id), window);
  QRect box;
  for (int y = 0; y < ink.height(); ++y) {
    for (int x = 0; x < ink.width(); ++x) {
      if (Inked(ink, x, y)) box |= QRect(x, y, 1, 1);
    }
  }
  return QRectF(box.translated(window.topLeft()));
}

struct NotePicture {
  PictureId id;
  bool stem_down_base;
  bool sharp;
};

constexpr NotePicture kNotePictures[] = {
    {PictureId::kNotaDolu0, true, false},          {PictureId::kNotaDolu1, true, false},
    {PictureId::kNotaDolu2, true, false},          {PictureId::kNotaNahoru0, false, false},
    {PictureId::kNotaNahoru1, false, false},       {PictureId::kNotaNahoru2, false, false},
    {PictureId::kNota4, true, false},              {PictureId::kNotaKrizekDolu0, true, true},
    {PictureId::kNotaKrizekDolu1, true, true},     {PictureId::kNotaKrizekDolu2, true, true},
    {PictureId::kNotaKrizekNahoru0, false, true},  {PictureId::kNotaKrizekNahoru1, false, true},
    {PictureId::kNotaKrizekNahoru2, false, true},  {PictureId::kNotaKrizek4, true, true},
};

TEST(PictureArtwork, HeadsAreCentredWhereTheStripPlacesThem) {
  for (const NotePicture& note : kNotePictures) {
    const int head_y = note.stem_down_base ? 50 : 320;
    // Between the stems' columns, where only the head is.
    const QRectF head = PartIn(note.id, QRect(50, head_y - 65, 80, 130));
    EXPECT_NEAR(head.center().y(), head_y, 3) << Name(note.id);
    EXPECT_NEAR(head.height(), 100, 12) << Name(note.id) << ": a head spans one space";
    // Across the head's middle, inside the ledger line from -50 to 250 with
    // room to spare on both sides.
    const QRectF across = PartIn(note.id, QRect(0, head_y - 5, 300, 10));
    EXPECT_NEAR(across.center().x(), 100, 15) << Name(note.id);
    EXPECT_GE(across.left(), -50 + 20) << Name(note.id);
    EXPECT_LE(across.right(), 250 - 20) << Name(note.id);
  }
}

TEST(PictureArtwork, SharpStandsLeftOfItsHeadInTheFreeSpaceBeforeIt) {
  for (const NotePicture& note : kNotePictures) {
    const int head_y = note.stem_down_base ? 50 : 320;
    const QRectF left_of_element = PartIn(note.id, QRect(-500, -500, 500, 1500));
    if (!note.sharp) {
      EXPECT_TRUE(left_of_element.isEmpty()) << Name(note.id);
      continue;
    }
    EXPECT_GE(left_of_element.left(), -120) << Name(note.id);
    EXPECT_LE(left_of_element.right(), -10) << Name(note.id) << ": touches its head";
    EXPECT_NEAR(left_of_element.center().y(), head_y, 3) << Name(note.id);
    EXPECT_TRUE(PartIn(note.id, QRect(-10, -500, 10, 1500)).isEmpty()) << Name(note.id);
  }
}

TEST(PictureArtwork, ArtworkKeepsWithinTheBoundsItsBitmapCovers) {
  // A thousandth of a space, as the outlines keep to their boxes.
  constexpr double kTolerance = 0.1;
  for (std::size_t i = 0; i < kPictureCount; ++i) {
    const auto id = static_cast<PictureId>(i);
    const QRectF bounds = PictureBounds(id);
    EXPECT_TRUE(bounds.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance)
                    .contains(PictureOutline(id).boundingRect()))
        << Name(id);
    // The bitmap's corner: on the bounds or less than a pixel beyond them.
    const QPointF origin = PictureOrigin(id);
    EXPECT_LE(origin.x(), bounds.left() + kTolerance) << Name(id);
    EXPECT_LE(origin.y(), bounds.top() + kTolerance) << Name(id);
    EXPECT_GT(origin.x(), bounds.left() - 15) << Name(id);
    EXPECT_GT(origin.y(), bounds.top() - 15) << Name(id);
  }
}

// The staff of `score_text` as the strip lays it out.
StaffPicture Laid(std::string_view score_text) {
  ScoreDocument document;
  EXPECT_TRUE(ParseScore(score_text, document).ok());
  StaffView view;
  return LayoutStaff(document, view);
}

// A picture's outline in staff coordinates.
QPainterPath OnStaff(const ImageElement& element) {
  return PictureOutline(*element.Picture).translated(element.Left, element.Top);
}

struct RestLine {
  std::string_view length;
  // Where the rest must meet the line: its top, its bottom or its middle.
  enum Edge { kTop, kBottom, kMiddle } edge;
  double line_y;
};

TEST(PictureArtwork, RestsSitOnTheLinesEngravingPutsThemOn) {
  const RestLine rests[] = {
      {"4", RestLine::kTop, 700},      // the whole rest hangs from the fourth line
      {"2", RestLine::kBottom, 800},   // the half rest sits on the middle one
      {"3", RestLine::kBottom, 800},
      {"1", RestLine::kMiddle, 800},   // quarter and eighth rests centred on it
      {"1,5", RestLine::kMiddle, 800},
      {"0,5", RestLine::kMiddle, 800},
  };
  for (const RestLine& rest : rests) {
    const std::string text = "4/4\r\npomlka " + std::string(rest.length) + "\r\n";
    const QRectF drawn = OnStaff(Laid(text).pictures[3]).boundingRect();
    switch (rest.edge) {
      case RestLine::kTop: EXPECT_NEAR(drawn.top(), rest.line_y, 0.5) << rest.length; break;
      case RestLine::kBottom: EXPECT_NEAR(drawn.bottom(), rest.line_y, 0.5) << rest.length; break;
      case RestLine::kMiddle: EXPECT_NEAR(drawn.center().y(), rest.line_y, 15) << rest.length; break;
    }
  }
}

TEST(PictureArtwork, DotsStandClearOfEveryHeadStemAndRest) {
  // Dotted lengths at pitches from below the staff to above it, both stem
  // directions, with and without sharps, and dotted rests.
  const StaffPicture staff = Laid(
      "4/4\r\nC 1,5\r\nCis 3\r\nE 1,5\r\nG 3\r\nH 1,5\r\nc 3\r\nfis 1,5\r\ng 3\r\nais 1,5\r\n"
      "h 3\r\npomlka 1,5\r\npomlka 3\r\n");
  // The painter draws a dot 45 twips across in the middle of its box;
  // it must keep a little more than that clear.
  constexpr double kClearRadius = 22.5 + 5;
  for (int t = 1; t <= 12; ++t) {
    const DotElement& dot = staff.dots[t];
    ASSERT_TRUE(dot.Visible) << t;
    const QPointF centre(dot.Left + kDotSize / 2, dot.Top + kDotSize / 2);
    const QRect around = QRectF(centre.x() - kClearRadius, centre.y() - kClearRadius,
                                2 * kClearRadius, 2 * kClearRadius).toAlignedRect();
    const QImage ink = Ink(OnStaff(staff.pictures[t + 2]), around);
    int touching = 0;
    for (int y = 0; y < ink.height(); ++y) {
      for (int x = 0; x < ink.width(); ++x) {
        const QPointF pixel = QPointF(around.topLeft()) + QPointF(x + 0.5, y + 0.5);
        if (QLineF(pixel, centre).length() <= kClearRadius && Inked(ink, x, y)) ++touching;
      }
    }
    EXPECT_EQ(touching, 0) << "column " << t;
  }
}

}  // namespace
}  // namespace melira
