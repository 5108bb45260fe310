// Chooses between the window and the command line's work without one.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "cli/command_line.h"
#include "score/native_path.h"
#include "texts/command_line_texts.h"
#include "window/main_window.h"
#include "window/qt_dialogs.h"
#include "window/qt_texts_in_czech.h"

namespace {

// Czech whatever the system's locale, before Qt first asks for it: the file
// dialog's dates, sizes and file types come from the system locale, which
// QLocale::setDefault does not reach. Qt reads it from these variables
// (glibc need not have the Czech locale installed; Qt's own data serve).
void MakeSystemLocaleCzech() {
  qputenv("LC_ALL", "cs_CZ.UTF-8");
  qputenv("LANGUAGE", "cs");
}

// Qt's own dialogs, buttons and the command line's usage speak Czech too.
void SpeakCzech(QCoreApplication& app, QTranslator& translator) {
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  if (translator.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    app.installTranslator(&translator);
  }
}

// The arguments with their bytes kept (score/native_path.h): Qt's own
// list turns a file name that is not UTF-8 into another name. Taken after
// the application has removed the arguments that are Qt's.
QStringList Arguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(melira::PathFromNative(argv[i]));
  return arguments;
}

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  if (!text.endsWith(u'\n')) std::fputc('\n', stream);
}

// A wrong command line: why, then the usage; status 2.
int Wrong(const melira::Invocation& invocation) {
  Print(stderr, QStringLiteral("melira: %1").arg(invocation.problem));
  Print(stderr, melira::UsageText());
  return 2;
}

int RunWithoutWindow(int argc, char** argv) {
  // Exports need fonts and painters but no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // What Qt says on the way is not the program's to tell: a script reads
  // the one line of a failure, or nothing.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) Print(stderr, message);
  });
  MakeSystemLocaleCzech();
  QGuiApplication app(argc, argv);
  QTranslator translator;
  SpeakCzech(app, translator);
  const melira::Invocation invocation = melira::ParseInvocation(Arguments(argc, argv));
  switch (invocation.action) {
    case melira::Invocation::Action::kShowHelp:
      Print(stdout, melira::UsageText());
      return 0;
    case melira::Invocation::Action::kShowVersion:
      Print(stdout, QStringLiteral("melira " MELIRA_VERSION));
      return 0;
    case melira::Invocation::Action::kExport: {
      QString error;
      QString warning;
      // A person at a terminal sees how far a long job has got; a script
      // reading stderr gets only the failure's line.
      const bool at_terminal = ::isatty(STDERR_FILENO) != 0;
      bool line_open = false;
      const int status =
          melira::RunExport(invocation, error, warning, [&](melira::LongExport job, int percent) {
        if (!at_terminal) return;
        std::fprintf(stderr, "\r%s", melira::ProgressLine(job, percent).toLocal8Bit().constData());
        line_open = percent < 100;
        if (!line_open) std::fputc('\n', stderr);
      });
      if (line_open) std::fputc('\n', stderr);
      if (!warning.isEmpty()) Print(stderr, warning);
      if (status != 0) Print(stderr, error);
      return status;
    }
    case melira::Invocation::Action::kWrong:
      return Wrong(invocation);
    case melira::Invocation::Action::kOpenWindow:
      break;
  }
  return 0;
}

// The folder that holds the pictures (images/): beside the program in the
// build folder, or the shared data folder of an installed one
// (/usr/bin/melira beside /usr/share/melira).
QString PictureFolder() {
  const QString beside = QCoreApplication::applicationDirPath();
  if (QFileInfo(beside + QStringLiteral("/images")).isDir()) return beside;
  return QDir::cleanPath(beside + QStringLiteral("/../share/melira"));
}

}  // namespace

int main(int argc, char** argv) {
  // Everything but the window is done without a display, a wrong command
  // line too; the arguments are read again there, in Czech.
  if (melira::ParseInvocation(Arguments(argc, argv)).action !=
      melira::Invocation::Action::kOpenWindow) {
    return RunWithoutWindow(argc, argv);
  }

  // A score's entries take megabytes in one block. glibc would serve such a
  // block from the heap once one like it was freed (its threshold for
  // mapping them apart rises), and the heap then grows with every score
  // opened and closed; a fixed threshold hands each one back when freed.
  ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  MakeSystemLocaleCzech();
  // Without a display Qt ends the program with an English line while the
  // application is made; the user reads why in Czech, with status 1.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg) return;
    Print(stderr, melira::NoDisplayMessage(qEnvironmentVariable("WAYLAND_DISPLAY",
                                                                qEnvironmentVariable("DISPLAY"))));
    std::_Exit(1);
  });
  QApplication app(argc, argv);
  qInstallMessageHandler(nullptr);
  // Docks and the Wayland compositor match the window to its menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("cz.melira.Melira"));
  QTranslator translator;
  SpeakCzech(app, translator);
  melira::QtTextsInCzech missing_texts;
  app.installTranslator(&missing_texts);
  const melira::Invocation invocation = melira::ParseInvocation(Arguments(argc, argv));
  melira::QtFileDialog file_dialog;
  melira::QtPrompts prompts;
  melira::MainWindow window(file_dialog, prompts, PictureFolder());
  file_dialog.SetParent(&window);
  prompts.SetParent(&window);
  window.show();
  // A score that cannot be read is told over the empty window.
  if (!invocation.score.isEmpty()) window.loadFile(invocation.score);
  return app.exec();
}
