// The window's menus and their actions, created once as a table: captions,
// object names and shortcuts stay together, and the shortcuts show in the
// menus.

#include <QActionGroup>
#include <QMenuBar>
#include <vector>

#include "texts/menu_texts.h"
#include "window/main_window.h"
#include "window/menu_items.h"

namespace melira {
namespace {

// Keys typed on the number block count like those above the letters.
QList<QKeySequence> Digit(Qt::Key key) {
  // The number block sends the same key with KeypadModifier set, which makes a different key
  // sequence, so both are listed. The plain key comes first because a menu shows the first
  // shortcut of an action.
  return {QKeySequence(key), QKeySequence(Qt::KeypadModifier | key)};
}

}  // namespace

// Menus appear in the bar, and items in a menu, in the order they are added, so the order of the
// calls below is the order the user sees. The items' lambdas capture the window and work through
// its own methods.
void MainWindow::createActions() {
  QMenu* file = AddMenu(menuBar(), "file");
  // Leaving goes through close(), which sends the window a close event that can still be refused.
  AddActions(this, file,
             {{QStringLiteral("file_open"), {QKeySequence::Open}, [this] { open(); }},
              {QStringLiteral("fila_save"), {QKeySequence::Save}, [this] { save(); }},
              {QStringLiteral("fila_saveas"), {QKeySequence("Ctrl+Shift+S")},
               [this] { saveAs(); }},
              {QStringLiteral("file_end"), {QKeySequence("Ctrl+Q")}, [this] { close(); }},
              kSeparator,
              {QStringLiteral("file_new"), {QKeySequence::New}, [this] { newFile(); }}});
  // Called once the table is in place, so that export, preview and print follow its last item.
  createPrintActions(file);

  QMenu* edit = AddMenu(menuBar(), "edit");
  AddActions(this, edit,
             {{QStringLiteral("edit_trans"), {QKeySequence("Ctrl+T")},
               [this] { transpose(); }}});
  tools_ = new QActionGroup(this);
  // At most one tool is checked, and choosing the checked one again clears it, so having no tool
  // is a valid state.
  tools_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  const auto add_tool = [&](const char* name, MouseTool tool) {
    QAction* action = edit->addAction(MenuCaption(name));
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    tools_->addAction(action);
    // triggered comes only from the item the user chose, with its new state. Going from edit_del
    // to edit_ins unchecks edit_del without a triggered signal, so setTool gets kEnterPitch and no
    // kNone after it.
    connect(action, &QAction::triggered, this,
            [this, tool](bool checked) { setTool(checked ? tool : MouseTool::kNone); });
  };
  add_tool("edit_del", MouseTool::kMakeRest);
  add_tool("edit_ins", MouseTool::kEnterPitch);
  edit->addSeparator();
  QAction* undo = edit->addAction(UndoCaption({}));
  undo->setObjectName(QStringLiteral("edit_undo"));
  undo->setShortcuts({QKeySequence("Ctrl+Z")});
  QAction* redo = edit->addAction(RedoCaption({}));
  redo->setObjectName(QStringLiteral("edit_redo"));
  redo->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
  connect(undo, &QAction::triggered, &undo_stack_, &QUndoStack::undo);
  connect(redo, &QAction::triggered, &undo_stack_, &QUndoStack::redo);
  // The items name the step they take back or take again.
  const auto name_steps = [this, undo, redo] {
    undo->setEnabled(undo_stack_.canUndo());
    redo->setEnabled(undo_stack_.canRedo());
    undo->setText(UndoCaption(undo_stack_.canUndo() ? undo_stack_.undoText() : QString()));
    redo->setText(RedoCaption(undo_stack_.canRedo() ? undo_stack_.redoText() : QString()));
  };
  connect(&undo_stack_, &QUndoStack::indexChanged, this, name_steps);
  connect(&undo_stack_, &QUndoStack::cleanChanged, this, name_steps);
  // The signals tell only of later changes, so the first state is set by hand; with an empty stack
  // both items start disabled.
  name_steps();
  AddActions(this, edit,
             {kSeparator,
              {QStringLiteral("edit_time"), {}, [this] { changeTimeSignature(); }}});

  QMenu* notes = AddMenu(menuBar(), "notes");
  // addMenu(QMenu*) does not take ownership, so the submenu gets notes as its parent here. It is
  // filled first and takes its place below the rest item when it is added.
  QMenu* before = new QMenu(MenuCaption("notes_before"), notes);
  before->setObjectName(QStringLiteral("notes_before"));
  std::vector<MenuItem> letters;
  std::vector<MenuItem> letters_before;
  for (const char letter : {'c', 'd', 'e', 'f', 'g', 'a', 'h'}) {
    const QChar upper = QChar::fromLatin1(letter).toUpper();
    // Qt's key codes for A to Z equal the capital letters' character codes: 'c' becomes 'C', 0x43,
    // which is Qt::Key_C.
    const Qt::Key key = static_cast<Qt::Key>(upper.unicode());
    letters.push_back({QStringLiteral("note_%1").arg(letter), {QKeySequence(key)}, [this, letter] {
                         insertNote(letter, Placement::kAfterSelection);
                       }});
    // The same letter with Shift inserts before the selection: note_before_c answers Shift+C,
    // note_c plain C.
    letters_before.push_back({QStringLiteral("note_before_%1").arg(letter),
                              {QKeySequence(Qt::SHIFT | key)}, [this, letter] {
                                insertNote(letter, Placement::kBeforeSelection);
                              }});
  }
  letters.push_back({QStringLiteral("note_rest"), Digit(Qt::Key_0),
                     [this] { insertRest(); }});
  AddActions(this, notes, letters);
  AddActions(this, before, letters_before);
  notes->addMenu(before);
  // chooseLength gets a digit as a character, the same digit as on the item's key. Pitch moves are
  // counted in steps of which an octave has 12, and a negative number goes down.
  AddActions(
      this, notes,
      {kSeparator,
       {QStringLiteral("length_eighth"), Digit(Qt::Key_3), [this] { chooseLength('3'); }},
       {QStringLiteral("length_quarter"), Digit(Qt::Key_4), [this] { chooseLength('4'); }},
       {QStringLiteral("length_half"), Digit(Qt::Key_5), [this] { chooseLength('5'); }},
       {QStringLiteral("length_whole"), Digit(Qt::Key_6), [this] { chooseLength('6'); }},
       {QStringLiteral("length_dot"), Digit(Qt::Key_Period), [this] { toggleDot(); }},
       kSeparator,
       {QStringLiteral("pitch_up"), {QKeySequence(Qt::Key_Up)},
        [this] { movePitch(1); }},
       {QStringLiteral("pitch_down"), {QKeySequence(Qt::Key_Down)},
        [this] { movePitch(-1); }},
       {QStringLiteral("octave_up"), {QKeySequence(Qt::CTRL | Qt::Key_Up)},
        [this] { movePitch(12); }},
       {QStringLiteral("octave_down"), {QKeySequence(Qt::CTRL | Qt::Key_Down)},
        [this] { movePitch(-12); }},
       kSeparator,
       {QStringLiteral("entry_delete"), {QKeySequence(Qt::Key_Delete)},
        [this] { removeSelected(false); }},
       {QStringLiteral("entry_backspace"), {QKeySequence(Qt::Key_Backspace)}, [this] { removeSelected(true); }}});

  QMenu* selection = AddMenu(menuBar(), "selection");
  AddActions(
      this, selection,
      {{QStringLiteral("select_previous"), {QKeySequence(Qt::Key_Left)},
        [this] { moveSelection(-1); }},
       {QStringLiteral("select_next"), {QKeySequence(Qt::Key_Right)},
        [this] { moveSelection(1); }},
       {QStringLiteral("select_first"), {QKeySequence(Qt::Key_Home)},
        [this] { selectEnd(false); }},
       {QStringLiteral("select_last"), {QKeySequence(Qt::Key_End)},
        [this] { selectEnd(true); }},
       {QStringLiteral("select_none"), {QKeySequence(Qt::Key_Escape)},
        [this] { cancel(); }},
       kSeparator,
       {QStringLiteral("screen_back"), {QKeySequence(Qt::Key_PageUp)},
        [this] { scrollByScreen(-1); }},
       {QStringLiteral("screen_forward"), {QKeySequence(Qt::Key_PageDown)},
        [this] { scrollByScreen(1); }}});
  // createPlaybackActions adds its menu to the bar, so its place among these calls puts it after
  // the selection menu.
  createViewActions();
  createPlaybackActions();
  createHelpActions();
}

}  // namespace melira
