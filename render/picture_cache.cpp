/*
 * Turns the staff's picture files, or their vector artwork, into images ready to be blended onto
 * the strip. Bitmaps read from file and their tinted copies are kept apart from images drawn from
 * outlines at one scale. Reading and lookup are separate steps: Image never opens a file, so
 * Prepare has to run before bitmaps are painted, while Artwork needs no such step.
 */
#include "render/picture_cache.h"

#include <utility>

#include "render/picture_artwork.h"
#include "render/tints.h"

#include <QPainter>
#include <cmath>

namespace melira {
namespace {

constexpr char kClefResource[] = ":/melira/clef.bmp";

}  // namespace

PictureCache::PictureCache(QString program_folder) : program_folder_(std::move(program_folder)) {
  // Every new image element starts with the clef without asking for it.
  (void)Available(PictureId::kClef);
}

bool PictureCache::Available(PictureId id) {
  Entry& entry = entries_[static_cast<std::size_t>(id)];
  if (!entry.tried) {
    // Set before the read, so that a file that fails is neither opened again nor listed twice.
    entry.tried = true;
    const std::string_view file = PictureFile(id);
    const QString path = id == PictureId::kClef
                             ? QString::fromLatin1(kClefResource)
                             : program_folder_ + '/' +
                                   QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
    // Painted by multiplying onto the staff, which wants RGB.
    entry.image = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (entry.image.isNull()) newly_missing_.append(path);
  }
  return !entry.image.isNull();
}

void PictureCache::Prepare(const StaffPicture& staff) {
  const auto prepare = [this](const ImageElement& image) {
    if (image.Visible && image.Picture) (void)Available(*image.Picture);
  };
  staff.pictures.ForEachLoaded(prepare);
  staff.clef.ForEachLoaded(prepare);
}

const QImage* PictureCache::Image(PictureId id, Tint tint) const {
  const Entry& entry = entries_[static_cast<std::size_t>(id)];
  if (entry.image.isNull()) return nullptr;
  if (tint == Tint::kNormal) return &entry.image;
  // kNormal has returned above, so the tint with value 1 uses slot 0.
  QImage& tinted = entry.tinted[static_cast<std::size_t>(tint) - 1];
  if (tinted.isNull()) tinted = Tinted(entry.image, TintColour(tint));
  return &tinted;
}

QStringList PictureCache::TakeNewlyMissing() { return std::exchange(newly_missing_, {}); }

const QImage& PictureCache::Artwork(PictureId id, Tint tint, double device_per_twip) const {
  // Every image of the old scale is dropped at once, so a reference returned earlier must not be
  // used after a call with another scale.
  if (device_per_twip != artwork_scale_) {
    artwork_scale_ = device_per_twip;
    artwork_ = {};
  }
  QImage& image = artwork_[static_cast<std::size_t>(id)][static_cast<std::size_t>(tint)];
  if (image.isNull()) {
    const QRectF bounds = PictureBounds(id);
    // The ceiling plus one leaves a spare pixel for smoothed edges: 118 twips at 0.1 pixels to a
    // twip give 12 + 1 = 13.
    const QPointF origin = PictureOrigin(id);
    // Transparent around the ink, so that it is drawn over the staff lines
    // with the quick blend rather than multiplied on.
    image = QImage(static_cast<int>(std::ceil((bounds.right() - origin.x()) * device_per_twip)) + 1,
                   static_cast<int>(std::ceil((bounds.bottom() - origin.y()) * device_per_twip)) + 1,
                   QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(device_per_twip, device_per_twip);
    painter.translate(-origin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TintColour(tint));
    DrawPictureArtwork(painter, id);
  }
  return image;
}

}  // namespace melira
