// The floor for start-up: a Qt program that shows an empty main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.resize(900, 137);
  window.show();
  return app.exec();
}
