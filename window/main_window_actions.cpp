// The window's menus and their actions, created once as a table: captions,
// object names and shortcuts stay together, and the shortcuts show in the
// menus.

#include <QActionGroup>
#include <QMenuBar>
#include <vector>

#include "window/main_window.h"
#include "window/menu_items.h"

namespace melira {
namespace {

// Keys typed on the number block count like those above the letters.
QList<QKeySequence> Digit(Qt::Key key) {
  return {QKeySequence(key), QKeySequence(Qt::KeypadModifier | key)};
}

}  // namespace

void MainWindow::createActions() {
  QMenu* file = AddMenu(menuBar(), "file", QStringLiteral("&Soubor"));
  AddActions(this, file,
             {{QStringLiteral("file_open"), QStringLiteral("Otevřít"), {QKeySequence::Open}, [this] { open(); }},
              {QStringLiteral("fila_save"), QStringLiteral("Uložit"), {QKeySequence::Save}, [this] { save(); }},
              {QStringLiteral("fila_saveas"), QStringLiteral("Uložit jako...."), {QKeySequence("Ctrl+Shift+S")},
               [this] { saveAs(); }},
              {QStringLiteral("file_end"), QStringLiteral("Konec"), {QKeySequence("Ctrl+Q")}, [this] { close(); }},
              kSeparator,
              {QStringLiteral("file_new"), QStringLiteral("Nový"), {QKeySequence::New}, [this] { newFile(); }}});
  createPrintActions(file);

  QMenu* edit = AddMenu(menuBar(), "edit", QStringLiteral("&Editace"));
  AddActions(this, edit,
             {{QStringLiteral("edit_trans"), QStringLiteral("Transpozice"), {QKeySequence("Ctrl+T")},
               [this] { transpose(); }}});
  tools_ = new QActionGroup(this);
  tools_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  const auto add_tool = [&](const char* name, const QString& caption, MouseTool tool) {
    QAction* action = edit->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    tools_->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, tool](bool checked) { setTool(checked ? tool : MouseTool::kNone); });
  };
  add_tool("edit_del", QStringLiteral("Smaž notu"), MouseTool::kMakeRest);
  add_tool("edit_ins", QStringLiteral("Vlož notu"), MouseTool::kEnterPitch);
  edit->addSeparator();
  QAction* undo = edit->addAction(QStringLiteral("Zpět"));
  undo->setObjectName(QStringLiteral("edit_undo"));
  undo->setShortcuts({QKeySequence("Ctrl+Z")});
  QAction* redo = edit->addAction(QStringLiteral("Znovu"));
  redo->setObjectName(QStringLiteral("edit_redo"));
  redo->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
  connect(undo, &QAction::triggered, &undo_stack_, &QUndoStack::undo);
  connect(redo, &QAction::triggered, &undo_stack_, &QUndoStack::redo);
  // The items name the step they take back or take again.
  const auto name_steps = [this, undo, redo] {
    undo->setEnabled(undo_stack_.canUndo());
    redo->setEnabled(undo_stack_.canRedo());
    undo->setText(undo_stack_.canUndo() ? QStringLiteral("Zpět: %1").arg(undo_stack_.undoText())
                                        : QStringLiteral("Zpět"));
    redo->setText(undo_stack_.canRedo() ? QStringLiteral("Znovu: %1").arg(undo_stack_.redoText())
                                        : QStringLiteral("Znovu"));
  };
  connect(&undo_stack_, &QUndoStack::indexChanged, this, name_steps);
  connect(&undo_stack_, &QUndoStack::cleanChanged, this, name_steps);
  name_steps();
  AddActions(this, edit,
             {kSeparator,
              {QStringLiteral("edit_time"), QStringLiteral("Změnit takt…"), {}, [this] { changeTimeSignature(); }}});

  QMenu* notes = AddMenu(menuBar(), "notes", QStringLiteral("&Noty"));
  QMenu* before = new QMenu(QStringLiteral("Vložit před vybranou"), notes);
  before->setObjectName(QStringLiteral("notes_before"));
  std::vector<MenuItem> letters;
  std::vector<MenuItem> letters_before;
  for (const char letter : {'c', 'd', 'e', 'f', 'g', 'a', 'h'}) {
    const QChar upper = QChar::fromLatin1(letter).toUpper();
    const Qt::Key key = static_cast<Qt::Key>(upper.unicode());
    letters.push_back({QStringLiteral("note_%1").arg(letter), QStringLiteral("Nota %1").arg(upper),
                       {QKeySequence(key)}, [this, letter] {
                         insertNote(letter, Placement::kAfterSelection);
                       }});
    letters_before.push_back({QStringLiteral("note_before_%1").arg(letter),
                              QStringLiteral("Nota %1").arg(upper),
                              {QKeySequence(Qt::SHIFT | key)}, [this, letter] {
                                insertNote(letter, Placement::kBeforeSelection);
                              }});
  }
  letters.push_back({QStringLiteral("note_rest"), QStringLiteral("Pomlka"), Digit(Qt::Key_0),
                     [this] { insertRest(); }});
  AddActions(this, notes, letters);
  AddActions(this, before, letters_before);
  notes->addMenu(before);
  AddActions(
      this, notes,
      {kSeparator,
       {QStringLiteral("length_eighth"), QStringLiteral("Osminová"), Digit(Qt::Key_3), [this] { chooseLength('3'); }},
       {QStringLiteral("length_quarter"), QStringLiteral("Čtvrťová"), Digit(Qt::Key_4), [this] { chooseLength('4'); }},
       {QStringLiteral("length_half"), QStringLiteral("Půlová"), Digit(Qt::Key_5), [this] { chooseLength('5'); }},
       {QStringLiteral("length_whole"), QStringLiteral("Celá"), Digit(Qt::Key_6), [this] { chooseLength('6'); }},
       {QStringLiteral("length_dot"), QStringLiteral("Tečka"), Digit(Qt::Key_Period), [this] { toggleDot(); }},
       kSeparator,
       {QStringLiteral("pitch_up"), QStringLiteral("Půltón nahoru"), {QKeySequence(Qt::Key_Up)},
        [this] { movePitch(1); }},
       {QStringLiteral("pitch_down"), QStringLiteral("Půltón dolů"), {QKeySequence(Qt::Key_Down)},
        [this] { movePitch(-1); }},
       {QStringLiteral("octave_up"), QStringLiteral("Oktáva nahoru"), {QKeySequence(Qt::CTRL | Qt::Key_Up)},
        [this] { movePitch(12); }},
       {QStringLiteral("octave_down"), QStringLiteral("Oktáva dolů"), {QKeySequence(Qt::CTRL | Qt::Key_Down)},
        [this] { movePitch(-12); }},
       kSeparator,
       {QStringLiteral("entry_delete"), QStringLiteral("Smazat"), {QKeySequence(Qt::Key_Delete)},
        [this] { removeSelected(false); }},
       {QStringLiteral("entry_backspace"), QStringLiteral("Smazat a vybrat předchozí"),
        {QKeySequence(Qt::Key_Backspace)}, [this] { removeSelected(true); }}});

  QMenu* selection = AddMenu(menuBar(), "selection", QStringLiteral("&Výběr"));
  AddActions(
      this, selection,
      {{QStringLiteral("select_previous"), QStringLiteral("Předchozí"), {QKeySequence(Qt::Key_Left)},
        [this] { moveSelection(-1); }},
       {QStringLiteral("select_next"), QStringLiteral("Další"), {QKeySequence(Qt::Key_Right)},
        [this] { moveSelection(1); }},
       {QStringLiteral("select_first"), QStringLiteral("První"), {QKeySequence(Qt::Key_Home)},
        [this] { selectEnd(false); }},
       {QStringLiteral("select_last"), QStringLiteral("Poslední"), {QKeySequence(Qt::Key_End)},
        [this] { selectEnd(true); }},
       {QStringLiteral("select_none"), QStringLiteral("Zrušit výběr a nástroj"), {QKeySequence(Qt::Key_Escape)},
        [this] { cancel(); }},
       kSeparator,
       {QStringLiteral("screen_back"), QStringLiteral("O obrazovku zpět"), {QKeySequence(Qt::Key_PageUp)},
        [this] { scrollByScreen(-1); }},
       {QStringLiteral("screen_forward"), QStringLiteral("O obrazovku dál"), {QKeySequence(Qt::Key_PageDown)},
        [this] { scrollByScreen(1); }}});
  createViewActions();
  createPlaybackActions();
  createHelpActions();
}

}  // namespace melira
