#ifndef MELIRA_RENDER_PICTURE_CACHE_H_
#define MELIRA_RENDER_PICTURE_CACHE_H_

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

#include "display/pictures.h"
#include "display/staff_picture.h"

namespace melira {

// The staff's pictures, each decoded from its file once per program run
// (the artwork does not change while the program runs). The clef comes
// from the program's resources.
class PictureCache final {
 public:
  // `program_folder` is the folder that holds the folder images.
  explicit PictureCache(QString program_folder);

  // Reads the picture on first ask; false when its file is missing or is
  // not a picture.
  bool Available(PictureId id);

  // Reads every picture the staff shows that was not read yet, so that
  // painting it needs no file and a missing one is known before.
  void Prepare(const StaffPicture& staff);

  // The decoded picture in `tint` (grey on white for kNormal; black turned
  // into the tint's colour otherwise), or null if it was not read or is not
  // available.
  const QImage* Image(PictureId id, Tint tint = Tint::kNormal) const;

  // The vector artwork of the picture rendered at `device_per_twip` device
  // pixels to a twip in `tint`'s colour on transparency, its top-left
  // corner at the picture's origin (PictureOrigin). Made on first use and kept while
  // the scale stays the same, so that a zoomed strip is painted from
  // images as quickly as the real size is; needs no file.
  const QImage& Artwork(PictureId id, Tint tint, double device_per_twip) const;

  // Full paths of the picture files found unreadable since the last call.
  // Each file is named once per run.
  QStringList TakeNewlyMissing();

 private:
  struct Entry {
    bool tried = false;
    QImage image;
    // Made from `image` on first use, one per tint but kNormal.
    mutable std::array<QImage, 3> tinted;  // by Tint, kNormal left out
  };

  QString program_folder_;
  std::array<Entry, kPictureCount> entries_;
  // The artwork at one scale, indexed by picture and tint.
  mutable double artwork_scale_ = 0;
  mutable std::array<std::array<QImage, 4>, kPictureCount> artwork_;  // by picture and Tint
  QStringList newly_missing_;
};

}  // namespace melira

#endif  // MELIRA_RENDER_PICTURE_CACHE_H_
