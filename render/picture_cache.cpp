#include "render/picture_cache.h"

#include <utility>

#include "render/tints.h"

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
  QImage& tinted = entry.tinted[tint == Tint::kSelected ? 0 : 1];
  if (tinted.isNull()) tinted = Tinted(entry.image, TintColour(tint));
  return &tinted;
}

QStringList PictureCache::TakeNewlyMissing() { return std::exchange(newly_missing_, {}); }

}  // namespace melira
