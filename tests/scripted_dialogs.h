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
  bool ShowSave() override { return Answer(); }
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

// Answers input boxes from a script and records every box shown.
class ScriptedPrompts : public Prompts {
 public:
  QQueue<std::optional<QString>> replies;
  QStringList prompts;
  QStringList messages;
  QStringList warnings;

  std::optional<QString> InputBox(const QString& prompt) override {
    prompts.append(prompt);
    return replies.isEmpty() ? std::nullopt : replies.dequeue();
  }
  void MsgBox(const QString& text) override { messages.append(text); }
  void Warning(const QString& text) override { warnings.append(text); }
};

}  // namespace melira::testing

#endif  // MELIRA_TESTS_SCRIPTED_DIALOGS_H_
