#ifndef MELIRA_WINDOW_DIALOGS_H_
#define MELIRA_WINDOW_DIALOGS_H_

#include <QString>
#include <QStringList>
#include <optional>

namespace melira {

// The file dialog the commands use; one object serves opening and saving.
class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // Show the dialog for opening or for saving and wait for it. True when
  // the user chose a file; FileName() then gives its path (score/
  // native_path.h: the name's bytes kept whatever their encoding). False
  // when the dialog was cancelled; FileName() is then unchanged. Saving
  // offers the file types a score is saved as, and a name typed without
  // a suffix gets the one of the type chosen; it starts at the last file,
  // or at `suggested_name` in its folder when one is given.
  virtual bool ShowOpen() = 0;
  virtual bool ShowSave(const QString& suggested_name) = 0;
  // The save dialog for an export, offering `suggested_name` in the folder
  // of the last file.
  virtual bool ShowExport(const QString& suggested_name) = 0;
  virtual QString FileName() const = 0;
};

// The answer to "Uložit změny?".
enum class SaveChoice { kSave, kDiscard, kCancel };

// The modal boxes the commands talk to the user through.
class Prompts {
 public:
  virtual ~Prompts() = default;
  // Asks with `prompt` and an empty reply field; the typed text, or nullopt
  // when the user cancelled.
  virtual std::optional<QString> InputBox(const QString& prompt) = 0;
  // Asks to choose one of `items`, `current` offered first; the chosen one,
  // or nullopt when the user cancelled.
  virtual std::optional<QString> ChooseItem(const QString& prompt, const QStringList& items,
                                            int current) = 0;
  // Asks a yes/no question; true for yes.
  virtual bool Question(const QString& text) = 0;
  // Asks `text` with two buttons, `yes_caption` and "Zrušit"; true for the
  // first.
  virtual bool Confirm(const QString& text, const QString& yes_caption) = 0;
  // Asks whether to save the changes of the document named `name`.
  virtual SaveChoice AskSaveChanges(const QString& name) = 0;
  // Shows `text` with a single OK button and no icon.
  virtual void MsgBox(const QString& text) = 0;
  // Shows that something went wrong, with a single OK button.
  virtual void Warning(const QString& text) = 0;
  // Tells how far a long job named `text` has got, `percent` 0..100, and
  // lets the user stop it: false once they have. 100 ends the showing.
  // Returns to the event loop meanwhile, so the window is redrawn, but
  // keeps the window itself from input while the job runs.
  virtual bool Progress(const QString& text, int percent) = 0;
  // Shows a page of rich text (Qt's HTML subset) titled `title`, to read
  // and close.
  virtual void ShowDocument(const QString& title, const QString& html) = 0;
};

}  // namespace melira

#endif  // MELIRA_WINDOW_DIALOGS_H_
