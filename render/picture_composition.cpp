#include "render/picture_composition.h"

#include <QTransform>
#include <string_view>
#include <vector>

#include "display/twips.h"
#include "music/staff_heights.h"

namespace melira {
namespace {

// Heads: a head of 1.18 spaces from x = 32 reaches x = 150, flush with a
// stem-up stem ending there, and leaves the dot from Left + 150 clear.
constexpr double kHeadLeft = 32;
constexpr double kHeadCentreX = kHeadLeft + 59;  // half the head's 1.18 spaces in
constexpr double kStemDownHeadY = 50;
constexpr double kStemUpHeadY = 320;
// Stems lie on whole pixels of the unzoomed strip, so that its bitmaps show
// them crisp: left of the head going down, right of it going up.
constexpr double kStemWidth = kTwipsPerPixel;
constexpr double kStemDownLeft = 30;
constexpr double kStemUpLeft = 135;
constexpr double kStemTwips = kStemLength * kTwipsPerSpace;
constexpr double kSharpLeft = -110;

// Rests: the layout puts a rest picture's Top at kRestBase - RestOffset.
constexpr double kRestBase = 830;
constexpr double kFourthLine = 700;
constexpr double kMiddleLine = 800;

// The time signature's place: Top 630, its digits centred on the middle of
// each half of the staff.
constexpr double kSignatureTop = 630;
constexpr double kUpperDigitY = 700 - kSignatureTop;
constexpr double kLowerDigitY = 900 - kSignatureTop;

// The clef picture's Top lies 430 twips above the G line.
constexpr double kClefGLine = 430;

struct PlacedSymbol {
  Symbol symbol;
  QPointF origin;
};

struct Composition {
  std::vector<PlacedSymbol> symbols;
  QRectF stem;  // empty for pictures without one
};

enum class Length { kEighth, kQuarter, kHalf };

Composition StemmedNote(bool stem_down, Length length, bool sharp) {
  const double head_y = stem_down ? kStemDownHeadY : kStemUpHeadY;
  Composition note;
  note.symbols.push_back(
      {length == Length::kHalf ? Symbol::kHalfHead : Symbol::kBlackHead, {kHeadLeft, head_y}});
  note.stem = stem_down ? QRectF(kStemDownLeft, head_y, kStemWidth, kStemTwips)
                        : QRectF(kStemUpLeft, head_y - kStemTwips, kStemWidth, kStemTwips);
  if (length == Length::kEighth) {
    note.symbols.push_back(stem_down ? PlacedSymbol{Symbol::kFlagDown, note.stem.bottomLeft()}
                                     : PlacedSymbol{Symbol::kFlagUp, note.stem.topLeft()});
  }
  if (sharp) note.symbols.push_back({Symbol::kSharp, {kSharpLeft, head_y}});
  return note;
}

Composition WholeNote(bool sharp) {
  const double half_width = BoxOf(Symbol::kWholeHead).width() * kTwipsPerSpace / 2;
  Composition note;
  note.symbols.push_back({Symbol::kWholeHead, {kHeadCentreX - half_width, kStemDownHeadY}});
  if (sharp) note.symbols.push_back({Symbol::kSharp, {kSharpLeft, kStemDownHeadY}});
  return note;
}

// A rest centred under where a head would be, its origin on `line`.
Composition Rest(Symbol rest, std::string_view length, double line) {
  const double top = kRestBase - RestOffset(length);
  const double half_width = BoxOf(rest).width() * kTwipsPerSpace / 2;
  return {{{rest, {kHeadCentreX - half_width, line - top}}}, {}};
}

Composition TimeSignature(Symbol upper) {
  return {{{upper, {0, kUpperDigitY}}, {Symbol::kDigit4, {0, kLowerDigitY}}}, {}};
}

Composition CompositionOf(PictureId id) {
  switch (id) {
    case PictureId::kClef: return {{{Symbol::kTrebleClef, {0, kClefGLine}}}, {}};
    case PictureId::kTakt4: return TimeSignature(Symbol::kDigit4);
    case PictureId::kTakt3: return TimeSignature(Symbol::kDigit3);
    case PictureId::kTakt5: return TimeSignature(Symbol::kDigit5);
    case PictureId::kNotaDolu0: return StemmedNote(true, Length::kEighth, false);
    case PictureId::kNotaDolu1: return StemmedNote(true, Length::kQuarter, false);
    case PictureId::kNotaDolu2: return StemmedNote(true, Length::kHalf, false);
    case PictureId::kNotaNahoru0: return StemmedNote(false, Length::kEighth, false);
    case PictureId::kNotaNahoru1: return StemmedNote(false, Length::kQuarter, false);
    case PictureId::kNotaNahoru2: return StemmedNote(false, Length::kHalf, false);
    case PictureId::kNota4: return WholeNote(false);
    case PictureId::kNotaKrizekDolu0: return StemmedNote(true, Length::kEighth, true);
    case PictureId::kNotaKrizekDolu1: return StemmedNote(true, Length::kQuarter, true);
    case PictureId::kNotaKrizekDolu2: return StemmedNote(true, Length::kHalf, true);
    case PictureId::kNotaKrizekNahoru0: return StemmedNote(false, Length::kEighth, true);
    case PictureId::kNotaKrizekNahoru1: return StemmedNote(false, Length::kQuarter, true);
    case PictureId::kNotaKrizekNahoru2: return StemmedNote(false, Length::kHalf, true);
    case PictureId::kNotaKrizek4: return WholeNote(true);
    case PictureId::kPomlka0: return Rest(Symbol::kEighthRest, "0,5", kMiddleLine);
    case PictureId::kPomlka1: return Rest(Symbol::kQuarterRest, "1", kMiddleLine);
    case PictureId::kPomlka2: return Rest(Symbol::kHalfRest, "2", kMiddleLine);
    case PictureId::kPomlka4: return Rest(Symbol::kWholeRest, "4", kFourthLine);
  }
  return {};
}

QTransform Placement(const PlacedSymbol& placed) {
  return QTransform::fromTranslate(placed.origin.x(), placed.origin.y())
      .scale(kTwipsPerSpace, kTwipsPerSpace);
}

}  // namespace

QPainterPath ComposeOutline(PictureId id, const std::array<QPainterPath, kSymbolCount>& symbols) {
  const Composition composition = CompositionOf(id);
  QPainterPath outline;
  for (const PlacedSymbol& placed : composition.symbols) {
    outline = outline.united(
        Placement(placed).map(symbols[static_cast<std::size_t>(placed.symbol)]));
  }
  if (!composition.stem.isEmpty()) {
    QPainterPath stem;
    stem.addRect(composition.stem);
    outline = outline.united(stem);
  }
  return outline;
}

QRectF ComposedBounds(PictureId id) {
  const Composition composition = CompositionOf(id);
  QRectF bounds;
  for (const PlacedSymbol& placed : composition.symbols) {
    const SymbolBox& box = BoxOf(placed.symbol);
    bounds |= Placement(placed).mapRect(QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)));
  }
  if (!composition.stem.isEmpty()) bounds |= composition.stem;
  return bounds;
}

}  // namespace melira
