#ifndef MELIRA_RENDER_STAFF_PAINTER_H_
#define MELIRA_RENDER_STAFF_PAINTER_H_

#include <QImage>
#include <QPainter>
#include <QRect>

#include "display/staff_picture.h"
#include "render/picture_cache.h"

namespace melira {

// Paints the staff picture's elements over `area` filled white, `zoom`
// pixels to every kTwipsPerPixel twips, and nothing else. Each element
// takes its tint's colour, and is placed on the device's pixels as
// PixelsFromTwips rounds, the same for all:
// - staff, bar and ledger lines (horizontal or vertical, as the layout
//   makes them) as bands one unzoomed pixel (kTwipsPerPixel twips) thick,
//   in whole device pixels and at least one, centred on the line and
//   reaching half their thickness past its ends;
// - pictures unzoomed on a device of one pixel to a pixel as the cache's
//   bitmaps, their corners at PictureOrigin from the element, multiplied
//   onto what lies under them so that their white lets the lines show
//   through; a picture the cache has not read or cannot show is left out.
//   At any other zoom, or on a device with more pixels to one of the
//   painter's (devicePixelRatioF), as their vector artwork instead
//   (DrawPictureArtwork), sharp at every size and needing no file;
// - dots as the dot symbol, 100 twips to the staff space, centred in
//   their kDotSize box so that they stand clear of heads and stems;
// - texts in bold DejaVu Serif, sized by the height of its digits, in
//   their tint's colour (a text needs a QGuiApplication for its font).
// This is the one painter of the staff: the window, the tools and the
// tests all draw through it.
void PaintStaff(QPainter& painter, const QRect& area, const StaffPicture& staff,
                const PictureCache& pictures, double zoom = 1.0);

// The staff picture painted at `zoom` into a new image of `size` pixels;
// reads the pictures it needs first.
QImage RenderStaff(const StaffPicture& staff, PictureCache& pictures, QSize size,
                   double zoom = 1.0);

}  // namespace melira

#endif  // MELIRA_RENDER_STAFF_PAINTER_H_
