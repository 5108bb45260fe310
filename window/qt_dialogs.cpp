#include "window/qt_dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace melira {
namespace {

const QString kTitle = QStringLiteral("Melira");

}  // namespace

bool QtFileDialog::ShowOpen() {
  const QString chosen = QFileDialog::getOpenFileName(parent_, {}, file_name_, {}, nullptr,
                                                      QFileDialog::DontUseNativeDialog);
  if (chosen.isEmpty()) return false;
  file_name_ = chosen;
  return true;
}

bool QtFileDialog::ShowSave() {
  const QString chosen = QFileDialog::getSaveFileName(parent_, {}, file_name_, {}, nullptr,
                                                      QFileDialog::DontUseNativeDialog);
  if (chosen.isEmpty()) return false;
  file_name_ = chosen;
  return true;
}

std::optional<QString> QtPrompts::InputBox(const QString& prompt) {
  bool ok = false;
  const QString reply = QInputDialog::getText(parent_, kTitle, prompt, QLineEdit::Normal, {}, &ok);
  if (!ok) return std::nullopt;
  return reply;
}

void QtPrompts::MsgBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok, parent_);
  box.exec();
}

void QtPrompts::Warning(const QString& text) { QMessageBox::warning(parent_, kTitle, text); }

}  // namespace melira
