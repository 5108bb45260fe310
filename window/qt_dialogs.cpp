/*
 * Runs the dialogs: file choices, questions, messages, progress and an HTML page. The file choices
 * go through Ask, which hands Qt a starting path and has NativeChoice match the answer to a file's
 * real bytes. The boxes block until closed, and those that can be cancelled report it as nullopt,
 * false or kCancel. Progress instead returns at once and keeps its dialog from call to call.
 */
#include "window/qt_dialogs.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "exchange/musicxml_reader.h"
#include "score/native_path.h"
#include "texts/editor_texts.h"
#include "texts/file_texts.h"
#include "texts/window_texts.h"

namespace melira {
namespace {

const QString kTitle = QStringLiteral("Melira");

using FileQuestion = QString (*)(QWidget*, const QString&, const QString&, const QString&,
                                 QString*, QFileDialog::Options);

// The dialog lists names through Qt, which shows bytes that are not UTF-8
// as U+FFFD and so names no file there. A chosen name that no file has is
// looked up among the folder's own names as the dialog showed them; the
// one that matches alone gives the path's bytes.
QString NativeChoice(const QString& chosen) {
  const std::string native = NativeOfPath(chosen);
  struct stat info;
  if (::stat(native.c_str(), &info) == 0) return chosen;
  const QFileInfo shown(chosen);
  const std::string folder = NativeOfPath(shown.absolutePath());
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return chosen;
  std::optional<std::string> match;
  int matches = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (QFile::decodeName(entry->d_name) == shown.fileName()) {
      // Copied into a string, since the next readdir may reuse the entry's buffer and closedir
      // frees it.
      match = entry->d_name;
      ++matches;
    }
  }
  ::closedir(listing);
  // A name of "caf" and the byte E9 is shown as "caf" and U+FFFD: one match, so its bytes are
  // used. If "caf" and the byte E8 stands beside it, both look alike, matches is 2 and the choice
  // stays as shown.
  if (matches != 1) return chosen;
  return PathFromNative(folder + "/" + *match);
}

// Qt's own dialog rather than the desktop's: the same everywhere, and in
// Czech through Qt's translation. Starts where the last file was.
bool Ask(FileQuestion question, QWidget* parent, QString& file_name, const QString& filters = {},
         QString* filter = nullptr) {
  // file_name goes in as the starting path and is written only after a choice; Qt reports a cancel
  // as an empty string.
  const QString chosen =
      question(parent, {}, file_name, filters, filter, QFileDialog::DontUseNativeDialog);
  if (chosen.isEmpty()) return false;
  file_name = NativeChoice(chosen);
  return true;
}

}  // namespace

bool QtFileDialog::ShowOpen() { return Ask(&QFileDialog::getOpenFileName, parent_, file_name_); }

bool QtFileDialog::ShowSave(const QString& suggested_name) {
  // A suggested name is put in the last file's folder: /music/a.txt and b.txt give /music/b.txt.
  // This works on a copy, so a cancel leaves file_name_ alone.
  QString chosen = suggested_name.isEmpty() ? file_name_
                                            : QFileInfo(file_name_).dir().filePath(suggested_name);
  const QStringList filters = {SaveFilterScore(), SaveFilterMusicXml()};
  // Goes in as the filter selected at first and comes back as the one the user left selected, so
  // it must equal one of the joined filters.
  QString filter = IsMusicXmlName(NativeOfPath(chosen)) ? filters[1] : filters[0];
  if (!Ask(&QFileDialog::getSaveFileName, parent_, chosen, filters.join(QStringLiteral(";;")),
           &filter)) {
    return false;
  }
  if (QFileInfo(chosen).suffix().isEmpty()) {
    chosen += filter == filters[1] ? QStringLiteral(".musicxml") : QStringLiteral(".txt");
  }
  file_name_ = chosen;
  return true;
}

bool QtFileDialog::ShowExport(const QString& suggested_name) {
  QString chosen = QFileInfo(file_name_).dir().filePath(suggested_name);
  if (!Ask(&QFileDialog::getSaveFileName, parent_, chosen)) return false;
  file_name_ = chosen;
  return true;
}

std::optional<QString> QtPrompts::InputBox(const QString& prompt) {
  bool ok = false;
  const QString reply = QInputDialog::getText(parent_, kTitle, prompt, QLineEdit::Normal, {}, &ok);
  if (!ok) return std::nullopt;
  return reply;
}

std::optional<QString> QtPrompts::ChooseItem(const QString& prompt, const QStringList& items,
                                             int current) {
  bool ok = false;
  const QString chosen = QInputDialog::getItem(parent_, kTitle, prompt, items, current, false, &ok);
  if (!ok) return std::nullopt;
  return chosen;
}

bool QtPrompts::Question(const QString& text) {
  return QMessageBox::question(parent_, kTitle, text) == QMessageBox::Yes;
}

bool QtPrompts::Confirm(const QString& text, const QString& yes_caption) {
  QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::NoButton, parent_);
  QPushButton* yes = box.addButton(yes_caption, QMessageBox::AcceptRole);
  box.setDefaultButton(box.addButton(QMessageBox::Cancel));
  box.exec();
  // The button has a caption of its own and no standard code for exec to return, so it is told by
  // its pointer. Cancel is the default, so Enter alone does not confirm.
  return box.clickedButton() == yes;
}

SaveChoice QtPrompts::AskSaveChanges(const QString& name) {
  QMessageBox box(QMessageBox::Warning, kTitle, SaveChangesQuestion(name),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveChoice::kSave;
    case QMessageBox::Discard:
      return SaveChoice::kDiscard;
    default:
      return SaveChoice::kCancel;
  }
}

void QtPrompts::MsgBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok, parent_);
  box.exec();
}

void QtPrompts::Warning(const QString& text) { QMessageBox::warning(parent_, kTitle, text); }

// Returns false once the user has cancelled, which asks the caller to stop. A percent of 100 or
// more ends the job and drops the dialog, so the next job gets a new one with its own text.
bool QtPrompts::Progress(const QString& text, int percent) {
  if (percent >= 100) {
    progress_.reset();
    return true;
  }
  if (!progress_) {
    progress_ = std::make_unique<QProgressDialog>(text, CancelCaption(), 0, 100, parent_);
    progress_->setWindowTitle(kTitle);
    progress_->setWindowModality(Qt::WindowModal);
    // A job done within half a second shows no dialog at all.
    progress_->setMinimumDuration(500);
  }
  progress_->setValue(percent);
  // Lets a click on Cancel arrive before wasCanceled is read.
  QCoreApplication::processEvents();
  if (!progress_->wasCanceled()) return true;
  // A kept dialog would stay cancelled and stop the next job at its first call.
  progress_.reset();
  return false;
}

void QtPrompts::ShowDocument(const QString& title, const QString& html) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* text = new QTextBrowser(&dialog);
  text->setOpenExternalLinks(true);
  text->setHtml(html);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  // Close has the reject role, so its click emits rejected; without this connection it would not
  // close the dialog.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(560, 620);
  dialog.exec();
}

}  // namespace melira
