#ifndef MELIRA_RENDER_PICTURE_COMPOSITION_H_
#define MELIRA_RENDER_PICTURE_COMPOSITION_H_

#include <QPainterPath>
#include <QRectF>
#include <array>

#include "display/pictures.h"
#include "display/symbols.h"

namespace melira {

// Where the staff's pictures place their symbols and stems: the rules
// render/picture_artwork.h lists, in twips relative to the picture
// element's (Left, Top).

// The strip's staff lines lie this many twips apart.
inline constexpr double kTwipsPerSpace = 100;

// The box the picture's artwork keeps within: its symbols' boxes and its
// stem. Comes from the boxes alone, which are data, and needs no outline.
QRectF ComposedBounds(PictureId id);

// The picture's artwork as one filled outline, the union of `symbols`
// (indexed by Symbol, as DrawSymbol makes them) placed and scaled, and its
// stem. Qt's path operations make it; the build runs this once
// (tools/bake_outlines.cpp).
QPainterPath ComposeOutline(PictureId id, const std::array<QPainterPath, kSymbolCount>& symbols);

}  // namespace melira

#endif  // MELIRA_RENDER_PICTURE_COMPOSITION_H_
