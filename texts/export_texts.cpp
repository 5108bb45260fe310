/*
 * Words the progress and the outcome of exports that write several pages or sound. An outcome for
 * one file is handed to the general export messages, so that it reads like any other export, and
 * the plural sentences here serve the rest.
 */
#include "texts/export_texts.h"

#include "texts/czech_plural.h"
#include "texts/czech_texts.h"
#include "texts/editor_texts.h"
#include "texts/file_texts.h"
#include "texts/window_texts.h"

namespace melira {

QString ProgressLine(LongExport job, int percent) {
  return QStringLiteral("%1: %2 %")
      .arg(job == LongExport::kSound ? QStringLiteral("Zvuk") : QStringLiteral("Strany"))
      .arg(percent);
}

QString PageExportJob(const QString& path) {
  return QStringLiteral("Zapisují se strany do %1…").arg(Quoted(path));
}

// Needs at least one path, since first() and last() may not be called on an empty list. Several
// files are named by the first and last in list order, so the list must be in page order.
QString PageExportDone(const QStringList& files) {
  if (files.size() == 1) return SavedToMessage(files.first());
  return QStringLiteral("Uloženo %1 do %2 až %3.")
      .arg(Counted(files.size(), kPages), Quoted(files.first()), Quoted(files.last()));
}

QString PageExportCancelled() {
  return QStringLiteral("Export stran byl zrušen; soubory na disku zůstaly beze změny.");
}

QString PageExportFailure(const PageExportResult& result, int file_count) {
  // Converted before the branch so that both wordings show the readable name.
  const QString failed = ShownPath(result.failed_path);
  if (file_count == 1) return ExportFailureMessage(failed, result.status);
  const QString cause = QStringLiteral("Export nelze uložit do souboru %1: %2.\n")
                            .arg(Quoted(failed), FaultReason(result.status, true));
  // After "z" the noun is in the genitive plural for every count above one.
  return cause +
         QStringLiteral("Žádná z %1 stran se neuložila; soubory na disku zůstaly beze změny.")
             .arg(file_count);
}

}  // namespace melira
