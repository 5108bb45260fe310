#ifndef MELIRA_TESTS_SCRIPTED_DIALOGS_H_
#define MELIRA_TESTS_SCRIPTED_DIALOGS_H_

#include <QQueue>
#include <QStringList>
#include <optional>

#include "window/dialogs.h"

namespace melira::testing {

// Answers the file dialog from a script: a path, or nullopt for Cancel.
class ScriptedFileDialog : public FileDialog {
 public:
  QQueue<std::optional<QString>> answers;
  int shown = 0;

  bool ShowOpen() override { return Answer(); }
  bool ShowSave(const QString& suggested_name) override {
    if (!suggested_name.isEmpty()) suggested_names.append(suggested_name);
    return Answer();
  }
  bool ShowExport(const QString& suggested_name) override {
    suggested_names.append(suggested_name);
    return Answer();
  }
  QStringList suggested_names;
  QString FileName() const override { return file_name_; }

 private:
  bool Answer() {
    ++shown;
    const std::optional<QString> answer = answers.isEmpty() ? std::nullopt : answers.dequeue();
    if (answer) file_name_ = *answer;
    return answer.has_value();
  }
  QString file_name_;
};

// Answers every box from a script and records every box shown. An empty
// script cancels (or says no).
class ScriptedPrompts : public Prompts {
 public:
  QQueue<std::optional<QString>> replies;
  QQueue<std::optional<QString>> choices;
  QQueue<bool> yes_no;
  QQueue<SaveChoice> save_choices;
  QStringList prompts;
  QStringList questions;
  QStringList save_questions;
  QStringList messages;
  QStringList warnings;

  std::optional<QString> InputBox(const QString& prompt) override {
    prompts.append(prompt);
    return replies.isEmpty() ? std::nullopt : replies.dequeue();
  }
  std::optional<QString> ChooseItem(const QString& prompt, const QStringList&, int) override {
    prompts.append(prompt);
    return choices.isEmpty() ? std::nullopt : choices.dequeue();
  }
  bool Question(const QString& text) override {
    questions.append(text);
    return !yes_no.isEmpty() && yes_no.dequeue();
  }
  // Recorded with the questions, answered from the same script.
  bool Confirm(const QString& text, const QString&) override { return Question(text); }
  SaveChoice AskSaveChanges(const QString& name) override {
    save_questions.append(name);
    return save_choices.isEmpty() ? SaveChoice::kCancel : save_choices.dequeue();
  }
  void MsgBox(const QString& text) override { messages.append(text); }
  void Warning(const QString& text) override { warnings.append(text); }
  // Progress is followed, and the job cancelled once it reaches
  // `cancel_at` percent.
  QList<int> progress;
  int cancel_at = 1000;
  // Documents shown, as title and text.
  QList<std::pair<QString, QString>> documents;
  void ShowDocument(const QString& title, const QString& html) override {
    documents.append({title, html});
  }
  bool Progress(const QString&, int percent) override {
    progress.append(percent);
    return percent < cancel_at;
  }
};

}  // namespace melira::testing

#endif  // MELIRA_TESTS_SCRIPTED_DIALOGS_H_
