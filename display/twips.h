#ifndef MELIRA_DISPLAY_TWIPS_H_
#define MELIRA_DISPLAY_TWIPS_H_

#include <cmath>

namespace melira {

// The staff is laid out in twips; the screen shows 15 of them to a pixel.
inline constexpr int kTwipsPerPixel = 15;

// The pixel a twip coordinate falls on. Every element is rounded the same
// way, so that pictures and lines share one pixel grid.
inline int PixelsFromTwips(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// The twip coordinate of a (possibly fractional) pixel position, as mouse
// positions arrive.
inline float TwipsFromPixels(double pixels) {
  return static_cast<float>(pixels * kTwipsPerPixel);
}

}  // namespace melira

#endif  // MELIRA_DISPLAY_TWIPS_H_
