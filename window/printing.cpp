// Print, print preview and export of the engraved pages: all three paint
// the pages the page view shows, through the one page painter.

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "exchange/midi_file.h"
#include "exchange/musicxml_writer.h"
#include "render/page_painter.h"
#include "score/native_path.h"
#include "score/score_file.h"
#include "texts/editor_texts.h"
#include "texts/export_texts.h"
#include "texts/file_texts.h"
#include "texts/menu_texts.h"
#include "texts/window_texts.h"
#include "window/beside_window.h"
#include "window/main_window.h"
#include "window/menu_items.h"
#include "window/preview_zoom.h"

namespace melira {
namespace {

// A double, so that dividing a printer's whole-number resolution by it keeps the fraction.
constexpr double kPointsPerInch = 72;

// The dots per inch a PNG export may have; the command line's is offered
// first.
const QStringList kPngResolutions = {QString::number(kPngDotsPerInch), QStringLiteral("72"),
                                     QStringLiteral("300"), QStringLiteral("600")};

struct ExportChoice {
  const char* object_name;
  PageFormat format;
};

// The pages are laid out with their own margins, so the printer prints the
// whole sheet as it is.
void PreparePrinter(QPrinter& printer, const QString& title) {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setFullPage(true);
  printer.setDocName(title);
}

}  // namespace

void MainWindow::createPrintActions(QMenu* file) {
  file->addSeparator();
  QMenu* exports = file->addMenu(MenuCaption("file_export"));
  exports->setObjectName(QStringLiteral("file_export"));
  for (const ExportChoice& choice :
       {ExportChoice{"export_pdf", PageFormat::kPdf}, ExportChoice{"export_svg", PageFormat::kSvg},
        ExportChoice{"export_png", PageFormat::kPng}}) {
    QAction* action = exports->addAction(MenuCaption(choice.object_name));
    action->setObjectName(QLatin1String(choice.object_name));
    // Copied out of the row because the lambda outlives the loop and the list it runs over.
    const PageFormat format = choice.format;
    connect(action, &QAction::triggered, this, [this, format] { exportPages(format); });
  }
  AddActions(this, exports,
             {kSeparator,
              {QStringLiteral("export_midi"), {}, [this] { exportMidi(); }},
              {QStringLiteral("export_musicxml"), {},
               [this] { exportMusicXml(); }},
              {QStringLiteral("export_audio"), {},
               [this] { exportAudio(); }}});
  AddActions(this, file,
             {{QStringLiteral("file_preview"), {},
               [this] { printPreview(); }},
              {QStringLiteral("file_print"), {QKeySequence::Print},
               [this] { print(); }}});
}

// Serves both paper and the preview, which hands in its own target. The scale comes from that
// printer's resolution: at 600 dots per inch a point is 600 / 72, about 8.33 dots.
void MainWindow::paintPages(QPrinter& printer) {
  const PagePicture& picture = pages();
  QPainter painter(&printer);
  const double device_per_point = printer.resolution() / kPointsPerInch;
  for (std::size_t i = 0; i < picture.pages.size(); ++i) {
    // A printer starts on its first page by itself, so a new page is asked for only from the
    // second on.
    if (i > 0) printer.newPage();
    PaintPage(painter, picture.pages[i], picture.page_width, picture.page_height,
              device_per_point);
  }
}

void MainWindow::print() {
  const UserAction action(*this);
  QPrinter printer(QPrinter::HighResolution);
  PreparePrinter(printer, title());
  QPrintDialog dialog(&printer, this);
  // paintPages reads the resolution after the dialog has closed, so a choice made there is taken
  // into account.
  if (dialog.exec() != QDialog::Accepted) return;
  paintPages(printer);
}

void MainWindow::printPreview() {
  const UserAction action(*this);
  QPrinter printer(QPrinter::HighResolution);
  PreparePrinter(printer, title());
  QPrintPreviewDialog dialog(&printer, this);
  SpeakCzechZoom(dialog);
  // The preview asks for its pages through this signal and may do so again while it is open, so
  // they are painted afresh on each request. It must be connected before exec.
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { paintPages(*target); });
  dialog.exec();
}

bool MainWindow::exportPages(PageFormat format) {
  const UserAction action(*this);
  static const char* const kSuffixes[] = {"pdf", "svg", "png"};
  // The format's value is the index here, so the suffixes must stay in the order of the PageFormat
  // values.
  const QString suffix = QLatin1String(kSuffixes[static_cast<int>(format)]);
  int dpi = kPngDotsPerInch;
  if (format == PageFormat::kPng) {
    // Only PNG is asked about its resolution; the other formats pass on the default. Leaving the
    // prompt ends the export before a path is asked for.
    const auto chosen = prompts_.ChooseItem(kPngResolutionPrompt, kPngResolutions, 0);
    if (!chosen) return false;
    dpi = chosen->toInt();
  }
  const QString path = askExportPath(suffix, {suffix});
  if (path.isEmpty()) return false;
  // The layout is the window's; the job draws and writes a copy of it.
  const PagePicture picture = pages();
  // PNG gives one file for each page, so the names are worked out from the path and the page
  // count; the other formats write the path itself. In this method the list serves the messages,
  // not the writing.
  const QStringList files = format == PageFormat::kPng
                                ? PngPagePaths(path, static_cast<int>(picture.pages.size()))
                                : QStringList{path};
  PageExportResult result;
  RunBesideWindow(prompts_, PageExportJob(ShownPath(path)), [&](const JobProgress& report) {
    result = ExportPages(picture, path, format, dpi, report);
  });
  // Checked before ok(), so that an export the user stopped is not reported as a failure.
  if (result.cancelled) {
    tell(PageExportCancelled());
    return false;
  }
  if (!result.ok()) {
    prompts_.Warning(PageExportFailure(result, static_cast<int>(files.size())));
    return false;
  }
  QStringList shown;
  for (const QString& file : files) shown.append(ShownPath(file));
  tell(PageExportDone(shown));
  return true;
}

// Asks where to export, offering the title with `suffix`; the chosen path,
// given that suffix when it has none of `suffixes`, or empty when cancelled.
QString MainWindow::askExportPath(const QString& suffix, const QStringList& suffixes) {
  if (!file_dialog_.ShowExport(title() + u'.' + suffix)) return {};
  QString path = file_dialog_.FileName();
  // The comparison ignores case, and only the part after the last dot counts: for MIDI, song.MIDI
  // stays as it is, while song.v2 becomes song.v2.mid.
  if (!suffixes.contains(QFileInfo(path).suffix().toLower())) path += u'.' + suffix;
  return path;
}

// Shared by the exports whose bytes are made whole in memory. It reports both outcomes itself, so
// callers only pass on the result.
bool MainWindow::writeExport(const QString& path, std::string_view bytes) {
  const FileStatus status = WriteFileAtomically(NativeOfPath(path), bytes);
  if (!status.ok()) {
    prompts_.Warning(ExportFailureMessage(ShownPath(path), status));
    return false;
  }
  tell(SavedToMessage(ShownPath(path)));
  return true;
}

bool MainWindow::exportMidi() {
  const UserAction action(*this);
  const QString path = askExportPath(QStringLiteral("mid"), {QStringLiteral("mid"), QStringLiteral("midi")});
  // An empty path means cancelled; the && then skips making and writing the bytes.
  return !path.isEmpty() && writeExport(path, MidiFileBytes(document_, playback_settings_));
}

bool MainWindow::exportMusicXml() {
  const UserAction action(*this);
  // Converted before the path is asked for, so a score that is refused does not make the user
  // choose a file first. One problem is enough to refuse the whole export.
  const MusicXmlResult xml = MusicXmlOf(document_, title().toStdString(), playback_settings_);
  if (xml.problem_count > 0) {
    prompts_.Warning(MusicXmlRefusal(xml, bar_positions_));
    return false;
  }
  const QString path = askExportPath(QStringLiteral("musicxml"),
                                     {QStringLiteral("musicxml"), QStringLiteral("xml")});
  return !path.isEmpty() && writeExport(path, xml.xml);
}

}  // namespace melira
