#include "window/document_command.h"

#include <utility>

namespace melira {

DocumentCommand::DocumentCommand(DocumentHost& host, Edit applied, Edit inverse,
                                 const QString& name, Selections selections)
    : QUndoCommand(name),
      host_(host),
      edit_(std::move(applied)),
      inverse_(std::move(inverse)),
      selections_(selections) {}

void DocumentCommand::undo() {
  // The inverse of an applied edit always applies; what it returns is the
  // edit again.
  if (auto redo = Apply(inverse_, host_.document())) edit_ = std::move(*redo);
  applied_ = false;
  host_.DocumentChanged(selections_.before);
}

void DocumentCommand::redo() {
  if (!applied_) {
    if (auto undo = Apply(edit_, host_.document())) inverse_ = std::move(*undo);
    applied_ = true;
  }
  host_.DocumentChanged(selections_.after);
}

}  // namespace melira
