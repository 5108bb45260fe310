// Takes the picture of the editor that the software centres show: the real
// main window on Qt's offscreen platform with a score open in the page view
// and one note selected, saved as a PNG:
//   screenshot PROGRAM_FOLDER SCORE_FILE OUT.png
// PROGRAM_FOLDER holds the folder images. Fails, writing nothing, when the
// score cannot be read or the window has anything to tell.

#include <QApplication>
#include <QTest>
#include <cstdio>

#include "tests/scripted_dialogs.h"
#include "window/main_window.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER SCORE_FILE OUT.png\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  melira::testing::ScriptedFileDialog file_dialog;
  melira::testing::ScriptedPrompts prompts;
  melira::MainWindow window(file_dialog, prompts, QString::fromLocal8Bit(argv[1]));
  window.resize(960, 540);
  window.show();
  window.activateWindow();
  (void)QTest::qWaitForWindowActive(&window);
  if (!window.loadFile(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "screenshot: cannot open %s\n", argv[2]);
    return 1;
  }
  // The fifth note ("o-" of "Skákal pes přes o-ves") picked as a user
  // picks it, then the page as it prints, whole at real size.
  QWidget* staff = window.findChild<QWidget*>(QStringLiteral("staff"));
  for (int i = 0; i < 5; ++i) QTest::keyClick(staff, Qt::Key_Right);
  window.showView(melira::View::kPages);
  QApplication::processEvents();
  const QStringList told = prompts.messages + prompts.warnings;
  if (!told.isEmpty() || !window.selection()) {
    std::fprintf(stderr, "screenshot: the window did not show the score as it should: %s\n",
                 qPrintable(told.join(u' ')));
    return 1;
  }
  if (!window.grab().save(QString::fromLocal8Bit(argv[3]))) {
    std::fprintf(stderr, "screenshot: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
