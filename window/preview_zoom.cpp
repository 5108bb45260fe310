#include "window/preview_zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "texts/editor_texts.h"

namespace melira {
namespace {

// The percentage a zoom text names, read with a decimal comma or point,
// the percent sign and blanks optional.
std::optional<double> PercentOf(QString text) {
  text.remove(u'%');
  text.replace(u',', u'.');
  bool ok = false;
  const double percent = text.trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return percent;
}

// What Qt writes into the box itself: "38.8%", "50%".
bool IsQtsOwnText(const QString& text) {
  static const QRegularExpression kQtForm(QStringLiteral("^[0-9]+(\\.[0-9]+)?%$"));
  return kQtForm.match(text).hasMatch();
}

}  // namespace

void SpeakCzechZoom(QPrintPreviewDialog& dialog) {
  auto* box = dialog.findChild<QComboBox*>();
  auto* preview = dialog.findChild<QPrintPreviewWidget*>();
  if (!box || !box->lineEdit() || !preview) return;
  QLineEdit* edit = box->lineEdit();
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
    if (!IsQtsOwnText(text)) return;
    if (const auto percent = PercentOf(text)) edit->setText(ZoomPercentText(*percent));
  });
  // Qt reads the box first and gives up on a comma; this reads it after.
  const auto take = [edit, preview, &dialog] {
    const auto percent = PercentOf(edit->text());
    if (!percent) return;
    const double factor = std::clamp(*percent, 1.0, 1000.0) / 100;
    if (std::abs(preview->zoomFactor() - factor) > 1e-9) {
      preview->setZoomFactor(factor);
      // A zoom typed ends fitting the page or its width, as in Qt's own.
      for (const char* name : {"fitWidthAction", "fitPageAction"}) {
        if (auto* fit = dialog.findChild<QAction*>(QLatin1String(name))) {
          if (fit->actionGroup()) fit->actionGroup()->setExclusive(false);
          fit->setChecked(false);
        }
      }
    }
    edit->setText(ZoomPercentText(factor * 100));
  };
  QObject::connect(edit, &QLineEdit::editingFinished, &dialog, take);
  QObject::connect(box, &QComboBox::currentIndexChanged, &dialog, take);
}

}  // namespace melira
