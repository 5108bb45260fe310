/*
 * Puts the program's file dialog and prompt interfaces on Qt widgets. A Show call that returns
 * true has stored its path, which FileName then gives; after false the earlier path still stands.
 * The prompts keep nothing between calls except the progress dialog of a running job.
 */
#ifndef MELIRA_WINDOW_QT_DIALOGS_H_
#define MELIRA_WINDOW_QT_DIALOGS_H_

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>
#include <memory>

#include "window/dialogs.h"

namespace melira {

// Qt's own file dialog, the same on every desktop, in the user's language.
class QtFileDialog : public FileDialog {
 public:
  explicit QtFileDialog(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  bool ShowOpen() override;
  bool ShowSave(const QString& suggested_name) override;
  bool ShowExport(const QString& suggested_name) override;
  QString FileName() const override { return file_name_; }

 private:
  // Turns null by itself when the window is destroyed, and later dialogs then open without a
  // parent.
  QPointer<QWidget> parent_;
  QString file_name_;
};

// Modal input and message boxes over the window.
class QtPrompts : public Prompts {
 public:
  explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::optional<QString> InputBox(const QString& prompt) override;
  std::optional<QString> ChooseItem(const QString& prompt, const QStringList& items,
                                    int current) override;
  bool Question(const QString& text) override;
  bool Confirm(const QString& text, const QString& yes_caption) override;
  SaveChoice AskSaveChanges(const QString& name) override;
  void MsgBox(const QString& text) override;
  void Warning(const QString& text) override;
  bool Progress(const QString& text, int percent) override;
  void ShowDocument(const QString& title, const QString& html) override;

 private:
  QPointer<QWidget> parent_;
  // Null between jobs: made by the first Progress call below 100, dropped at 100 or on a cancel.
  std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace melira

#endif  // MELIRA_WINDOW_QT_DIALOGS_H_
