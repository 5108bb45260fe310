#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "window/main_window.h"
#include "window/qt_dialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt's own dialogs and buttons speak Czech too.
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  QTranslator qt_czech;
  if (qt_czech.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    app.installTranslator(&qt_czech);
  }

  melira::QtFileDialog file_dialog;
  melira::QtPrompts prompts;
  melira::MainWindow window(file_dialog, prompts, QCoreApplication::applicationDirPath());
  file_dialog.SetParent(&window);
  prompts.SetParent(&window);
  window.show();
  return app.exec();
}
