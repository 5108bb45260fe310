#ifndef MELIRA_RENDER_TINTS_H_
#define MELIRA_RENDER_TINTS_H_

#include <QColor>
#include <QImage>

#include "display/staff_picture.h"

namespace melira {

// The colour elements of a tint are drawn in.
QColor TintColour(Tint tint);

// A grey-on-white picture with its black turned into `colour`: each grey
// level g becomes colour + (white - colour) * g / 255, so white stays white
// and the smoothed edges keep their shading.
QImage Tinted(const QImage& grey_picture, const QColor& colour);

}  // namespace melira

#endif  // MELIRA_RENDER_TINTS_H_
