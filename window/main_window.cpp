/*
 * Keeps one score document in step with what the user sees of it: its file, the undo stack, the
 * selection and the scroll position. A file is read and parsed into locals first, then setDocument
 * swaps it in and setCurrentFile names it. Edits pass through perform onto the undo stack, while
 * DocumentChanged recomputes what is derived from the entries and ends in select. From there
 * refresh lays the staff out anew from the current state and updates the status bar. The commands
 * here open with a UserAction, whose nesting depth holds picture warnings back until the outermost
 * one ends.
 */
#include "window/main_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>

#include "display/twips.h"
#include "music/transposition.h"
#include "exchange/musicxml_reader.h"
#include "exchange/musicxml_writer.h"
#include "score/native_path.h"
#include "score/score_file.h"
#include "score/vocabulary.h"
#include "texts/editor_texts.h"
#include "texts/file_texts.h"
#include "texts/import_texts.h"
#include "texts/menu_texts.h"
#include "texts/window_texts.h"
#include "window/elided_label.h"
#include "window/pages_widget.h"
#include "window/staff_widget.h"

namespace melira {
namespace {

// Starting size of the staff area in twips; the constructor converts it to pixels and adds the
// heights of the menu and status bars.
constexpr int kClientWidth = 13500;
constexpr int kClientHeight = 1770;

std::string NativePath(const QString& path) { return NativeOfPath(path); }

// The time signatures a score can be given, as the user chooses them.
QStringList TimeSignatureChoices() {
  // The dialogs preselect a choice by its index, so the list keeps the order of kTimeSignatures.
  QStringList choices;
  for (const TimeSignature& known : kTimeSignatures) {
    choices.append(QString::fromLatin1(known.text.data(), static_cast<qsizetype>(known.text.size())));
  }
  return choices;
}

}  // namespace

// Opening a file nests open, loadFile and DocumentChanged to depth 3; only the return to 0 shows
// the box, with the pictures gathered over the refreshes between.
MainWindow::UserAction::~UserAction() {
  if (--window_.action_depth_ > 0) return;
  const QStringList missing = window_.pictures_.TakeNewlyMissing();
  if (!missing.isEmpty()) window_.prompts_.Warning(MissingPicturesMessage(missing));
}

// Members are built in the order the header declares them, so views_ exists before the two widgets
// that take it as parent, and staff_widget_ before its scroll bar. The status bar must be made
// before the first refresh, which writes to its labels.
MainWindow::MainWindow(FileDialog& file_dialog, Prompts& prompts, const QString& program_folder,
                       Playback::OutputFactory make_output, QWidget* parent)
    : QMainWindow(parent),
      file_dialog_(file_dialog),
      prompts_(prompts),
      pictures_(program_folder),
      views_(new QStackedWidget(this)),
      staff_widget_(new StaffWidget(staff_, pictures_, views_)),
      pages_widget_(new PagesWidget(views_)),
      scroll_bar_(new QScrollBar(Qt::Horizontal, staff_widget_)),
      playback_(std::move(make_output)) {
  // The caption names no file until one is opened or a new score begun.
  setWindowTitle(QStringLiteral("Melira[*]"));
  views_->addWidget(staff_widget_);
  views_->addWidget(pages_widget_);
  setCentralWidget(views_);
  createActions();
  createStatusBar();

  scroll_bar_->setObjectName(QStringLiteral("HScroll1"));
  placeScrollBar();
  // Set before valueChanged is connected, so no refresh runs yet. This range is provisional:
  // DocumentChanged replaces it with 1 to the number of entries.
  scroll_bar_->setRange(0, 32767);
  scroll_bar_->setValue(0);
  scroll_bar_->setSingleStep(1);
  scroll_bar_->setPageStep(1);
  // The arrows keys move the selection, not the scroll bar.
  scroll_bar_->setFocusPolicy(Qt::NoFocus);
  // A step only once a value is set, not while the thumb is dragged.
  scroll_bar_->setTracking(false);
  connect(scroll_bar_, &QScrollBar::valueChanged, this, [this](int value) {
    const UserAction action(*this);
    // The bar counts from 1 and first_visible_ from 0: value 5 shows entry 4 first, and both 1 and
    // 0 show entry 0.
    first_visible_ = std::max(value - 1, 0);
    refresh();
  });
  connect(staff_widget_, &StaffWidget::released, this, &MainWindow::releaseOverStaff);
  connect(staff_widget_, &StaffWidget::resized, this, [this] {
    const UserAction action(*this);
    placeScrollBar();
    refresh();
  });
  connect(staff_widget_, &StaffWidget::zoomBy, this, &MainWindow::zoomBy);
  connect(pages_widget_, &PagesWidget::zoomBy, this, &MainWindow::zoomBy);
  // A click that carries no index clears the selection.
  connect(pages_widget_, &PagesWidget::entryClicked, this, [this](std::optional<int> index) {
    const UserAction action(*this);
    select(index);
  });
  // Undoing back to the saved state also clears the modified mark, which Qt shows in place of the
  // [*] in the title.
  connect(&undo_stack_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { setWindowModified(!clean); });

  resize(PixelsFromTwips(kClientWidth), PixelsFromTwips(kClientHeight) +
                                            menuBar()->sizeHint().height() +
                                            statusBar()->sizeHint().height());
  staff_widget_->setFocus();
  // No UserAction surrounds this call, so this first layout does not itself open a warning about
  // pictures.
  refresh();
}

void MainWindow::createStatusBar() {
  selection_label_ = new ElidedLabel(this);
  unknown_label_ = new QLabel(this);
  unknown_label_->setStyleSheet(QStringLiteral("color: #c64600"));
  tool_label_ = new QLabel(this);
  length_label_ = new QLabel(this);
  zoom_label_ = new QLabel(this);
  zoom_label_->setObjectName(QStringLiteral("zoom_status"));
  selection_label_->setObjectName(QStringLiteral("selection_status"));
  unknown_label_->setObjectName(QStringLiteral("unknown_status"));
  tool_label_->setObjectName(QStringLiteral("tool_status"));
  length_label_->setObjectName(QStringLiteral("length_status"));
  // The stretch of 1 gives this label the spare width. Messages shown by tell cover it for a
  // while, whereas the permanent widgets stay visible.
  statusBar()->addWidget(selection_label_, 1);
  statusBar()->addPermanentWidget(unknown_label_);
  statusBar()->addPermanentWidget(tool_label_);
  statusBar()->addPermanentWidget(length_label_);
  statusBar()->addPermanentWidget(zoom_label_);
}

// ---- The document and its files ----

void MainWindow::closeEvent(QCloseEvent* event) {
  if (maybeSave()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// True means the caller may replace or close the document: it was unmodified, was saved, or the
// user gave up the changes.
bool MainWindow::maybeSave() {
  if (!isWindowModified()) return true;
  const QString name =
      current_file_.isEmpty() ? kUntitled : QFileInfo(ShownPath(current_file_)).fileName();
  switch (prompts_.AskSaveChanges(name)) {
    case SaveChoice::kSave:
      // A cancelled or failed save gives false, so the caller stops and the changes stay in the
      // window.
      return save();
    case SaveChoice::kDiscard:
      return true;
    case SaveChoice::kCancel:
      break;
  }
  return false;
}

void MainWindow::newFile() {
  const UserAction action(*this);
  if (!maybeSave()) return;
  const auto chosen = prompts_.ChooseItem(kTimeSignaturePrompt, TimeSignatureChoices(), 0);
  if (!chosen) return;
  ScoreDocument document;
  document.time_signature = chosen->toStdString();
  // setDocument comes first because it clears the undo stack, and setCurrentFile takes the
  // modified mark from that stack.
  setDocument(std::move(document));
  setCurrentFile({});
}

void MainWindow::open() {
  const UserAction action(*this);
  if (!maybeSave()) return;
  // A cancelled dialog opens nothing.
  if (!file_dialog_.ShowOpen()) return;
  loadFile(file_dialog_.FileName());
}

// Replaces the document without asking about unsaved changes, so a caller must settle those first,
// as open does with maybeSave. Each failure returns before setDocument, leaving the document, its
// file name and its stamp as they were.
bool MainWindow::loadFile(const QString& path) {
  const UserAction action(*this);
  if (IsMusicXmlName(NativePath(path))) return loadMusicXml(path);
  std::string bytes;
  FileStamp stamp;
  FileStatus status = ReadFileBytes(NativePath(path), bytes, kMaxScoreFileBytes, &stamp);
  // The question is put only for bytes that were read; a failed read skips both it and the parser
  // and ends in the warning below.
  if (status.ok() && !LooksLikeScoreText(bytes) &&
      !prompts_.Question(NotAScoreQuestion(ShownPath(path)))) {
    return false;
  }
  ScoreDocument document;
  if (status.ok()) status = ParseScore(bytes, document);
  if (!status.ok()) {
    prompts_.Warning(ReadFailureMessage(ShownPath(path), status));
    return false;
  }
  setDocument(std::move(document));
  // The stamp belongs to the bytes just read, and saveFile compares it with the disk later.
  // setCurrentFile keeps it, since the path is not empty.
  disk_stamp_ = stamp;
  file_holds_more_ = false;
  setCurrentFile(path);
  return true;
}

bool MainWindow::loadMusicXml(const QString& path) {
  std::string bytes;
  FileStamp stamp;
  if (const FileStatus status = ReadFileBytes(NativePath(path), bytes, kMaxMusicXmlBytes, &stamp);
      !status.ok()) {
    prompts_.Warning(ReadFailureMessage(ShownPath(path), status));
    return false;
  }
  const bool compressed = IsCompressedMusicXmlName(NativePath(path));
  const std::string name = ShownTitle(path).toStdString();
  // The first reading uses no octave shift and shows whether one would help. If the user agrees,
  // the same bytes are read again with the proposed shift, and issues that remain still refuse the
  // file.
  MusicXmlImport melody = ReadMusicXml(bytes, compressed, 0, name);
  // When only the range is in the way, the melody may move by octaves.
  if (!melody.issues.empty() && melody.octave_shift) {
    if (!prompts_.Question(OctaveShiftQuestion(ShownPath(path), *melody.octave_shift))) return false;
    melody = ReadMusicXml(bytes, compressed, *melody.octave_shift, name);
  }
  if (!melody.issues.empty()) {
    prompts_.Warning(MusicXmlOpenFailure(ShownPath(path), melody.issues));
    return false;
  }
  setDocument(std::move(melody.document));
  disk_stamp_ = stamp;
  // Written back, the file would lose what the score left out (and an .mxl
  // is not written at all): Uložit then asks for a new name.
  file_holds_more_ = !melody.KeptEverything() || compressed;
  setCurrentFile(path);
  // Told last, when the melody is already in the window.
  if (!melody.changes.empty()) prompts_.MsgBox(MusicXmlChangesMessage(ShownPath(path), melody.changes));
  return true;
}

void MainWindow::setDocument(ScoreDocument document) {
  document_ = std::move(document);
  // The steps on the stack were made for the old entries and cannot be undone on the new ones.
  undo_stack_.clear();
  selection_.reset();
  // A score opened is shown from its first entry.
  first_visible_ = 0;
  DocumentChanged(std::nullopt);
}

// Falls back to saveAs when there is no file yet or when the file holds more than the score does.
bool MainWindow::save() {
  const UserAction action(*this);
  if (current_file_.isEmpty()) return saveAs();
  if (file_holds_more_) {
    prompts_.MsgBox(SaveUnderNewNameMessage(ShownPath(current_file_)));
    return saveAs();
  }
  return saveFile(current_file_);
}

bool MainWindow::saveAs() {
  const UserAction action(*this);
  // In the ordinary case the dialog gets an empty suggestion. Otherwise the suggestion is the
  // current base name with .txt, so song.mxl is offered as song.txt.
  if (!file_holds_more_) {
    // A cancelled dialog writes nothing.
    if (!file_dialog_.ShowSave({})) return false;
    return saveFile(file_dialog_.FileName());
  }
  // The richer file is never offered, nor replaced when named anyway.
  if (!file_dialog_.ShowSave(QFileInfo(current_file_).completeBaseName() + QStringLiteral(".txt"))) {
    return false;
  }
  if (NativePath(file_dialog_.FileName()) == NativePath(current_file_)) {
    prompts_.Warning(SaveUnderNewNameMessage(ShownPath(current_file_)));
    return false;
  }
  return saveFile(file_dialog_.FileName());
}

// The name decides the format: compressed MusicXML is refused, other MusicXML names get XML, and
// any other name gets the score's own text. State changes only after the write succeeds, so a
// refusal or failure leaves the modified mark in place.
bool MainWindow::saveFile(const QString& path) {
  const std::string native = NativePath(path);
  // Only a save over the current file is checked against the stamp, because the stamp describes no
  // other file.
  if (path == current_file_ && disk_stamp_ && ChangedOnDisk(native, *disk_stamp_) &&
      !prompts_.Confirm(ChangedOnDiskQuestion(ShownPath(path)), SaveAnywayCaption())) {
    return false;
  }
  std::string bytes;
  if (IsCompressedMusicXmlName(native)) {
    prompts_.Warning(NoCompressedMusicXmlMessage());
    return false;
  } else if (IsMusicXmlName(native)) {
    MusicXmlResult xml = MusicXmlOf(document_, ShownTitle(path).toStdString(),
                                    playback_settings_);
    if (xml.problem_count > 0) {
      prompts_.MsgBox(MusicXmlRefusal(xml, bar_positions_));
      return false;
    }
    bytes = std::move(xml.xml);
  } else {
    bytes = SerializeScore(document_);
  }
  FileStamp stamp;
  const FileStatus status = WriteFileAtomically(native, bytes, &stamp);
  if (!status.ok()) {
    prompts_.Warning(WriteFailureMessage(ShownPath(path), status));
    return false;
  }
  // Without the new stamp, the next save would take this program's own write for a change made by
  // another.
  disk_stamp_ = stamp;
  file_holds_more_ = false;
  // Marked clean before setCurrentFile, which reads isClean for the title's modified mark.
  undo_stack_.setClean();
  setCurrentFile(path);
  return true;
}

// An empty path also drops the stamp and the holds-more flag. For a real path the caller sets both
// beforehand.
void MainWindow::setCurrentFile(const QString& path) {
  current_file_ = path;
  if (path.isEmpty()) {
    disk_stamp_.reset();
    file_holds_more_ = false;
  }
  setWindowTitle(QStringLiteral("Melira - %1[*]").arg(path.isEmpty() ? kUntitled : ShownPath(path)));
  // cleanChanged fires only when the state flips, so the mark is also set here directly.
  setWindowModified(!undo_stack_.isClean());
  // The pages carry the file's name as their title.
  refresh();
}

// ---- Steps ----

bool MainWindow::perform(Edit edit, const QString& name, std::optional<int> selection_after) {
  // Without an inverse the step could not be undone, so nothing is pushed. The edit is moved into
  // the command only after Apply has used it. The stack owns the command and calls its redo at
  // once on push.
  auto inverse = Apply(edit, document_);
  if (!inverse) return false;
  undo_stack_.push(new DocumentCommand(*this, std::move(edit), std::move(*inverse), name,
                                       {selection_, selection_after}));
  return true;
}

void MainWindow::DocumentChanged(std::optional<int> selection) {
  const UserAction action(*this);
  // What plays is the melody as it was; a changed one is played anew.
  if (playback_.playing()) {
    stopPlayback();
    tell(PlaybackStoppedByChangeMessage());
  }
  // Recomputed before anything is shown, since the unknown-entries summary, refresh and the status
  // bar all read these positions.
  bar_positions_ = BarPositions(document_);
  const int count = static_cast<int>(document_.entries.size());
  // With 3 entries the valid indices are 0 to 2; an index of 3, say after a removal, becomes no
  // selection.
  if (selection && (*selection < 0 || *selection >= count)) selection.reset();
  selection_ = selection;
  {
    // The range follows the entries; the value follows the view, set here
    // without its own redraw.
    const QSignalBlocker quiet(scroll_bar_);
    // An empty score gets the range 1 to 1. If the view began at entry 9 and 4 entries remain,
    // first_visible_ becomes 3 and the bar stands at 4.
    scroll_bar_->setRange(1, std::max(count, 1));
    first_visible_ = std::clamp(first_visible_, 0, std::max(count - 1, 0));
    scroll_bar_->setValue(first_visible_ + 1);
  }
  unknown_label_->setText(UnknownEntriesSummary(document_, bar_positions_));
  select(selection_);
}

void MainWindow::transpose() {
  const UserAction action(*this);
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
  // Zero steps would put an empty step on the undo stack.
  if (count.steps == 0) return;
  if (perform(Transpose{count.steps}, TransposeStep(count.steps), selection_)) return;
  // Reached when the edit did not apply. The message names the highest entry when moving up and
  // the lowest when moving down, with the room left each way: a lowest step of 2 leaves 2 steps
  // down, as steps count from 0.
  const PitchRange range = PitchRangeOf(document_);
  prompts_.MsgBox(TransposeBlockedMessage(
      document_, bar_positions_, count.steps,
      count.steps > 0 ? range.highest_index : range.lowest_index,
      kHighestPitchStep - range.highest_step, range.lowest_step));
}

void MainWindow::changeTimeSignature() {
  const UserAction action(*this);
  const auto chosen = prompts_.ChooseItem(kTimeSignaturePrompt, TimeSignatureChoices(),
                                          TimeSignatureIndex(document_.time_signature).value_or(0));
  // Choosing the signature the score already has adds no undo step.
  if (!chosen || chosen->toStdString() == document_.time_signature) return;
  perform(SetTimeSignature{chosen->toStdString()}, TimeSignatureStep(*chosen),
          selection_);
}

// ---- The view ----

int MainWindow::columnsInView() const {
  // Uses the same width conversion as refresh; if the two differed, select would scroll by a wrong
  // number of columns.
  return ColumnsInView(static_cast<int>(TwipsFromPixels(staff_widget_->width(), zoom_)));
}

void MainWindow::refresh() {
  StaffView view;
  view.first_visible = first_visible_;
  // False for an empty score, where first_position keeps its default.
  if (first_visible_ < static_cast<int>(bar_positions_.size())) {
    view.first_position = bar_positions_[static_cast<std::size_t>(first_visible_)];
  }
  view.selected = selection_;
  view.sounding = sounding_;
  view.width_twips = static_cast<int>(TwipsFromPixels(staff_widget_->width(), zoom_));
  staff_ = LayoutStaff(document_, view);
  pictures_.Prepare(staff_);
  staff_widget_->update();
  // Set before pages() is called below. In the strip view the pages are only marked, not shown.
  pages_stale_ = true;
  if (view_ == View::kPages) {
    pages_widget_->setPages(&pages());
    if (selection_) pages_widget_->showEntry(*selection_);
  }
  updateStatus();
}

void MainWindow::updateStatus() {
  selection_label_->setFullText(selection_ ? EntryDescription(document_, *selection_, bar_positions_)
                                       : QString());
  length_label_->setText(LengthStatus(LengthWords(current_length_)));
  // Indexed by MouseTool in its declared order, so a new tool needs its entry here. The captions
  // are fetched once, on the first call.
  static const QString kToolNames[] = {QString(), ToolStatus(MenuCaption("edit_del")),
                                       ToolStatus(MenuCaption("edit_ins"))};
  tool_label_->setText(kToolNames[static_cast<int>(tool_)]);
  // Rounded, not cut off, so that a product just under a whole number still shows 67 for 0.67.
  zoom_label_->setText(ZoomStatus(qRound(zoom_ * 100)));
}

void MainWindow::tell(const QString& why) { statusBar()->showMessage(why, 5000); }

// Scrolls just far enough to show the entry. With 8 columns from entry 10, entries 10 to 17 are in
// view: selecting 18 scrolls to 11, selecting 7 scrolls to 7. The index is not checked here, so it
// must be valid or empty. scrollTo refreshes by itself, hence the early returns.
void MainWindow::select(std::optional<int> index) {
  selection_ = index;
  if (selection_) {
    const int in_view = columnsInView();
    if (*selection_ < first_visible_) {
      scrollTo(*selection_);
      return;
    }
    if (*selection_ >= first_visible_ + in_view) {
      scrollTo(*selection_ - in_view + 1);
      return;
    }
  }
  refresh();
}

void MainWindow::scrollTo(int first_visible) {
  const int count = static_cast<int>(document_.entries.size());
  // The last entry may stand first in the view: with 5 entries, a request for 9 gives 4 and sets
  // the bar to 5.
  first_visible_ = std::clamp(first_visible, 0, std::max(count - 1, 0));
  {
    const QSignalBlocker quiet(scroll_bar_);
    // Signals are blocked because valueChanged would run a second refresh.
    scroll_bar_->setValue(first_visible_ + 1);
  }
  refresh();
}

}  // namespace melira
