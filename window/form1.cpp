/*
 * Runs the editor's main window: menu commands, the scroll bar and clicks on the staff act on the
 * score in model_, and Redraw lays it out again into staff_, which the staff widget is built on.
 * Clicks are matched to entries through that same staff_, so it must be redrawn after a change to
 * the score or to the first visible entry. The Editace menu can set an edit mode, which a later
 * click on the staff carries out. Handlers that may redraw hold a Command, whose outermost end
 * reports the pictures found missing.
 */
#include "window/form1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMenuBar>
#include <QScrollBar>

#include "display/note_rendering.h"
#include "display/staff.h"
#include "display/twips.h"
#include "music/transposition.h"
#include "score/score_file.h"
#include "score/score_text.h"
#include "score/vocabulary.h"
#include "window/messages.h"
#include "window/staff_widget.h"

namespace melira {
namespace {

// In twips, as are the scroll bar's coordinates below; PixelsFromTwips turns them into pixels.
constexpr int kClientWidth = 13500;
constexpr int kClientHeight = 1770;

// The name in the bytes the file system uses; fila_save_Click turns them back with decodeName.
std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// Commands nest: when loadFile moves the scroll bar during file_open_Click, the Command in
// HScroll1_Change ends first and leaves the report to the outer one. The user thus gets one
// warning for the pictures missed on the way, not one for each redraw.
Form1::Command::~Command() {
  if (--form_.command_depth_ > 0) return;
  const QStringList missing = form_.pictures_.TakeNewlyMissing();
  if (!missing.isEmpty()) form_.prompts_.Warning(MissingPicturesMessage(missing));
}

Form1::Form1(FileDialog& common_dialog, Prompts& prompts, const QString& program_folder,
             QWidget* parent)
    : QMainWindow(parent),
      CommonDialog1_(common_dialog),
      prompts_(prompts),
      pictures_(program_folder),
      staff_widget_(new StaffWidget(staff_, pictures_, this)),
      HScroll1_(new QScrollBar(Qt::Horizontal, staff_widget_)) {
  setWindowTitle(QStringLiteral("Melira"));
  setCentralWidget(staff_widget_);

  struct Item {
    const char* name;
    QString caption;
    void (Form1::*slot)();
  };
  const auto add_menu = [this](const char* name, const QString& caption,
                               std::initializer_list<Item> items) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    for (const Item& item : items) {
      QAction* action = menu->addAction(item.caption);
      action->setObjectName(QLatin1String(item.name));
      connect(action, &QAction::triggered, this, item.slot);
    }
  };
  add_menu("file", QStringLiteral("Soubor"),
           {{"file_open", QStringLiteral("Otevřít"), &Form1::file_open_Click},
            {"fila_save", QStringLiteral("Uložit"), &Form1::fila_save_Click},
            {"fila_saveas", QStringLiteral("Uložit jako...."), &Form1::fila_saveas_Click},
            {"file_end", QStringLiteral("Konec"), &Form1::file_end_Click}});
  add_menu("edit", QStringLiteral("Editace"),
           {{"edit_trans", QStringLiteral("Transpozice"), &Form1::edit_trans_Click},
            {"edit_del", QStringLiteral("Smaž notu"), &Form1::edit_del_Click},
            {"edit_ins", QStringLiteral("Vlož notu"), &Form1::edit_ins_Click}});

  HScroll1_->setObjectName(QStringLiteral("HScroll1"));
  HScroll1_->setGeometry(PixelsFromTwips(0), PixelsFromTwips(1320), PixelsFromTwips(13455),
                         PixelsFromTwips(375));
  // 32767 is the largest std::int16_t, the type HScroll1_Change narrows the value to; loadFile
  // sets the range of the score it opens.
  HScroll1_->setRange(0, 32767);
  HScroll1_->setValue(0);
  HScroll1_->setSingleStep(1);
  HScroll1_->setPageStep(1);
  // Change only once a value is set, not while the thumb is dragged.
  HScroll1_->setTracking(false);
  connect(HScroll1_, &QScrollBar::valueChanged, this, &Form1::HScroll1_Change);
  connect(staff_widget_, &StaffWidget::released, this, &Form1::Form_MouseUp);

  resize(PixelsFromTwips(kClientWidth), PixelsFromTwips(kClientHeight) + menuBar()->sizeHint().height());
  Form_Load();
  // Installed last, after Form_Load has drawn the lines, so that Form_Resize has lines to resize.
  staff_widget_->installEventFilter(this);
}

void Form1::Form_Load() {
  model_.EditMode = 0;
  DrawLines(staff_, kClientWidth);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  // The widget's width is already the new one when this event arrives. The event is passed on, not
  // consumed.
  if (watched == staff_widget_ && event->type() == QEvent::Resize) Form_Resize();
  return QMainWindow::eventFilter(watched, event);
}

void Form1::Form_Resize() {
  const Command command(*this);
  const int width = ClientWidthTwips();
  ReSizeLines(staff_, width);
  // A wider window may uncover columns that the last redraw left unplaced.
  const int drawn = DrawnColumns(staff_);
  // Redraws only if more columns now fit and there is an entry for them: with FirstVisible 1 and
  // 10 columns drawn, entry 11 is the first one not shown, so the last index must be at least 11.
  // With no columns drawn, only the lines are resized.
  if (drawn > 0 && ColumnsPlaced(width) > drawn &&
      LastEntryIndex(model_) >= model_.FirstVisible + drawn) {
    Redraw();
  }
  staff_widget_->update();
}

int Form1::ClientWidthTwips() const { return staff_widget_->width() * kTwipsPerPixel; }

void Form1::Redraw() {
  DrawNoty(model_, staff_, pictures_, ClientWidthTwips());
  staff_widget_->update();
}

void Form1::file_open_Click() {
  const Command command(*this);
  // A cancelled dialog opens nothing.
  if (!CommonDialog1_.ShowOpen()) return;
  loadFile(CommonDialog1_.FileName());
}

void Form1::loadFile(const QString& path) {
  const FileStatus status = File_Readfile(model_, NativePath(path));
  if (!status.ok()) {
    prompts_.Warning(ReadFailureMessage(path, status));
    return;
  }
  model_.CurrentFile = NativePath(path);
  // Lets the window repaint what the dialog covered; the user's own input
  // waits until the score is shown.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Either may move the value, whose Change sets FirstVisible and redraws.
  HScroll1_->setMaximum(model_.NoteCount);
  // A value still 0 from the constructor rises to 1 here.
  HScroll1_->setMinimum(1);
  // Needed even so: a value that already lies within the new range sends no change, as when a
  // second score is opened at value 1.
  Redraw();
  setWindowTitle(QStringLiteral("Melira - ") + path);
}

void Form1::fila_save_Click() {
  const Command command(*this);
  if (model_.CurrentFile.empty()) {
    prompts_.MsgBox(kNothingToSave);
    return;
  }
  saveFile(QFile::decodeName(QByteArray::fromStdString(model_.CurrentFile)));
}

void Form1::fila_saveas_Click() {
  const Command command(*this);
  // A cancelled dialog writes nothing.
  if (!CommonDialog1_.ShowSave()) return;
  saveFile(CommonDialog1_.FileName());
}

void Form1::saveFile(const QString& path) {
  const FileStatus status = File_Writefile(model_, NativePath(path));
  if (!status.ok()) prompts_.Warning(WriteFailureMessage(path, status));
}

void Form1::file_end_Click() { close(); }

// Acted on by Form_MouseUp: the entry clicked becomes a rest and stays in the melody. The mode
// holds for later clicks until the other one is chosen.
void Form1::edit_del_Click() { model_.EditMode = 1; }

void Form1::edit_ins_Click() { model_.EditMode = 2; }

void Form1::HScroll1_Change(int value) {
  const Command command(*this);
  model_.FirstVisible = static_cast<std::int16_t>(value);
  Redraw();
}

void Form1::Form_MouseUp(float x_twips) {
  const Command command(*this);
  if (model_.EditMode != 1 && model_.EditMode != 2) return;
  // Only an entry that the last redraw drew can be edited.
  const auto index = EntryUnder(x_twips, model_, staff_);
  if (!index) return;
  std::string pitch(kRestWord);
  if (model_.EditMode == 2) {
    const auto reply = prompts_.InputBox(kPitchPrompt);
    if (!reply) return;
    // Such a pitch would be saved as a line that reads back as another one.
    for (const QChar c : *reply) {
      if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
        prompts_.Warning(PitchWithBlankMessage(*reply));
        return;
      }
    }
    // The score keeps its text in an encoding of its own; a reply that does not fit it is named in
    // the warning and the entry is left alone.
    ScoreBytes bytes = ToScoreBytes(reply->toStdString());
    if (!bytes.ok) {
      prompts_.Warning(PitchNotStorableMessage(*reply, QString::fromStdString(bytes.unrepresentable)));
      return;
    }
    pitch = std::move(bytes.bytes);
  }
  // Only the pitch is replaced; the entry keeps its place and length.
  model_.Notes[static_cast<std::size_t>(*index)].Pitch = std::move(pitch);
  Redraw();
}

void Form1::edit_trans_Click() {
  const Command command(*this);
  const auto reply = prompts_.InputBox(kTransposePrompt);
  if (!reply) return;
  const TransposeCount count = ParseTransposeCount(reply->toStdString());
  switch (count.kind) {
    case TransposeCount::Kind::kNothing:
      return;
    case TransposeCount::Kind::kNotWholeNumber:
      prompts_.Warning(NotWholeNumberMessage(*reply));
      return;
    case TransposeCount::Kind::kSteps:
      break;
  }
  const TransposeResult result = TransposeBy(model_, count.steps);
  // Every step ends in a redraw; nothing is painted between the steps of
  // one command, so a redraw after the last shows what each would have.
  if (result.steps_done > 0) Redraw();
  // Both tests can hold: three of five steps done and then a block redraws the staff and shows the
  // box.
  if (result.blocked) prompts_.MsgBox(kTransposeBlocked);
}

}  // namespace melira
