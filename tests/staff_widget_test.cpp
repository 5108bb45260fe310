#include "window/staff_widget.h"

#include <QImage>
#include <QTest>

#include "display/note_rendering.h"
#include "display/staff.h"
#include "display/twips.h"
#include "score/score_file.h"

namespace melira {

class StaffWidgetTest : public QObject {
  Q_OBJECT

 private:
  // Draws the score as the window would, in a window `width` pixels wide.
  static QImage Paint(const char* score_text, const QString& program_folder, int width = 900) {
    ScoreModel score;
    if (!ParseScore(score_text, score).ok()) return {};
    score.FirstVisible = 1;
    StaffPicture staff;
    PictureCache pictures(program_folder);
    DrawLines(staff, width * kTwipsPerPixel);
    DrawNoty(score, staff, pictures, width * kTwipsPerPixel);
    StaffWidget widget(staff, pictures);
    widget.resize(width, 118);
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  static bool Black(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 64; }

  static constexpr char kTune[] =
      "4/4\r\nC 1,5\r\nCis 0,5\r\nG 2\r\nh 0,5\r\nais 1,5\r\nfis 4\r\npomlka 1\r\n"
      "pomlka 3\r\nE 4\r\nd 1\r\npomlka 0,5\r\nA 0,5\r\n";

 private slots:
  void matchesTheReferencePicture() {
    const QImage painted = Paint(kTune, QStringLiteral(MELIRA_SOURCE_DIR));
    const QString golden_path = QStringLiteral(MELIRA_SOURCE_DIR "/tests/golden/staff.png");
    if (qEnvironmentVariableIsSet("MELIRA_UPDATE_GOLDEN")) QVERIFY(painted.save(golden_path));
    const QImage golden = QImage(golden_path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(painted.size(), golden.size());
    int differing = 0;
    for (int y = 0; y < golden.height(); ++y) {
      for (int x = 0; x < golden.width(); ++x) {
        if (qAbs(qGray(painted.pixel(x, y)) - qGray(golden.pixel(x, y))) > 48) ++differing;
      }
    }
    QVERIFY2(differing <= 20, qPrintable(QString("%1 pixels differ").arg(differing)));
  }

  // The stem-up G at visible position 1 covers x 60.., y 39..; its white
  // must let the top staff line (y 40) through, and its head lie on the
  // second line (y 60).
  void linesShowThroughPictures() {
    const QImage painted = Paint("4/4\r\nG 1\r\n", QStringLiteral(MELIRA_SOURCE_DIR));
    QVERIFY(Black(painted, 60, 40));
    QVERIFY(Black(painted, 61, 40));
    QVERIFY(Black(painted, 66, 60));
    QVERIFY(!Black(painted, 62, 50));
  }

  void missingPicturesLeaveOnlyTheStaff() {
    const QImage painted = Paint("4/4\r\nG 1\r\n", QStringLiteral("/nonexistent"));
    // The clef is stored with the program; the note and time signature are
    // gone, the lines remain.
    QVERIFY(Black(painted, 60, 40));
    QVERIFY(!Black(painted, 66, 60 - 2));
    QVERIFY(!Black(painted, 66, 61));
    bool clef = false;
    for (int y = 31; y < 78; ++y) clef = clef || Black(painted, 9, y);
    QVERIFY(clef);
  }
};

}  // namespace melira

QTEST_MAIN(melira::StaffWidgetTest)
#include "staff_widget_test.moc"
