// Renders the program's scalable icon at the sizes of the hicolor theme:
//   render_icon ICON.svg HICOLOR_FOLDER SIZE...
// writes HICOLOR_FOLDER/SIZExSIZE/apps/NAME.png for each SIZE, NAME being
// the SVG file's name without its suffix.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Returns 2 for a bad argument, 1 for a file that cannot be read or written. A bad size stops the
// run with the earlier pictures already written.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ICON.svg HICOLOR_FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  // Qt reads this when the application object is built, so it must be set first; the offscreen
  // platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString svg = QString::fromLocal8Bit(argv[1]);
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
    return 1;
  }
  // Only the last suffix goes: a.b.svg gives a.b.
  const QString name = QFileInfo(svg).completeBaseName();
  for (int i = 3; i < argc; ++i) {
    // toInt gives 0 for text that is no number, so the one test below catches that too.
    const int size = QString::fromLatin1(argv[i]).toInt();
    if (size <= 0) {
      std::fprintf(stderr, "render_icon: %s is no size\n", argv[i]);
      return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the SVG need not cover them all.
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      renderer.render(&painter, QRectF(0, 0, size, size));
    }
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    const QString path = folder + u'/' + name + QStringLiteral(".png");
    if (!QDir().mkpath(folder) || !image.save(path)) {
      std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
