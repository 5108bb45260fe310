#ifndef MELIRA_WINDOW_PICTURE_CACHE_H_
#define MELIRA_WINDOW_PICTURE_CACHE_H_

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

#include "display/pictures.h"

namespace melira {

// The staff's pictures, each decoded from its file once per program run
// (the artwork does not change while the program runs). The clef comes
// from the program's resources.
class PictureCache final : public PictureCatalog {
 public:
  // `program_folder` is the folder that holds the folder images.
  explicit PictureCache(QString program_folder);

  // Reads the picture on first ask; false when its file is missing or is
  // not a picture.
  bool Available(PictureId id) override;

  // The decoded picture, or null if it was not asked for or not available.
  const QImage* Image(PictureId id) const;

  // Full paths of the picture files found unreadable since the last call.
  // Each file is named once per run.
  QStringList TakeNewlyMissing();

 private:
  struct Entry {
    bool tried = false;
    QImage image;
  };

  QString program_folder_;
  std::array<Entry, kPictureCount> entries_;
  QStringList newly_missing_;
};

}  // namespace melira

#endif  // MELIRA_WINDOW_PICTURE_CACHE_H_
