// Draws a score file's staff as the editor shows it and saves it as a PNG:
//   render_staff PROGRAM_FOLDER SCORE_FILE OUT.png [WIDTH_PIXELS [FIRST_VISIBLE]]
// PROGRAM_FOLDER holds the folder images. Meant for looking at the artwork.

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "display/note_rendering.h"
#include "display/staff.h"
#include "display/twips.h"
#include "score/score_file.h"
#include "window/picture_cache.h"
#include "window/staff_widget.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER SCORE_FILE OUT.png [WIDTH_PIXELS [FIRST_VISIBLE]]\n",
                 argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const int width_pixels = argc > 4 ? std::atoi(argv[4]) : 900;
  const int width = width_pixels * melira::kTwipsPerPixel;

  melira::ScoreModel score;
  if (!melira::File_Readfile(score, argv[2]).ok()) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  score.FirstVisible = static_cast<std::int16_t>(argc > 5 ? std::atoi(argv[5]) : 1);

  melira::StaffPicture staff;
  melira::PictureCache pictures(QString::fromLocal8Bit(argv[1]));
  melira::DrawLines(staff, width);
  melira::DrawNoty(score, staff, pictures, width);
  for (const QString& missing : pictures.TakeNewlyMissing()) {
    std::fprintf(stderr, "missing picture %s\n", qPrintable(missing));
  }

  melira::StaffWidget widget(staff, pictures);
  widget.resize(width_pixels, 1770 / melira::kTwipsPerPixel);
  return widget.grab().toImage().save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
