#ifndef MELIRA_WINDOW_FORM1_H_
#define MELIRA_WINDOW_FORM1_H_

#include <QMainWindow>
#include <QString>

#include "display/staff_picture.h"
#include "score/score_model.h"
#include "window/dialogs.h"
#include "window/picture_cache.h"

class QScrollBar;

namespace melira {

class StaffWidget;

// The editor's one window: the staff with its scroll bar, the menus
// "Soubor" and "Editace", and the score model it owns. Every command ends
// in a redraw of the element arrays, which the staff widget paints.
// Failures are told to the user in Czech through `prompts`; a failed open
// or save changes nothing.
class Form1 : public QMainWindow {
  Q_OBJECT

 public:
  // `program_folder` holds the folder images. The dialogs must outlive the
  // window.
  Form1(FileDialog& common_dialog, Prompts& prompts, const QString& program_folder,
        QWidget* parent = nullptr);

  const ScoreModel& model() const { return model_; }
  const StaffPicture& staff() const { return staff_; }
  QScrollBar* HScroll1() const { return HScroll1_; }

 public slots:
  void file_open_Click();
  void fila_save_Click();
  void fila_saveas_Click();
  void file_end_Click();
  void edit_trans_Click();
  void edit_del_Click();
  void edit_ins_Click();
  void HScroll1_Change(int value);
  // A mouse button released over the staff at x (twips).
  void Form_MouseUp(float x_twips);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Tells the user of unreadable pictures once the outermost command has
  // finished, never from inside a redraw or a nested handler.
  class Command {
   public:
    explicit Command(Form1& form) : form_(form) { ++form_.command_depth_; }
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

   private:
    Form1& form_;
  };

  void Form_Load();
  void Form_Resize();
  void loadFile(const QString& path);
  void saveFile(const QString& path);
  void Redraw();
  int ClientWidthTwips() const;

  FileDialog& CommonDialog1_;
  Prompts& prompts_;
  ScoreModel model_;
  StaffPicture staff_;
  PictureCache pictures_;
  StaffWidget* staff_widget_;
  QScrollBar* HScroll1_;
  int command_depth_ = 0;
};

}  // namespace melira

#endif  // MELIRA_WINDOW_FORM1_H_
