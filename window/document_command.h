#ifndef MELIRA_WINDOW_DOCUMENT_COMMAND_H_
#define MELIRA_WINDOW_DOCUMENT_COMMAND_H_

#include <QUndoCommand>
#include <optional>

#include "score/edits.h"

namespace melira {

// Where a document command works: the document, and who shows it.
class DocumentHost {
 public:
  virtual ~DocumentHost() = default;
  virtual ScoreDocument& document() = 0;
  // The document changed; `selection` is the entry to select afterwards.
  virtual void DocumentChanged(std::optional<int> selection) = 0;
};

// One undoable step: an edit that has already been applied to the host's
// document, with the edit that undoes it. Undo applies the inverse and
// restores the selection of before; redo applies the edit again and selects
// what the step selected. The first redo, which QUndoStack::push runs, only
// shows the step, since the edit is applied already.
class DocumentCommand final : public QUndoCommand {
 public:
  struct Selections {
    std::optional<int> before;
    std::optional<int> after;
  };

  DocumentCommand(DocumentHost& host, Edit applied, Edit inverse, const QString& name,
                  Selections selections);

  void undo() override;
  void redo() override;

 private:
  DocumentHost& host_;
  Edit edit_;
  Edit inverse_;
  Selections selections_;
  bool applied_ = true;
};

}  // namespace melira

#endif  // MELIRA_WINDOW_DOCUMENT_COMMAND_H_
