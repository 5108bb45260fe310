#ifndef MELIRA_RENDER_PICTURE_ARTWORK_H_
#define MELIRA_RENDER_PICTURE_ARTWORK_H_

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include "display/pictures.h"
#include "render/picture_composition.h"

namespace melira {

// The artwork of the staff's pictures, composed from the symbols' outlines
// (SymbolPath, 100 twips to a staff space) and stems, in twips relative to
// the picture element's (Left, Top), placed by the staff layout's rules:
// - a note's head is centred 50 (stem down, and whole notes) or 320 (stem
//   up) twips below Top and about 90 right of Left, inside the ledger line
//   the layout draws from Left - 50 to Left + 250; stems are 15 twips (one
//   pixel of the unzoomed strip) wide, on whole pixels, beside the head;
// - a sharp stands left of its head, from about x = -110 to -15, in the
//   free space after the previous column;
// - the dot the layout adds at Left + 150 (notes) or Left + 200 (rests) is
//   left clear;
// - the whole rest hangs from the fourth line, the half rest sits on the
//   middle line, the quarter and eighth rests are centred on it;
// - the time signature's digits fill the upper and the lower half of the
//   staff from their place at (300, 630); the clef's curl circles the G
//   line 430 twips below its Top.

// The artwork of a picture as one filled outline: ComposeOutline of the
// drawn symbols, as the build wrote it down, so that the first ask costs
// no more than turning a table into a path.
const QPainterPath& PictureOutline(PictureId id);

// Fills PictureOutline(id) with the painter's brush, in the painter's
// current coordinates taken as twips.
void DrawPictureArtwork(QPainter& painter, PictureId id);

// The box the artwork keeps within: the symbols' boxes and the stem
// (ComposedBounds). It may reach left of 0 and above 0.
QRectF PictureBounds(PictureId id);

// Where the bitmap of a picture has its top-left corner relative to the
// element's (Left, Top): PictureBounds(id).topLeft() moved up and left to
// whole pixels of kTwipsPerPixel twips.
QPointF PictureOrigin(PictureId id);

// The picture as the program's bitmap files hold it: the artwork, smoothed,
// from PictureOrigin(id) over all of PictureBounds(id) at kTwipsPerPixel
// twips to the pixel, in an 8-bit image whose palette entry n is the grey
// n, using only the 16 levels 0, 17, .., 255, at 3936 pixels per metre.
QImage PictureBitmap(PictureId id);

}  // namespace melira

#endif  // MELIRA_RENDER_PICTURE_ARTWORK_H_
