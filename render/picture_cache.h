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

  // Full paths of the picture files found unreadable since the last call.
  // Each file is named once per run.
  QStringList TakeNewlyMissing();

 private:
  struct Entry {
    bool tried = false;
    QImage image;
    // Made from `image` on first use, one per tint but kNormal.
    mutable std::array<QImage, 2> tinted;
  };

  QString program_folder_;
  std::array<Entry, kPictureCount> entries_;
  QStringList newly_missing_;
};

}  // namespace melira

#endif  // MELIRA_RENDER_PICTURE_CACHE_H_
