#ifndef MELIRA_WINDOW_MAIN_WINDOW_H_
#define MELIRA_WINDOW_MAIN_WINDOW_H_

#include <QMainWindow>
#include <QString>
#include <QUndoStack>
#include <optional>
#include <string>
#include <vector>

#include "display/page_picture.h"
#include "display/staff_layout.h"
#include "render/page_export.h"
#include "render/picture_cache.h"
#include "score/edits.h"
#include "score/score_file.h"
#include "sound/playback.h"
#include "window/dialogs.h"
#include "window/document_command.h"

class QActionGroup;
class QLabel;
class QMenu;
class QPrinter;
class QScrollBar;
class QSpinBox;
class QStackedWidget;

namespace melira {

class ElidedLabel;
class PagesWidget;
class StaffWidget;

// The mouse tools of "Editace".
enum class MouseTool { kNone, kMakeRest, kEnterPitch };

// The two views of the melody: the strip of one staff, and the engraved
// pages as they print.
enum class View { kStrip, kPages };

// The zooms the views step through, the real size among them.
inline constexpr double kZooms[] = {0.5, 0.67, 0.75, 0.9, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0};

// The editor's one window: the staff with its scroll bar, the menus and a
// status bar, the document and the editor's state beside it. Every change
// of the document is one step on the undo stack; every change of either
// ends in a fresh layout of the staff. Failures are told to the user in
// Czech through `prompts`; a failed open or save changes nothing, and no
// path discards unsaved changes without asking.
class MainWindow final : public QMainWindow, private DocumentHost {
  Q_OBJECT

 public:
  // `program_folder` holds the folder images. The dialogs must outlive the
  // window. Playback goes to the outputs `make_output` makes.
  MainWindow(FileDialog& file_dialog, Prompts& prompts, const QString& program_folder,
             Playback::OutputFactory make_output = SoundDeviceOutput, QWidget* parent = nullptr);

  const ScoreDocument& score() const { return document_; }
  const StaffPicture& staff() const { return staff_; }
  std::optional<int> selection() const { return selection_; }
  int firstVisible() const { return first_visible_; }
  const std::string& currentLength() const { return current_length_; }
  MouseTool tool() const { return tool_; }
  // The score's file, empty while it has none.
  const QString& currentFile() const { return current_file_; }
  QScrollBar* scrollBar() const { return scroll_bar_; }
  double zoom() const { return zoom_; }
  View view() const { return view_; }
  // The pages as the page view, print and export show them now.
  const PagePicture& pages();
  QUndoStack& undoStack() { return undo_stack_; }
  bool playing() const { return playback_.playing(); }
  // The entry sounding while the melody plays.
  std::optional<int> sounding() const { return sounding_; }
  const PlaybackSettings& playbackSettings() const { return playback_settings_; }

  // Reads the score file at `path` into the window; false, with the user
  // told why, when it cannot be read (or the user declined to open it).
  bool loadFile(const QString& path);

 public slots:
  void newFile();
  void open();
  bool save();
  bool saveAs();
  void transpose();
  void changeTimeSignature();
  void zoomBy(int steps);
  void setZoom(double zoom);
  void showView(View view);
  void print();
  void printPreview();
  // Asks where, then writes the pages in `format`; false when cancelled or
  // failed (the user is told why).
  bool exportPages(PageFormat format);
  // Asks where, then writes the melody as a MIDI file with the tempo and
  // instrument chosen for playback.
  bool exportMidi();
  // Asks where, then renders the melody into a WAV file as playback would
  // sound it, showing progress; false when cancelled or failed.
  bool exportAudio();
  // Plays from the selected entry (from the start without one), or stops.
  void togglePlayback();
  // Plays from entry `first`; the user is told once when it cannot sound.
  void playFrom(int first);
  void stopPlayback();
  // Quarters per minute, kept within kSlowestTempo..kFastestTempo; heard at
  // once when playing.
  void setTempo(int bpm);
  // Asks for the tempo.
  void askTempo();
  // The General MIDI program to play with; heard at once when playing.
  void setInstrument(int program);
  // Writes the melody as MusicXML, or tells which entries stop it.
  bool exportMusicXml();
  // A mouse button released over the staff at x (twips).
  void releaseOverStaff(float x_twips);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Tells the user of unreadable pictures once the outermost action has
  // finished, never from inside a layout or a nested handler.
  class UserAction {
   public:
    explicit UserAction(MainWindow& window) : window_(window) { ++window_.action_depth_; }
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

   private:
    MainWindow& window_;
  };

  enum class Placement { kAfterSelection, kBeforeSelection };

  void createActions();
  void createViewActions();
  void createPrintActions(QMenu* file);
  void createPlaybackActions();
  void createHelpActions();
  void showShortcuts();
  void showAbout();
  void showSounding(int entry);
  void playbackFailed(PlaybackFault fault);
  // Plays again from the sounding entry, with the settings as they are now.
  void replayFromSounding();
  void placeScrollBar();
  void paintPages(QPrinter& printer);
  QString askExportPath(const QString& suffix, const QStringList& suffixes);
  bool writeExport(const QString& path, std::string_view bytes);
  QString title() const;
  void createStatusBar();
  bool maybeSave();
  bool loadMusicXml(const QString& path);
  bool saveFile(const QString& path);
  void setCurrentFile(const QString& path);
  void setDocument(ScoreDocument document);

  // Applies `edit` as one undoable step named `name`, then selects
  // `selection_after`. False, changing nothing, when the edit does not apply.
  bool perform(Edit edit, const QString& name, std::optional<int> selection_after);
  ScoreDocument& document() override { return document_; }
  void DocumentChanged(std::optional<int> selection) override;

  void refresh();
  void updateStatus();
  void select(std::optional<int> index);
  void scrollTo(int first_visible);
  void setTool(MouseTool tool);
  void tell(const QString& why);
  int columnsInView() const;

  // Keyboard editing.
  void insertNote(char letter, Placement placement);
  void insertRest();
  void chooseLength(char key);
  void toggleDot();
  void movePitch(int semitones);
  void removeSelected(bool select_previous);
  void moveSelection(int by);
  void selectEnd(bool last);
  void scrollByScreen(int screens);
  void cancel();
  int insertionIndex(Placement placement) const;

  FileDialog& file_dialog_;
  Prompts& prompts_;
  ScoreDocument document_;
  QUndoStack undo_stack_;
  QString current_file_;
  // The score's file as last read or written, to tell another program's
  // change of it; none while the score has no file.
  std::optional<FileStamp> disk_stamp_;
  // The file holds more than the score (a MusicXML import that left
  // something out): it is never written over.
  bool file_holds_more_ = false;
  int first_visible_ = 0;
  std::optional<int> selection_;
  MouseTool tool_ = MouseTool::kNone;
  // Where each entry stands in the bars of its own time signature, kept
  // with the document.
  std::vector<BarPosition> bar_positions_;
  // The length new notes get.
  std::string current_length_ = "1";
  StaffPicture staff_;
  PictureCache pictures_;
  double zoom_ = 1.0;
  View view_ = View::kStrip;
  PagePicture pages_;
  // The pages no longer show the document and its selection.
  bool pages_stale_ = true;
  QStackedWidget* views_;
  StaffWidget* staff_widget_;
  PagesWidget* pages_widget_;
  QScrollBar* scroll_bar_;
  QLabel* zoom_label_ = nullptr;
  QActionGroup* tools_ = nullptr;
  ElidedLabel* selection_label_ = nullptr;
  QLabel* unknown_label_ = nullptr;
  QLabel* tool_label_ = nullptr;
  QLabel* length_label_ = nullptr;
  int action_depth_ = 0;
  Playback playback_;
  PlaybackSettings playback_settings_;
  std::optional<int> sounding_;
  // Faults of sound already shown in a box; later ones of the same kind
  // only in the status bar.
  std::vector<PlaybackFault> told_sound_faults_;
  QAction* play_action_ = nullptr;
  QSpinBox* tempo_box_ = nullptr;
};

}  // namespace melira

#endif  // MELIRA_WINDOW_MAIN_WINDOW_H_
