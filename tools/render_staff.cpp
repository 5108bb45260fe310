// Draws a score file's staff as the editor shows it and saves it as a PNG:
//   render_staff PROGRAM_FOLDER SCORE_FILE OUT.png [WIDTH_PIXELS [FIRST_VISIBLE]]
// PROGRAM_FOLDER holds the folder images; FIRST_VISIBLE counts entries
// from 1. Meant for looking at the artwork.

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "display/staff_layout.h"
#include "display/twips.h"
#include "render/staff_painter.h"
#include "score/score_file.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER SCORE_FILE OUT.png [WIDTH_PIXELS [FIRST_VISIBLE]]\n",
                 argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  const int width_pixels = argc > 4 ? std::atoi(argv[4]) : 900;

  melira::ScoreDocument document;
  if (!melira::ReadScoreFile(argv[2], document).ok()) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  melira::StaffView view;
  view.first_visible = argc > 5 ? std::atoi(argv[5]) - 1 : 0;
  view.width_twips = width_pixels * melira::kTwipsPerPixel;

  melira::PictureCache pictures(QString::fromLocal8Bit(argv[1]));
  const QImage image = melira::RenderStaff(melira::LayoutStaff(document, view), pictures,
                                           QSize(width_pixels, 1770 / melira::kTwipsPerPixel));
  for (const QString& missing : pictures.TakeNewlyMissing()) {
    std::fprintf(stderr, "missing picture %s\n", qPrintable(missing));
  }
  return image.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
