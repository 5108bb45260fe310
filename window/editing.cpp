// Editing from the keyboard and with the mouse tools: each turns a key or a
// click into one step on the undo stack, or tells in the status bar why
// nothing changed.

#include <QActionGroup>
#include <QStatusBar>

#include "display/twips.h"
#include "music/note_entry.h"
#include "score/vocabulary.h"
#include "window/main_window.h"
#include "texts/editor_texts.h"
#include "texts/window_texts.h"
#include "window/staff_widget.h"

namespace melira {
namespace {

// The pitch of the nearest note before `index`, the one a new note's
// octave follows.
std::optional<std::string_view> PitchBefore(const ScoreDocument& document, int index) {
  // Rests have no step and are passed over: with a note at 0 and a rest at 1, index 2 gives the
  // note at 0. The view returned points into the document, so it must be used before an edit
  // changes the entries.
  for (int i = index - 1; i >= 0; --i) {
    const std::string& pitch = document.entries[static_cast<std::size_t>(i)].pitch;
    if (PitchStep(pitch)) return pitch;
  }
  return std::nullopt;
}

}  // namespace

// Gives a place in 0..count. In a melody of five entries, nothing selected gives 5, the end; entry
// 2 selected gives 3 to insert after it, or 2 to put the new entry in its place and push it back.
int MainWindow::insertionIndex(Placement placement) const {
  const int count = static_cast<int>(document_.entries.size());
  if (!selection_) return count;
  return placement == Placement::kAfterSelection ? *selection_ + 1 : *selection_;
}

void MainWindow::insertNote(char letter, Placement placement) {
  const UserAction action(*this);
  const int index = insertionIndex(placement);
  const std::string_view pitch = NoteForLetter(letter, PitchBefore(document_, index));
  // The index is within the melody here, so a refusal is told as a full score. The edit gets its
  // own copy of the pitch, and the place where the new entry lands is passed as the selection.
  if (!perform(InsertEntry{index, {std::string(pitch), current_length_}},
               InsertNoteStep(ShownText(pitch)), index)) {
    tell(TooManyEntriesMessage());
  }
}

void MainWindow::insertRest() {
  const UserAction action(*this);
  const int index = insertionIndex(Placement::kAfterSelection);
  if (!perform(InsertEntry{index, {std::string(kRestWord), current_length_}},
               InsertRestStep(), index)) {
    tell(TooManyEntriesMessage());
  }
}

void MainWindow::chooseLength(char key) {
  const UserAction action(*this);
  const auto length = LengthForKey(key);
  if (!length) return;
  current_length_ = std::string(*length);
  // The length is already kept for later insertions; a selected entry that has it too gets no
  // step, which would undo nothing.
  if (selection_ && document_.entries[static_cast<std::size_t>(*selection_)].length != *length) {
    perform(SetLength{*selection_, current_length_},
            LengthStep(LengthWords(*length)), selection_);
    return;
  }
  updateStatus();
}

void MainWindow::toggleDot() {
  const UserAction action(*this);
  // A reference: with nothing selected it is current_length_ itself, so the old length can no
  // longer be read from it once the assignment below has run.
  const std::string& base = selection_
                                ? document_.entries[static_cast<std::size_t>(*selection_)].length
                                : current_length_;
  const auto toggled = ToggleDot(base);
  if (!toggled) {
    tell(NoDottedFormMessage(LengthWords(base)));
    return;
  }
  current_length_ = std::string(*toggled);
  if (selection_) {
    perform(SetLength{*selection_, current_length_}, DotStep(), selection_);
    return;
  }
  updateStatus();
}

void MainWindow::movePitch(int semitones) {
  const UserAction action(*this);
  if (!selection_) {
    tell(NothingSelectedMessage());
    return;
  }
  const std::string& pitch = document_.entries[static_cast<std::size_t>(*selection_)].pitch;
  if (!PitchStep(pitch)) {
    tell(SelectionNotMovableMessage());
    return;
  }
  const auto moved = MovePitch(pitch, semitones);
  if (!moved) {
    tell(RangeEndMessage(ShownText(pitch), semitones > 0));
    return;
  }
  // Twelve semitones make an octave, so 12 and -12 get the octave's step name and 1 or -1 the
  // other.
  const bool octave = semitones == 12 || semitones == -12;
  perform(SetPitch{*selection_, std::string(*moved)},
          MovePitchStep(octave, semitones > 0), selection_);
}

void MainWindow::removeSelected(bool select_previous) {
  const UserAction action(*this);
  if (!selection_) {
    tell(NothingSelectedMessage());
    return;
  }
  const int index = *selection_;
  const int remaining = static_cast<int>(document_.entries.size()) - 1;
  // The neighbour asked for, or the other one at an end of the melody.
  std::optional<int> next;
  if (remaining > 0) {
    // With four entries, remaining is 3: removing entry 3 selects 2, since nothing follows it.
    // Removing 1 selects 0 if the previous one is asked for, else 1, the index the next entry
    // slides into. Removing 0 selects 0 either way.
    const bool previous = (select_previous && index > 0) || index == remaining;
    next = previous ? index - 1 : index;
  }
  perform(RemoveEntry{index}, RemoveStep(), next);
}

void MainWindow::moveSelection(int by) {
  const UserAction action(*this);
  const int count = static_cast<int>(document_.entries.size());
  if (count == 0) return;
  if (!selection_) {
    select(by > 0 ? 0 : count - 1);
    return;
  }
  // With five entries, 4 + 1 stays at 4. An empty melody has to leave earlier: its upper bound
  // would be -1, and std::clamp needs one no smaller than the lower.
  select(std::clamp(*selection_ + by, 0, count - 1));
}

void MainWindow::selectEnd(bool last) {
  const UserAction action(*this);
  const int count = static_cast<int>(document_.entries.size());
  if (count > 0) select(last ? count - 1 : 0);
}

void MainWindow::scrollByScreen(int screens) {
  const UserAction action(*this);
  scrollTo(first_visible_ + screens * columnsInView());
}

void MainWindow::cancel() {
  const UserAction action(*this);
  setTool(MouseTool::kNone);
  select(std::nullopt);
}

void MainWindow::setTool(MouseTool tool) {
  tool_ = tool;
  for (QAction* item : tools_->actions()) {
    const bool active = (item->objectName() == QLatin1String("edit_del") && tool == MouseTool::kMakeRest) ||
                        (item->objectName() == QLatin1String("edit_ins") && tool == MouseTool::kEnterPitch);
    item->setChecked(active);
  }
  staff_widget_->setCursor(tool == MouseTool::kNone ? Qt::ArrowCursor : Qt::PointingHandCursor);
  updateStatus();
}

void MainWindow::releaseOverStaff(float x_twips) {
  const UserAction action(*this);
  StaffView view;
  view.first_visible = first_visible_;
  // Only an entry that the last layout drew can be chosen.
  const auto index = EntryUnder(x_twips, view, staff_);
  switch (tool_) {
    case MouseTool::kNone:
      // A click that meets no entry gives no index and so clears the selection.
      select(index);
      return;
    case MouseTool::kMakeRest:
      if (!index) return;
      if (document_.entries[static_cast<std::size_t>(*index)].pitch == kRestWord) {
        select(index);
        return;
      }
      perform(SetPitch{*index, std::string(kRestWord)}, MakeRestStep(), index);
      return;
    case MouseTool::kEnterPitch:
      break;
  }
  if (!index) return;
  const auto reply = prompts_.InputBox(kPitchPrompt);
  if (!reply) return;
  const std::string typed = reply->toStdString();
  // The reply is taken as typed, without trimming, and must be the rest word or a pitch name;
  // anything else leaves the entry as it was.
  if (typed != kRestWord && !PitchStep(typed)) {
    prompts_.Warning(NotAPitchMessage(*reply, SharpForFlat(typed)));
    return;
  }
  if (document_.entries[static_cast<std::size_t>(*index)].pitch == typed) {
    select(index);
    return;
  }
  perform(SetPitch{*index, typed}, SetPitchStep(*reply), index);
}

}  // namespace melira
