#ifndef MELIRA_TESTS_OFFSCREEN_APP_H_
#define MELIRA_TESTS_OFFSCREEN_APP_H_

#include <QGuiApplication>

namespace melira::testing {

// The one application of a test binary, on the offscreen platform, made on
// first use: fonts need one.
inline QGuiApplication& OffscreenApp() {
  static int argc = 1;
  static char name[] = "melira_test";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

}  // namespace melira::testing

#endif  // MELIRA_TESTS_OFFSCREEN_APP_H_
