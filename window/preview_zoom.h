#ifndef MELIRA_WINDOW_PREVIEW_ZOOM_H_
#define MELIRA_WINDOW_PREVIEW_ZOOM_H_

class QPrintPreviewDialog;

namespace melira {

// Makes the zoom box of Qt's print preview read and take Czech numbers:
// "38,8 %" for Qt's "38.8%", a typed "38,8" or "38,8 %" zooms to 38.8 %
// (Qt reads only a decimal point). Call once, before the dialog is shown.
void SpeakCzechZoom(QPrintPreviewDialog& dialog);

}  // namespace melira

#endif  // MELIRA_WINDOW_PREVIEW_ZOOM_H_
