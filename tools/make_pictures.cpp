// Writes the staff's pictures as the 8-bit grey BMP files the strip shows
// unzoomed, each drawn from the same vector artwork the strip draws at
// every other size (render/picture_artwork.h):
//   make_pictures PROGRAM_FOLDER CLEF_FILE
// The pictures go to the folder images inside PROGRAM_FOLDER; the clef,
// which the program keeps among its resources, to CLEF_FILE.

#include <QString>
#include <cstdio>

#include "display/pictures.h"
#include "render/picture_artwork.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER CLEF_FILE\n", argv[0]);
    return 2;
  }
  const QString program_folder = QString::fromLocal8Bit(argv[1]) + '/';
  for (std::size_t i = 0; i < melira::kPictureCount; ++i) {
    const auto id = static_cast<melira::PictureId>(i);
    const std::string_view file = melira::PictureFile(id);
    const QString path = id == melira::PictureId::kClef
                             ? QString::fromLocal8Bit(argv[2])
                             : program_folder + QString::fromUtf8(file.data(),
                                                                  static_cast<qsizetype>(file.size()));
    if (!melira::PictureBitmap(id).save(path, "BMP")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
