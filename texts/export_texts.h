#ifndef MELIRA_TEXTS_EXPORT_TEXTS_H_
#define MELIRA_TEXTS_EXPORT_TEXTS_H_

#include <QString>
#include <QStringList>

#include "render/page_export.h"

namespace melira {

// The Czech words of the page exports and of the long exports' progress.

// The long exports, whose progress the command line shows on a terminal.
enum class LongExport { kSound, kPages };

// One progress line for the terminal: "Zvuk: 40 %", "Strany: 40 %".
QString ProgressLine(LongExport job, int percent);

// The progress box's words while the pages go to `path`.
QString PageExportJob(const QString& path);

// Tells where the pages went, the paths as the user reads them: for one
// file as every export does (SavedToMessage), "Uloženo 3 strany do
// „a-1.png“ až „a-3.png“." for several.
QString PageExportDone(const QStringList& files);

// A page export stopped by the user: nothing on the disk changed.
QString PageExportCancelled();

// Why a page export of `file_count` files failed, naming the failed file
// (result.failed_path as it travels, score/native_path.h), and that every
// old file stayed as it was; for one file as every export says it
// (ExportFailureMessage).
QString PageExportFailure(const PageExportResult& result, int file_count);

}  // namespace melira

#endif  // MELIRA_TEXTS_EXPORT_TEXTS_H_
