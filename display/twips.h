#ifndef MELIRA_DISPLAY_TWIPS_H_
#define MELIRA_DISPLAY_TWIPS_H_

#include <cmath>

namespace melira {

// The staff is laid out in twips; the screen shows 15 of them to a pixel.
inline constexpr int kTwipsPerPixel = 15;

// The pixel a twip coordinate falls on, at `zoom` pixels to each pixel of
// the unzoomed staff. Every element is rounded the same way, so that
// pictures and lines share one pixel grid.
inline int PixelsFromTwips(double twips, double zoom = 1.0) {
  return static_cast<int>(std::lround(twips * zoom / kTwipsPerPixel));
}

// The twip coordinate of a (possibly fractional) pixel position, as mouse
// positions arrive; the inverse of PixelsFromTwips before its rounding.
inline float TwipsFromPixels(double pixels, double zoom = 1.0) {
  return static_cast<float>(pixels * kTwipsPerPixel / zoom);
}

}  // namespace melira

#endif  // MELIRA_DISPLAY_TWIPS_H_
