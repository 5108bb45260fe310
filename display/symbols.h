#ifndef MELIRA_DISPLAY_SYMBOLS_H_
#define MELIRA_DISPLAY_SYMBOLS_H_

#include <array>
#include <cstddef>

namespace melira {

// The symbols of the notation, drawn from one set of vector outlines (the
// render library holds them). Sizes are in staff spaces: 1 is the distance
// between two staff lines; x grows to the right, y downward.
enum class Symbol {
  kTrebleClef,   // origin: its left edge, on the G line (the second from the bottom)
  kBlackHead,    // heads: origin at the left edge, on the head's vertical centre
  kHalfHead,
  kWholeHead,
  kSharp,        // origin at its left edge, on the vertical centre of its note
  kDot,          // origin at its centre
  kFlagUp,       // the flag of an eighth with the stem up: origin at the stem's top
  kFlagDown,     // ... with the stem down: origin at the stem's bottom
  kWholeRest,    // origin at its left edge, on the line it hangs from
  kHalfRest,     // origin at its left edge, on the line it sits on
  kQuarterRest,  // origin at its left edge, on the middle line
  kEighthRest,   // origin at its left edge, on the middle line
  kDigit3,       // time signature digits: origin at the left edge, on the
  kDigit4,       // digit's vertical centre; each fills two staff spaces
  kDigit5,
};
inline constexpr std::size_t kSymbolCount = static_cast<std::size_t>(Symbol::kDigit5) + 1;

// The box a symbol's outline lies in, relative to its origin.
struct SymbolBox {
  double left, top, right, bottom;
  double width() const { return right - left; }
};

// Indexed by Symbol. The outlines keep within these boxes (a test checks
// it), so that layout can space the notation without drawing it.
inline constexpr std::array<SymbolBox, kSymbolCount> kSymbolBoxes = {{
    {0.0, -4.3, 2.7, 2.75},    // treble clef
    {0.0, -0.5, 1.18, 0.5},    // black head
    {0.0, -0.5, 1.18, 0.5},    // half head
    {0.0, -0.55, 1.65, 0.55},  // whole head
    {0.0, -1.4, 0.95, 1.4},    // sharp
    {-0.225, -0.225, 0.225, 0.225},  // dot
    {0.0, 0.0, 1.05, 3.0},     // flag up
    {0.0, -3.0, 1.05, 0.0},    // flag down
    {0.0, 0.0, 1.25, 0.5},     // whole rest
    {0.0, -0.5, 1.25, 0.0},    // half rest
    {0.0, -1.5, 1.05, 1.5},    // quarter rest
    {0.0, -1.0, 1.05, 1.0},    // eighth rest
    {0.0, -1.0, 1.55, 1.0},    // digit 3
    {0.0, -1.0, 1.55, 1.0},    // digit 4
    {0.0, -1.0, 1.55, 1.0},    // digit 5
}};

inline const SymbolBox& BoxOf(Symbol symbol) {
  return kSymbolBoxes[static_cast<std::size_t>(symbol)];
}

// Line thicknesses, in staff spaces.
inline constexpr double kStaffLineThickness = 0.11;
inline constexpr double kLedgerLineThickness = 0.16;
inline constexpr double kBarLineThickness = 0.16;
inline constexpr double kStemThickness = 0.12;
// A stem runs 3.5 spaces from the head's centre.
inline constexpr double kStemLength = 3.5;
// A ledger line reaches this far beyond each side of its head.
inline constexpr double kLedgerOverhang = 0.35;

}  // namespace melira

#endif  // MELIRA_DISPLAY_SYMBOLS_H_
