#ifndef MELIRA_RENDER_STAFF_PAINTER_H_
#define MELIRA_RENDER_STAFF_PAINTER_H_

#include <QImage>
#include <QPainter>
#include <QRect>

#include "display/staff_picture.h"
#include "render/picture_cache.h"

namespace melira {

// Paints the staff picture's elements over `area` filled white, a pixel per
// kTwipsPerPixel twips, and nothing else: staff, bar and ledger lines one
// pixel wide, dots as solid circles, pictures unscaled and multiplied onto
// what lies under them so that their white lets the lines show through.
// Each element takes its tint's colour. A picture the cache has not read
// or cannot show is left out. This is the one painter of the staff: the
// window, the tools and the tests all draw through it.
void PaintStaff(QPainter& painter, const QRect& area, const StaffPicture& staff,
                const PictureCache& pictures);

// The staff picture painted into a new image of `size` pixels; reads the
// pictures it needs first.
QImage RenderStaff(const StaffPicture& staff, PictureCache& pictures, QSize size);

}  // namespace melira

#endif  // MELIRA_RENDER_STAFF_PAINTER_H_
